-- The till window shows the business unit's latest closing of each till: these indexes give
-- the unit's latest closing time (and among rows of that time the newest) at once instead of
-- reading every shift row of the club.
CREATE DESCENDING INDEX IX_ASTAT_EGYSEG_ZARO_D ON ASTAT (EGYSEGAZON, KASSZAZARODATUM, AZON);
CREATE DESCENDING INDEX IX_ASTAT_EGYSEG_VZARO_D ON ASTAT (EGYSEGAZON, KASSZAVZARODATUM, AZON);
