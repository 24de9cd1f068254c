-- The financial year the demo is made in (and the one before when last month lies in it), as
-- the staff program's "Új év" makes one: the year, its calendar of days, the revenue book's days
-- of every active unit, and the monthly till's twelve months of each active unit; so the unit
-- revenue book and the monthly till open on it. Last month's days of the book hold the units'
-- revenue, marked correct, and its monthly till an opening and a closing count.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE EVSZAM VARCHAR(4);
  DECLARE EV INTEGER;
  DECLARE NAP DATE;
  DECLARE EGYSEG INTEGER;
  DECLARE HONAP INTEGER;
  DECLARE MULTHO DATE;
BEGIN
  MULTHO = DATEADD(-1 MONTH TO CURRENT_DATE);
  FOR SELECT DISTINCT EXTRACT(YEAR FROM D) FROM (SELECT :MULTHO AS D FROM RDB$DATABASE
                                                UNION ALL SELECT CURRENT_DATE FROM RDB$DATABASE)
    INTO :EVSZAM DO
  BEGIN
    EXECUTE PROCEDURE PROC_EVEK_BESZURAS (1, NULL, :EVSZAM);
    SELECT AZON FROM EVEK WHERE MEGNEV = :EVSZAM INTO :EV;
    -- Each day gets its weekday and its kind (holiday, weekend, working day) from the calendar.
    NAP = CAST(EVSZAM || '-01-01' AS DATE);
    WHILE (EXTRACT(YEAR FROM NAP) = CAST(EVSZAM AS INTEGER)) DO
    BEGIN
      EXECUTE PROCEDURE PROC_EVESNAPTAR_BESZURAS (:EV, EXTRACT(DAY FROM :NAP), EXTRACT(MONTH FROM :NAP), NULL, 1,
                                                  NULL, 1);
      NAP = NAP + 1;
    END
    -- No workstation has its row yet: the book's VAT-rate choices start empty, as at a new desk.
    EXECUTE PROCEDURE PROC_EGYSEGBEVETEL_BESZURAS (2, :EV, NULL, NULL, NULL, 1);
    FOR SELECT AZON FROM EGYSEG WHERE AKTIV = 'T' INTO :EGYSEG DO
    BEGIN
      HONAP = 1;
      WHILE (HONAP <= 12) DO
      BEGIN
        INSERT INTO KASSZAHAVI (AZON, EGYSEGAZON, EVEKAZON, HONAPOKAZON, NYITO, ZARO, HIANY, BANKNYITO, BANKZARO,
                                AKTIV, ALKAZON, DATUM)
          VALUES (GEN_ID(GEN_KASSZAHAVI_AZON, 1), :EGYSEG, :EV, :HONAP, 0, 0, 0, 0, 0, 'T', 1, CURRENT_TIMESTAMP);
        HONAP = HONAP + 1;
      END
    END
  END

  -- Last month's book, typed in as the revenue book keeps it: the till's two VAT bands, their
  -- turnover, and the day marked correct; the café takes less than the centre.
  SELECT AZON FROM EVEK WHERE MEGNEV = EXTRACT(YEAR FROM :MULTHO) INTO :EV;
  UPDATE EGYSEGBEVETEL B
     SET KASSZA1 = IIF(B.EGYSEGAZON = 1, 60000, 20000) + 100 * MOD(B.HANYADIKA * 37, 200),
         KASSZA2 = IIF(B.EGYSEGAZON = 1, 25000, 8000) + 100 * MOD(B.HANYADIKA * 53, 90),
         KASSZA1AFAKULCS = 3, KASSZA2AFAKULCS = 6, KASSZAJO = 'T'
   WHERE B.EVEKAZON = :EV AND B.HONAPOKAZON = EXTRACT(MONTH FROM :MULTHO);
  UPDATE EGYSEGBEVETEL B SET FORGALOM1 = KASSZA1 + KASSZA2
   WHERE B.EVEKAZON = :EV AND B.HONAPOKAZON = EXTRACT(MONTH FROM :MULTHO);
  UPDATE KASSZAHAVI K
     SET NYITO = 50000, ZARO = 50000 + (SELECT SUM(B.FORGALOM1) FROM EGYSEGBEVETEL B
                                        WHERE B.EGYSEGAZON = K.EGYSEGAZON AND B.EVEKAZON = K.EVEKAZON
                                          AND B.HONAPOKAZON = K.HONAPOKAZON),
         BANKNYITO = 200000, BANKZARO = 200000
   WHERE K.EVEKAZON = :EV AND K.HONAPOKAZON = EXTRACT(MONTH FROM :MULTHO);
END^
SET TERM ; ^
