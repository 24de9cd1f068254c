-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BSTAT_DARAB'
-- How many of today's entries the entries window counts, inside ("T": not left yet) and left
-- ("F"): its count read every entry of the day (twenty thousand at ten times a club's size)
-- each time the window opened. An entry, its leaving and its archiving add rows of +1 and -1
-- (rows are only added, so desks letting members in at once never wait for each other), and
-- the rows are summed up into one a kind as they pile up (PROC_BSTAT_DARAB).
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BSTAT_DARAB')) THEN
    EXECUTE STATEMENT 'CREATE TABLE BSTAT_DARAB (AZON BIGINT NOT NULL, BENT CHAR(1) NOT NULL,
                       DARAB INTEGER NOT NULL, CONSTRAINT PK_BSTAT_DARAB PRIMARY KEY (AZON))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_BSTAT_DARAB_AZON')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_BSTAT_DARAB_AZON';
END^
SET TERM ; ^
COMMIT;
-- The entries there are, counted once (a run again counts afresh).
DELETE FROM BSTAT_DARAB;
INSERT INTO BSTAT_DARAB (AZON, BENT, DARAB)
  SELECT NEXT VALUE FOR GEN_BSTAT_DARAB_AZON, BENT, N
    FROM (SELECT IIF(REGIDOKI IS NULL, 'T', 'F') AS BENT, COUNT(*) AS N FROM BSTAT GROUP BY 1);
COMMIT;
