-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_KTORZS_EGYSEG_KAJANEV' AND RDB$FIELD_NAME = 'KAJANEV'
-- The main tab lists the unit's product lines of today by product name. Sorted whole, it read
-- every line of the day and its product, cabinet, operator and modes after each sale (4,566 lines
-- at ten times a club's size). A line carries its product's name, kept by the triggers, and the
-- list walks an index in the order it shows, reading only the rows it shows.
-- May be run again on a database that has it.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'KTORZS' AND RDB$FIELD_NAME = 'KAJANEV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE KTORZS ADD KAJANEV VARCHAR(100)';
END^
SET TERM ; ^
COMMIT;

-- The lines already there, as the triggers would have written them.
UPDATE KTORZS KT SET KAJANEV = (SELECT K.MEGNEV FROM KAJA K WHERE K.AZON = KT.KAJAAZON)
 WHERE KT.KAJANEV IS DISTINCT FROM (SELECT K.MEGNEV FROM KAJA K WHERE K.AZON = KT.KAJAAZON);
COMMIT;

EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KTORZS_EGYSEG_KAJANEV', 'KTORZS', 'EGYSEGAZON, KAJANEV, AZON', 'F');
COMMIT;
