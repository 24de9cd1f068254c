-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TAGOKEANOK_TAGOK_AZON'
-- A member's extra codes are listed in the order they were given (the day ticket, the pass
-- check-in, the first code of a pre-order's or a sale's payer). Found through the member's index
-- and put in order along the key index, the engine walked the key index of every extra code of
-- the club; one index on the member and the key gives his codes in order at once.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_TAGOKEANOK_TAGOK_AZON', 'TAGOKEANOK', 'TAGOKAZON, AZON', 'F');
COMMIT;
