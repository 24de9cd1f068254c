-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TTORZS_DATUM_D'
-- The finance tab's lists ("Lekérdez") show a unit's cash-ledger entries of one kind, newest
-- first. Through the day's index and sorted, or through the unit's index (every entry the unit
-- ever wrote), they read every entry of the day to show a screenful; read down the date, newest
-- first, they stop at a screenful.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TTORZS_DATUM_D', 'TTORZS', 'DATUM', 'T');
COMMIT;
