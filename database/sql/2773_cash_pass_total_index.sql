-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_BTORZS_FIZMOD_DATUM' AND RDB$FIELD_NAME = 'DATUM'
-- The main tab's "B" and "N" sum the day's cash passes and day tickets: through the day alone
-- the engine read every pass sold that day, whatever its payment; through the payment and the
-- day it reads the day's cash sales only. A total kept in one row would be written by every
-- desk's every sale, and desks selling at once would wait for each other on it.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BTORZS_FIZMOD_DATUM', 'BTORZS', 'FIZMODAZON, DATUM', 'F');
COMMIT;
