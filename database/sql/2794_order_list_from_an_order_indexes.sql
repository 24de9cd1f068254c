-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RENDJEGY_AZON_D'
-- The pre-order list opens at the order the point of sale stands on and reads a screenful each way
-- from it: each of its orders ends on the order's key, so a place in it is one row's, and each
-- can be read downwards and upwards along an index, not by reading every order above the one shown
-- (sixty thousand at ten times a club's size) or sorting them. May be run again.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_EGYSEGAZON', 'RENDJEGY', 'EGYSEGAZON, RENDELES, NEV, HATDATUM, AZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_EGYSEG_NEV_D', 'RENDJEGY', 'EGYSEGAZON, RENDELES, NEV, HATDATUM, AZON', 'T');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_NEV_HATDATUM', 'RENDJEGY', 'NEV, HATDATUM, AZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_NEV_HATDATUM_D', 'RENDJEGY', 'NEV, HATDATUM, AZON', 'T');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_HATDATUM_NEV', 'RENDJEGY', 'HATDATUM, NEV, AZON', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_HATDATUM_NEV_D', 'RENDJEGY', 'HATDATUM, NEV, AZON', 'T');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_AZON_D', 'RENDJEGY', 'AZON', 'T');
COMMIT;
