-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KMTORZS' AND NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_KMTORZS_ASZTALSZAM')
-- Every search by table number also asks for the open lines (no receipt yet), which the receipt
-- index finds by themselves. The table index only hurt: 0, the number of every counter and
-- pre-order line, made the engine walk all of those lines besides (350 page fetches for each
-- listing and total of the point of sale at ten times the pre-orders, 42 without it).
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KMTORZS_ASZTALSZAM', 'KMTORZS', '', 'F');
