-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TANFOLYAM_MEGNEV'
-- The course lists are ordered by name and date: through this index the engine gives a list's
-- first rows at once instead of sorting every course of the unit each time a list is opened
-- (a course window's closing opens them again).
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TANFOLYAM_MEGNEV', 'TANFOLYAM', 'MEGNEV, DATUM', 'F');
