-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTORZS_NYITOTTNEV_U'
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

-- The lines already there, as the triggers would have written them.
UPDATE HTORZS H SET NYITOTTNEV =
       IIF(H.HITELRENDEZVE = 'F', (SELECT COALESCE(T.NEV, '') FROM TAGOK T WHERE T.AZON = H.TAGOKAZON), NULL)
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
