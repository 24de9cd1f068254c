-- Counts the front desk shows of the day, kept as rows of +1 / -1 that the triggers add (rows
-- are only added, so desks writing at once never wait for each other on a shared row), summed
-- here for a reading and summed into one row a kind once they pile up.

SET TERM ^ ;

-- Today's entries kept in BSTAT_DARAB summed into one row inside and one left. Each row is taken
-- by its own delete, so a row another desk took first, or one not yet committed, is not counted
-- twice or lost.
CREATE OR ALTER PROCEDURE PROC_BSTAT_DARAB_TOMORIT
AS
  DECLARE B CHAR(1);
  DECLARE A BIGINT;
  DECLARE D INTEGER;
  DECLARE N INTEGER;
BEGIN
  FOR SELECT BENT FROM BSTAT_DARAB GROUP BY 1 HAVING COUNT(*) > 1 INTO :B DO
  BEGIN
    N = 0;
    FOR SELECT AZON, DARAB FROM BSTAT_DARAB WHERE BENT = :B INTO :A, :D DO
    BEGIN
      DELETE FROM BSTAT_DARAB WHERE AZON = :A;
      IF (ROW_COUNT > 0) THEN N = N + D;
    END
    IF (N <> 0) THEN
      INSERT INTO BSTAT_DARAB (AZON, BENT, DARAB) VALUES (GEN_ID(GEN_BSTAT_DARAB_AZON, 1), :B, :N);
  END
END^

-- How many of today's entries (BSTAT) are inside (BENT 'T': not left yet), have left ('F') or
-- both (null), as counting them row by row would. Piled-up rows are first summed in a transaction
-- of their own, which gives way (another desk summing them at the same moment) without a word.
-- The summing comes before the row is handed out: what follows a SUSPEND runs only when a second
-- row is asked for.
CREATE OR ALTER PROCEDURE PROC_BSTAT_DARAB (BENT CHAR(1))
RETURNS (DARAB INTEGER)
AS
  DECLARE SOROK INTEGER;
BEGIN
  SELECT COUNT(*) FROM BSTAT_DARAB INTO :SOROK;
  IF (SOROK > 200) THEN
  BEGIN
    IN AUTONOMOUS TRANSACTION DO
      EXECUTE PROCEDURE PROC_BSTAT_DARAB_TOMORIT;
    WHEN ANY DO
      SOROK = 0;
  END
  SELECT COALESCE(SUM(DARAB), 0) FROM BSTAT_DARAB WHERE :BENT IS NULL OR BENT = :BENT INTO :DARAB;
  SUSPEND;
END^

-- One pass, day ticket or product line sold (IRANY 1) or taken back (-1) in the day's totals
-- (ELADAS_NAPI), the triggers' one door: a line without a day or a kind is in none. Its value
-- (AR * MENNYISEG) too large to keep is marked instead, and the day's total of its kind is then
-- read line by line, as it was before it was kept.
CREATE OR ALTER PROCEDURE PROC_ELADAS_NAPI_SOR (
  NAP        DATE,
  FAJTA      CHAR(1),
  FIZMODAZON INTEGER,
  AR         NUMERIC(18,4),
  MENNYISEG  NUMERIC(18,4),
  IRANY      INTEGER)
AS
  DECLARE V NUMERIC(18,8);
  DECLARE T INTEGER = 0;
BEGIN
  IF (NAP IS NULL OR FAJTA IS NULL) THEN EXIT;
  BEGIN
    V = AR * MENNYISEG;
    WHEN ANY DO
    BEGIN
      V = NULL;
      T = 1;
    END
  END
  INSERT INTO ELADAS_NAPI (AZON, NAP, FAJTA, FIZMODAZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL)
    VALUES (GEN_ID(GEN_ELADAS_NAPI_AZON, 1), :NAP, :FAJTA, :FIZMODAZON, :IRANY, IIF(:V IS NULL, 0, :IRANY),
            COALESCE(:V, 0) * :IRANY, :T * :IRANY);
END^

-- The day's totals kept in ELADAS_NAPI summed into one row a kind and payment mode, of the day
-- NAP or (null) of every day. Each row is taken by its own delete, so a row another desk took
-- first, or one not yet committed, is not counted twice or lost.
CREATE OR ALTER PROCEDURE PROC_ELADAS_NAPI_TOMORIT (NAP DATE)
AS
  DECLARE D DATE;
  DECLARE F CHAR(1);
  DECLARE FIZMOD INTEGER;
  DECLARE A BIGINT;
  DECLARE N INTEGER;
  DECLARE E INTEGER;
  DECLARE S NUMERIC(18,8);
  DECLARE T INTEGER;
  DECLARE SN INTEGER;
  DECLARE SE INTEGER;
  DECLARE SS NUMERIC(18,8);
  DECLARE ST INTEGER;
  DECLARE TOL DATE;
  DECLARE IG DATE;
BEGIN
  -- A day's rows down the index, not every day's.
  TOL = COALESCE(NAP, DATE '0001-01-01');
  IG = COALESCE(NAP, DATE '9999-12-31');
  FOR SELECT NAP, FAJTA, FIZMODAZON FROM ELADAS_NAPI WHERE NAP BETWEEN :TOL AND :IG
       GROUP BY 1, 2, 3 HAVING COUNT(*) > 1
      INTO :D, :F, :FIZMOD DO
  BEGIN
    SN = 0;
    SE = 0;
    SS = 0;
    ST = 0;
    FOR SELECT AZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL FROM ELADAS_NAPI
         WHERE NAP = :D AND FAJTA = :F AND FIZMODAZON IS NOT DISTINCT FROM :FIZMOD
        INTO :A, :N, :E, :S, :T DO
    BEGIN
      DELETE FROM ELADAS_NAPI WHERE AZON = :A;
      IF (ROW_COUNT > 0) THEN
      BEGIN
        SN = SN + N;
        SE = SE + E;
        SS = SS + S;
        ST = ST + T;
      END
    END
    IF (SN <> 0 OR SE <> 0 OR SS <> 0 OR ST <> 0) THEN
      INSERT INTO ELADAS_NAPI (AZON, NAP, FAJTA, FIZMODAZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL)
        VALUES (GEN_ID(GEN_ELADAS_NAPI_AZON, 1), :D, :F, :FIZMOD, :SN, :SE, :SS, :ST);
  END
