-- The sign-up window lists one course group of the unit by name and date: this index gives
-- those courses in that order at once instead of walking every course of the club by name.
CREATE INDEX IX_TANFOLYAM_EGYS_CSOP_MEGNEV ON TANFOLYAM (EGYSEGAZON, TANFOLYAMCSOPAZON, MEGNEV, DATUM);
