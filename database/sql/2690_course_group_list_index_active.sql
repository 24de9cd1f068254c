-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_TANFOLYAM_EGYS_CSOP_MEGNEV' AND RDB$FIELD_NAME = 'AKTIV'
-- The sign-up window lists the active (or the withdrawn) courses of one course group of the
-- unit by name and date: the course group index also holds the active flag, so it gives those
-- courses in that order at once instead of walking every course of the group when none is
-- active.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TANFOLYAM_EGYS_CSOP_MEGNEV', 'TANFOLYAM',
                                  'EGYSEGAZON, TANFOLYAMCSOPAZON, AKTIV, MEGNEV, DATUM', 'F');
