-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ASTAT_EGYSEG_VZARO_D'
-- The till window shows the business unit's latest closing of each till: these indexes give
-- the unit's latest closing time (and among rows of that time the newest) at once instead of
-- reading every shift row of the club.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_ASTAT_EGYSEG_ZARO_D', 'ASTAT', 'EGYSEGAZON, KASSZAZARODATUM, AZON', 'T');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_ASTAT_EGYSEG_VZARO_D', 'ASTAT', 'EGYSEGAZON, KASSZAVZARODATUM, AZON', 'T');
