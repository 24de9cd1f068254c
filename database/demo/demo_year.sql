-- The financial year the demo is made in, as the staff program's "Új év" makes one: the year,
-- its calendar of days, the revenue book's days of every active unit, and the monthly till's
-- twelve months of each active unit; so the unit revenue book and the monthly till open on it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE EVSZAM VARCHAR(4);
  DECLARE EV INTEGER;
  DECLARE NAP DATE;
  DECLARE EGYSEG INTEGER;
  DECLARE HONAP INTEGER;
BEGIN
  EVSZAM = EXTRACT(YEAR FROM CURRENT_DATE);
  EXECUTE PROCEDURE PROC_EVEK_BESZURAS (1, NULL, :EVSZAM);
  SELECT AZON FROM EVEK WHERE MEGNEV = :EVSZAM INTO :EV;
  -- Each day gets its weekday and its kind (holiday, weekend, working day) from the calendar.
  NAP = CAST(EVSZAM || '-01-01' AS DATE);
  WHILE (EXTRACT(YEAR FROM NAP) = EXTRACT(YEAR FROM CURRENT_DATE)) DO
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
END^
SET TERM ; ^
