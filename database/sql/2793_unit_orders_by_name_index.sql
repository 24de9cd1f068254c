-- guard: SELECT 1 FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_RENDJEGY_EGYSEGAZON' AND RDB$FIELD_NAME = 'HATDATUM'
-- The point of sale's list of a unit's orders by name: the unit's index carries the name and the
-- deadline too, so the list is read down it in the order it shows, not through a map of every
-- order of the unit (400,000 at ten times a club's size) laid over the index by name.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_RENDJEGY_EGYSEGAZON', 'RENDJEGY', 'EGYSEGAZON, RENDELES, NEV, HATDATUM', 'F');
COMMIT;
