-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTORZS_TTORZSAZON'
-- A credit settlement's receipt lists the credit lines of its cash-ledger entry: without an
-- index on the entry the engine walked every credit line the club ever had.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_TTORZSAZON', 'HTORZS', 'TTORZSAZON', 'F');
COMMIT;
