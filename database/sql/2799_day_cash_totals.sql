-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ELADAS_NAPI'
-- The main tab's "B", "N" and "E" sum and count the day's passes, day tickets and product lines
-- of a payment mode: they read every one sold that day (six thousand at ten times a club's size)
-- at each press. Kept here a day, kind ("B" passes, "N" day tickets, "E" products sold) and
-- payment mode: a sale, a change and a deletion add rows of the count, of how many had a value,
-- of the value and of values too large to keep (read then as before, line by line); rows are only
-- added, so desks selling at once never wait for each other, and they are summed up into one a
-- kind as they pile up (PROC_ELADAS_NAPI).
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ELADAS_NAPI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ELADAS_NAPI (AZON BIGINT NOT NULL, NAP DATE NOT NULL, FAJTA CHAR(1) NOT NULL,
                       FIZMODAZON INTEGER, DARAB INTEGER NOT NULL, ERTEKES INTEGER NOT NULL,
                       OSSZEG NUMERIC(18,8) NOT NULL, TULCSORDUL INTEGER NOT NULL,
                       CONSTRAINT PK_ELADAS_NAPI PRIMARY KEY (AZON))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ELADAS_NAPI_AZON')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_ELADAS_NAPI_AZON';
END^
SET TERM ; ^
COMMIT;
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_ELADAS_NAPI', 'ELADAS_NAPI', 'NAP, FAJTA, FIZMODAZON', 'F');
COMMIT;
-- What is there, kept once (a run again keeps afresh). Should the sums overflow, every line is
-- kept on its own instead, a value too large to keep marked as the triggers mark it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE NAP DATE;
  DECLARE FAJTA CHAR(1);
  DECLARE MOD INTEGER;
  DECLARE AR NUMERIC(18,4);
  DECLARE M NUMERIC(18,4);
  DECLARE V NUMERIC(18,8);
  DECLARE T INTEGER;
BEGIN
  DELETE FROM ELADAS_NAPI;
  BEGIN
    INSERT INTO ELADAS_NAPI (AZON, NAP, FAJTA, FIZMODAZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL)
      SELECT NEXT VALUE FOR GEN_ELADAS_NAPI_AZON, NAP, FAJTA, FIZMODAZON, N, E, S, 0
        FROM (SELECT CAST(DATUM AS DATE) AS NAP, IIF(TAGOKAZON = 1, 'N', 'B') AS FAJTA, FIZMODAZON,
                     COUNT(*) AS N, COUNT(BERLETAR * MENNYISEG) AS E, COALESCE(SUM(BERLETAR * MENNYISEG), 0) AS S
                FROM BTORZS WHERE DATUM IS NOT NULL AND TAGOKAZON IS NOT NULL GROUP BY 1, 2, 3
              UNION ALL
              SELECT CAST(DATUM AS DATE), 'E', FIZMODAZON,
                     COUNT(*), COUNT(KAJAAR * MENNYISEG), COALESCE(SUM(-KAJAAR * MENNYISEG), 0)
                FROM KTORZS WHERE DATUM IS NOT NULL AND MENNYISEG < 0 GROUP BY 1, 2, 3);
    WHEN ANY DO
      FOR SELECT CAST(DATUM AS DATE), IIF(TAGOKAZON = 1, 'N', 'B'), FIZMODAZON, BERLETAR, MENNYISEG
            FROM BTORZS WHERE DATUM IS NOT NULL AND TAGOKAZON IS NOT NULL
          UNION ALL
          SELECT CAST(DATUM AS DATE), 'E', FIZMODAZON, -KAJAAR, MENNYISEG
            FROM KTORZS WHERE DATUM IS NOT NULL AND MENNYISEG < 0
          INTO :NAP, :FAJTA, :MOD, :AR, :M DO
      BEGIN
        T = 0;
        BEGIN
          V = AR * M;
          WHEN ANY DO
          BEGIN
            V = NULL;
            T = 1;
          END
        END
        INSERT INTO ELADAS_NAPI (AZON, NAP, FAJTA, FIZMODAZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL)
          VALUES (NEXT VALUE FOR GEN_ELADAS_NAPI_AZON, :NAP, :FAJTA, :MOD, 1, IIF(:V IS NULL, 0, 1),
                  COALESCE(:V, 0), :T);
      END
  END
END^
SET TERM ; ^
COMMIT;
