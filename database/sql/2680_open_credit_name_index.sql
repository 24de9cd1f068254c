-- The main window's open-credit list shows the members who owe, by name, each with the sum of
-- their open credit lines. Summed and sorted whole it read every open line of the club (30,000
-- at a club of a million members) to show a screenful. An open line carries its member's name,
-- kept by the triggers below, and a settled line none: the list walks the open lines in name
-- order through an index and sums each member's few lines as it goes, reading only the members
-- it shows. The sums stay those of the open lines themselves; nothing is kept beside them.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'HTORZS' AND RDB$FIELD_NAME = 'NYITOTTNEV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE HTORZS ADD NYITOTTNEV VARCHAR(80)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_HTORZS_VALTOZAS')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_HTORZS_VALTOZAS';
END^
SET TERM ; ^
COMMIT;
SET TERM ^ ;

-- Whatever writes a credit line, an open one carries its member's name ('' for a member
-- without one), a settled one none; a line of no member is in no list.
CREATE OR ALTER TRIGGER HTORZS_NYITOTTNEV FOR HTORZS ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
BEGIN
  NEW.NYITOTTNEV = IIF(NEW.HITELRENDEZVE = 'F', (SELECT COALESCE(NEV, '') FROM TAGOK WHERE AZON = NEW.TAGOKAZON),
                       NULL);
END^

-- Every change of a credit line moves this count on, so a desk can tell cheaply whether the
-- credit it shows may have changed since it read it.
CREATE OR ALTER TRIGGER HTORZS_VALTOZAS FOR HTORZS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
  DECLARE N BIGINT;
BEGIN
  N = GEN_ID(GEN_HTORZS_VALTOZAS, 1);
END^

-- A renamed member's open lines move with the name.
CREATE OR ALTER TRIGGER TAGOK_NEV_HTORZS FOR TAGOK ACTIVE AFTER UPDATE POSITION 1
AS
BEGIN
  IF (NEW.NEV IS DISTINCT FROM OLD.NEV OR NEW.AZON <> OLD.AZON) THEN
    UPDATE HTORZS SET NYITOTTNEV = NULL WHERE TAGOKAZON IN (OLD.AZON, NEW.AZON) AND HITELRENDEZVE = 'F';
END^
SET TERM ; ^
COMMIT;

-- The lines already there, as the triggers would have written them.
UPDATE HTORZS H SET NYITOTTNEV = NULL
 WHERE H.NYITOTTNEV IS DISTINCT FROM
       IIF(H.HITELRENDEZVE = 'F', (SELECT COALESCE(T.NEV, '') FROM TAGOK T WHERE T.AZON = H.TAGOKAZON), NULL);
COMMIT;

-- Forwards for the list and its type-ahead, backwards for the rows above a typed name.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_NYITOTTNEV', 'HTORZS', 'NYITOTTNEV, TAGOKAZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_NYITOTTNEV_D', 'HTORZS', 'NYITOTTNEV, TAGOKAZON', 'T');
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTORZS_NYITOTTNEV_U')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_HTORZS_NYITOTTNEV_U ON HTORZS COMPUTED BY (UPPER(NYITOTTNEV))';
END^
SET TERM ; ^
COMMIT;
