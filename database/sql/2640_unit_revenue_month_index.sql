-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_EGYSEGBEVETEL_EGYS_EV_HO'
-- The unit revenue book shows one unit's days of one month: this index finds them at once
-- instead of reading every day of the unit since the club opened.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_EGYSEGBEVETEL_EGYS_EV_HO', 'EGYSEGBEVETEL', 'EGYSEGAZON, EVEKAZON, HONAPOKAZON', 'F');
