-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NEVZAR'
-- A member's or product's name copied into today's entries, passes, credit lines and product
-- lines is made current again as each transaction that copied or renamed it commits: what it
-- copied or renamed is noted in NEVMASOLAT (by the transaction's number), and at its commit it
-- takes the name's row in NEVZAR ('T' or 'K' and the member's or product's key), so two desks'
-- commits over one name follow each other and the later one sees what the earlier one wrote.
-- May be run again on a database that has them.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NEVMASOLAT')) THEN
  BEGIN
    EXECUTE STATEMENT 'CREATE TABLE NEVMASOLAT (AZON BIGINT NOT NULL, TRANZAKCIO BIGINT NOT NULL,
                       TORZS CHAR(1) NOT NULL, TORZSAZON INTEGER NOT NULL, TABLA CHAR(1) NOT NULL,
                       SORAZON INTEGER NOT NULL, CONSTRAINT PK_NEVMASOLAT PRIMARY KEY (AZON))';
    EXECUTE STATEMENT 'CREATE INDEX IX_NEVMASOLAT_TRANZAKCIO ON NEVMASOLAT (TRANZAKCIO)';
  END
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_NEVMASOLAT_AZON')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_NEVMASOLAT_AZON';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NEVZAR')) THEN
    EXECUTE STATEMENT 'CREATE TABLE NEVZAR (KULCS VARCHAR(16) NOT NULL, TRANZAKCIO BIGINT,
                       CONSTRAINT PK_NEVZAR PRIMARY KEY (KULCS))';
END^
SET TERM ; ^
COMMIT;
