-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_HTORZS_KTORZSAZON' AND RDB$FIELD_NAME = 'HITELRENDEZVE'
-- A pass or a product line deleted as sold in error takes its open credit lines: the indexes by
-- the pass and by the product line carry the open state too, so the lines are read through them,
-- not through the index of every open line of the club.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_BTORZSAZON', 'HTORZS', 'BTORZSAZON, HITELRENDEZVE', 'F');
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_KTORZSAZON', 'HTORZS', 'KTORZSAZON, HITELRENDEZVE', 'F');
COMMIT;
