-- The sign-up window lists one course group of the unit by name and date: this index gives
-- those courses in that order at once instead of walking every course of the club by name.
-- (2690 adds the active flag to it.)
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TANFOLYAM_EGYS_CSOP_MEGNEV', 'TANFOLYAM', 'EGYSEGAZON, TANFOLYAMCSOPAZON, MEGNEV, DATUM', 'F');
