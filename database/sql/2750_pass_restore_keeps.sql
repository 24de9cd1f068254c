-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTOROL_KTORZSAZON'
-- A pass deleted as sold in error keeps what its deletion takes, so that restoring it brings
-- all of it back: its product lines stay in the ledger's archive marked HIBAS 'T', with their
-- warehouse (they are no movement: the stock went back), and its open credit lines and those
-- of its products stay in HTOROL, as they were.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'KTOROL' AND RDB$FIELD_NAME = 'HIBAS')) THEN
    EXECUTE STATEMENT 'ALTER TABLE KTOROL ADD HIBAS CHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'HTOROL')) THEN
    EXECUTE STATEMENT 'CREATE TABLE HTOROL (
                         AZON               INTEGER NOT NULL,
                         MEGNEV             VARCHAR(100),
                         TAGOKAZON          INTEGER,
                         BTORZSAZON         INTEGER,
                         KTORZSAZON         INTEGER,
                         TTORZSAZON         INTEGER,
                         MEGJEGY            VARCHAR(30),
                         MENNYISEG          NUMERIC(18,4),
                         OSSZEG             NUMERIC(18,4),
                         KAMATAZON          INTEGER,
                         RENDEZTEALKAZON    INTEGER,
                         RENDEZVEDATUM      TIMESTAMP,
                         HITELRENDEZVE      CHAR(1),
                         HITELRENDEZESALATT CHAR(1),
                         ALKAZON            INTEGER,
                         DATUM              TIMESTAMP,
                         EGYSEGAZON         INTEGER,
                         CONSTRAINT PK_HTOROL PRIMARY KEY (AZON))';
END^
SET TERM ; ^
COMMIT;

-- The restore finds a pass's kept rows by the pass and by its product lines.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KTOROL_BTORZSAZON', 'KTOROL', 'BTORZSAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTOROL_BTORZSAZON', 'HTOROL', 'BTORZSAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTOROL_KTORZSAZON', 'HTOROL', 'KTORZSAZON', 'F');
COMMIT;
