-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RENDJEGY_DARAB'
-- How many orders the order list holds, by unit, kind and handed out or not: the list's count
-- read every open order of the unit (a quarter of a million at ten times a club's size) each
-- time the point of sale took an order from it. A change of an order adds rows of +1 and -1
-- (rows are only added, so desks writing orders at once never wait for each other), and the
-- rows are summed up into one a kind as they pile up (PROC_RENDJEGY_DARAB).
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RENDJEGY_DARAB')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RENDJEGY_DARAB (AZON BIGINT NOT NULL, EGYSEGAZON INTEGER, UZLET CHAR(1),
                       KIADOTT CHAR(1), DARAB INTEGER NOT NULL, CONSTRAINT PK_RENDJEGY_DARAB PRIMARY KEY (AZON))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_RENDJEGY_DARAB_AZON')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_RENDJEGY_DARAB_AZON';
END^
SET TERM ; ^
COMMIT;
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_DARAB_EGYSEG', 'RENDJEGY_DARAB', 'EGYSEGAZON', 'F');
COMMIT;
-- The orders there are, counted once, as the list filters them (a run again counts afresh).
DELETE FROM RENDJEGY_DARAB;
INSERT INTO RENDJEGY_DARAB (AZON, EGYSEGAZON, UZLET, KIADOTT, DARAB)
  SELECT NEXT VALUE FOR GEN_RENDJEGY_DARAB_AZON, EGYSEGAZON, UZLET, KIADOTT, N
    FROM (SELECT EGYSEGAZON, UZLET, IIF(STATUS = 2, 'T', IIF(STATUS IS NULL, NULL, 'F')) AS KIADOTT, COUNT(*) AS N
            FROM RENDJEGY
           WHERE AKTIV = 'T' AND HIBAS = 'F' AND RENDELES = 'T' AND AZON > 1 AND SABLON = 'F'
           GROUP BY 1, 2, 3);
COMMIT;
