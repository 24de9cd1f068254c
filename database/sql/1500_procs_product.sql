-- Stored procedures of the products, recipes, options, suppliers, warehouses,
-- stock rows, cabinets and the product ledger.

-- Key sources of the tables whose rows only these procedures write. Two desks
-- taking keys at once each get their own; a generator starts past the rows a
-- database already holds (archived ledger rows keep their keys).
CREATE GENERATOR GEN_KTORZS_AZON;
CREATE GENERATOR GEN_SZEKRENY_AZON;
CREATE GENERATOR GEN_SZEKRENYKESZLET_AZON;
SELECT GEN_ID(GEN_KTORZS_AZON, (SELECT MAXVALUE(COALESCE(MAX(K.AZON), 0),
                                                COALESCE((SELECT MAX(T.AZON) FROM KTOROL T), 0))
                                  FROM KTORZS K))
  FROM RDB$DATABASE;
SELECT GEN_ID(GEN_SZEKRENY_AZON, (SELECT COALESCE(MAX(AZON), 0) FROM SZEKRENY)) FROM RDB$DATABASE;
SELECT GEN_ID(GEN_SZEKRENYKESZLET_AZON, (SELECT COALESCE(MAX(AZON), 0) FROM SZEKRENYKESZLET)) FROM RDB$DATABASE;

SET TERM ^ ;

-- Whole warehouses

-- MELYIK 2 zeroes the quantities of the warehouse RAKTARAZON, production
-- accessories (KAJA.KELLEK 'T') excepted: the exit counts only the others
-- before it asks, and the order window's button says so. MELYIK 3 gives the
-- products of RAKTARAZON2 the gross sale price of the same product in
-- RAKTARAZON; a product the first warehouse does not hold keeps its price.
-- The other inputs are what the stock lists' current rows hold; no mode
-- needs them.
CREATE PROCEDURE PROC_RAKTARKESZLET_MODOSIT (
  MELYIK             INTEGER,
  RAKTARKESZLETAZON  INTEGER,
  RAKTARKESZLETAZON2 INTEGER,
  RAKTARAZON         INTEGER,
  RAKTARAZON2        INTEGER,
  EGYSEGAZON         INTEGER,
  AR                 NUMERIC(18,4),
  BESZERAR           NUMERIC(18,4),
  MENNYISEG          NUMERIC(18,4))
AS
BEGIN
  IF (MELYIK = 2) THEN
    UPDATE RAKTARKESZLET RK SET RK.MENNYISEG = 0
     WHERE RK.RAKTARAZON = :RAKTARAZON
       AND RK.MENNYISEG IS DISTINCT FROM 0
       AND NOT EXISTS (SELECT 1 FROM KAJA K WHERE K.AZON = RK.KAJAAZON AND K.KELLEK = 'T');
  ELSE IF (MELYIK = 3 AND RAKTARAZON IS DISTINCT FROM RAKTARAZON2) THEN
    MERGE INTO RAKTARKESZLET R2
    USING (SELECT KAJAAZON, AR FROM RAKTARKESZLET R1
            WHERE R1.RAKTARAZON = :RAKTARAZON AND R1.AR IS NOT NULL
              AND R1.AZON = (SELECT MIN(X.AZON) FROM RAKTARKESZLET X
                              WHERE X.RAKTARAZON = :RAKTARAZON AND X.KAJAAZON = R1.KAJAAZON
                                AND X.AR IS NOT NULL)) SRC
       ON R2.RAKTARAZON = :RAKTARAZON2 AND R2.KAJAAZON = SRC.KAJAAZON
    WHEN MATCHED AND R2.AR IS DISTINCT FROM SRC.AR THEN UPDATE SET R2.AR = SRC.AR;
END^

-- Product ledger

-- Product movements of earlier days go to the archive; the day's list reads KTORZS
-- only. A row already archived is not copied again. A row another workstation is
-- changing at the same moment is left for the next start.
CREATE PROCEDURE PROC_KTOROL_BESZURAS_MIND
AS
  DECLARE K INTEGER;
BEGIN
  FOR SELECT AZON FROM KTORZS WHERE DATUM < CAST(CURRENT_DATE AS TIMESTAMP) INTO :K DO
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM KTOROL WHERE AZON = :K)) THEN
      INSERT INTO KTOROL (
          MENNYISEG, KAJAAR, DATUM, AZON, FIZMODAZON, VASMODAZON, SZEKRENYAZON, HITELTAGAZON,
          TAGSAGIAZON, HITELRENDEZVE, BEVJEGYAZON, RENDJEGYAZON, MEGJEGY, EGYSEGAZON, KAJAAZON,
          ALKAZON, MERTEKEAZON, AFAKULCSAZON, RAKTARAZON, RAKTARAZON2, MENNYISEGBOL, MENNYISEGBE,
          ARBOL, ARBA)
        SELECT
          MENNYISEG, KAJAAR, DATUM, AZON, FIZMODAZON, VASMODAZON, SZEKRENYAZON, HITELTAGAZON,
          TAGSAGIAZON, HITELRENDEZVE, BEVJEGYAZON, RENDJEGYAZON, MEGJEGY, EGYSEGAZON, KAJAAZON,
          ALKAZON, MERTEKEAZON, AFAKULCSAZON, RAKTARAZON, RAKTARAZON2, MENNYISEGBOL, MENNYISEGBE,
          ARBOL, ARBA
        FROM KTORZS WHERE AZON = :K;
    DELETE FROM KTORZS WHERE AZON = :K;
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock, GDSCODE unique_key_violation DO
    BEGIN
    END
  END
END^

SET TERM ; ^
