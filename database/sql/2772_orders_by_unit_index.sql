-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_RENDJEGY_EGYSEGAZON' AND RDB$FIELD_NAME = 'RENDELES'
-- The orders' list (dataset "Rendjegy", the point of sale's among them) joins each unit to its
-- orders: through the unit alone the engine walked every paid receipt of the unit to find its
-- orders (a third of a million a year at a club's desk). The unit's index takes the kind too.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_EGYSEGAZON', 'RENDJEGY', 'EGYSEGAZON, RENDELES', 'F');
COMMIT;