END^

-- The main tab's cash totals: the value and the count of the day's passes ("B": sold to a
-- member), day tickets ("N") or product lines sold ("E": the value as a positive sum) of a
-- payment mode, as summing the lines from the day's midnight to the next one, both included,
-- gives them: an empty value when no line had one. The day's piled-up rows are first summed in a
-- transaction of their own, which gives way (another desk summing them at the same moment)
-- without a word; the summing comes before the row is handed out, as what follows a SUSPEND
-- runs only when a second row is asked for.
CREATE OR ALTER PROCEDURE PROC_ELADAS_NAPI (
  NAP        DATE,
  FAJTA      CHAR(1),
  FIZMODAZON INTEGER)
RETURNS (
  OSSZEG NUMERIC(18,8),
  DARAB  BIGINT)
AS
  DECLARE SOROK INTEGER;
  DECLARE ERTEKES BIGINT;
  DECLARE TUL BIGINT;
  DECLARE EJFEL TIMESTAMP;
  DECLARE N BIGINT;
  DECLARE E BIGINT;
  DECLARE S NUMERIC(18,8);
BEGIN
  SELECT COUNT(*) FROM ELADAS_NAPI WHERE NAP = :NAP INTO :SOROK;
  IF (SOROK > 100) THEN
  BEGIN
    IN AUTONOMOUS TRANSACTION DO
      EXECUTE PROCEDURE PROC_ELADAS_NAPI_TOMORIT :NAP;
    WHEN ANY DO
      SOROK = 0;
  END
  EJFEL = DATEADD(1 DAY TO CAST(:NAP AS TIMESTAMP));
  SELECT COALESCE(SUM(DARAB), 0), COALESCE(SUM(ERTEKES), 0), SUM(OSSZEG), COALESCE(SUM(TULCSORDUL), 0)
    FROM ELADAS_NAPI WHERE NAP = :NAP AND FAJTA = :FAJTA AND FIZMODAZON = :FIZMODAZON
    INTO :DARAB, :ERTEKES, :OSSZEG, :TUL;
  IF (TUL <> 0) THEN
  BEGIN
    -- A value too large to keep: the day's lines summed one by one, which overflows as it did.
    IF (FAJTA = 'E') THEN
      SELECT -SUM(KAJAAR * MENNYISEG), COUNT(*) FROM KTORZS
       WHERE FIZMODAZON = :FIZMODAZON AND MENNYISEG < 0 AND DATUM BETWEEN CAST(:NAP AS TIMESTAMP) AND :EJFEL
        INTO :OSSZEG, :DARAB;
    ELSE
      SELECT SUM(BERLETAR * MENNYISEG), COUNT(*) FROM BTORZS
       WHERE FIZMODAZON = :FIZMODAZON AND IIF(TAGOKAZON = 1, 'N', IIF(TAGOKAZON <> 1, 'B', NULL)) = :FAJTA
         AND DATUM BETWEEN CAST(:NAP AS TIMESTAMP) AND :EJFEL
        INTO :OSSZEG, :DARAB;
    SUSPEND;
    EXIT;
  END
  -- The lines of the next midnight itself are the next day's kept, and this day's too.
  IF (FAJTA = 'E') THEN
    SELECT COUNT(*), COUNT(KAJAAR * MENNYISEG), SUM(-KAJAAR * MENNYISEG) FROM KTORZS
     WHERE DATUM = :EJFEL AND FIZMODAZON = :FIZMODAZON AND MENNYISEG < 0
      INTO :N, :E, :S;
  ELSE
    SELECT COUNT(*), COUNT(BERLETAR * MENNYISEG), SUM(BERLETAR * MENNYISEG) FROM BTORZS
     WHERE FIZMODAZON = :FIZMODAZON AND DATUM = :EJFEL AND IIF(TAGOKAZON = 1, 'N', IIF(TAGOKAZON <> 1, 'B', NULL)) = :FAJTA
      INTO :N, :E, :S;
  DARAB = DARAB + N;
  ERTEKES = ERTEKES + E;
  IF (S IS NOT NULL) THEN OSSZEG = COALESCE(OSSZEG, 0) + S;
  IF (ERTEKES = 0) THEN OSSZEG = NULL;
  SUSPEND;
END^

-- Both kept counts summed up once the day's archiving has moved the earlier days' entries, passes
-- and product lines (a row of -1 each): called after it is committed. A kind another desk is
-- summing at the same moment is left to it.
CREATE OR ALTER PROCEDURE PROC_NAPI_DARABOK_TOMORIT
AS
BEGIN
  BEGIN
    EXECUTE PROCEDURE PROC_BSTAT_DARAB_TOMORIT;
    WHEN ANY DO
      BEGIN
      END
  END
  BEGIN
    EXECUTE PROCEDURE PROC_ELADAS_NAPI_TOMORIT NULL;
    WHEN ANY DO
      BEGIN
      END
  END
END^

SET TERM ; ^

COMMIT;
