-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_HTORZS_BTORZSAZON' AND RDB$FIELD_NAME = 'BTORZSAZON'
-- A pass deleted as sold in error, and one put back, find the pass's credit lines: through the
-- pass, not through every open credit line of the club (nor, for the put back, every line).
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_BTORZSAZON', 'HTORZS', 'BTORZSAZON', 'F');
COMMIT;
