-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RENDJEGY_HATDATUM_NEV'
-- The pre-order list is read in name or deadline order from the top: each order has an
-- index to walk, so the first screen comes without sorting every active order.
CREATE INDEX IX_RENDJEGY_NEV_HATDATUM ON RENDJEGY (NEV, HATDATUM);
CREATE INDEX IX_RENDJEGY_HATDATUM_NEV ON RENDJEGY (HATDATUM, NEV);
COMMIT;
