-- The sign-up window lists the active (or the withdrawn) courses of one course group of the
-- unit by name and date: this index gives those courses in that order at once instead of
-- walking every course of the club by name, or every course of the group when none is active.
CREATE INDEX IX_TANFOLYAM_EGYS_CSOP_MEGNEV ON TANFOLYAM (EGYSEGAZON, TANFOLYAMCSOPAZON, AKTIV, MEGNEV, DATUM);
