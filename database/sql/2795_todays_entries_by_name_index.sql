-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_BSTAT_TAGOKNEV' AND RDB$FIELD_NAME = 'REGIDOBE'
-- The entries window lists today's entries by name or by time. Sorted whole, it read every entry
-- of the day and its member to show a screenful (40,000 records at ten times a club's size). An
-- entry carries its member's name, kept by the triggers, and the list walks an index in the
-- order it shows, reading only the rows it shows. The day's count reads the day's entries alone.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'BSTAT' AND RDB$FIELD_NAME = 'TAGOKNEV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE BSTAT ADD TAGOKNEV VARCHAR(80)';
END^
SET TERM ; ^
COMMIT;

-- The entries already there, as the triggers would have written them.
UPDATE BSTAT B SET TAGOKNEV = (SELECT T.NEV FROM TAGOK T WHERE T.AZON = B.TAGOKAZON)
 WHERE B.TAGOKNEV IS DISTINCT FROM (SELECT T.NEV FROM TAGOK T WHERE T.AZON = B.TAGOKAZON);
COMMIT;

EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BSTAT_TAGOKNEV', 'BSTAT', 'TAGOKNEV, REGIDOBE', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BSTAT_REGIDOBE', 'BSTAT', 'REGIDOBE', 'F');
COMMIT;
