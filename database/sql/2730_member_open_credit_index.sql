-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTORZS_TAGOK_RENDEZVE'
-- A member's open credit is the sum of his unsettled credit lines (the pass check-in weighs it
-- at every scan, the member's debt and the credit settlement read it too). Through the member's
-- index and the unsettled flag's index together, the engine marked every unsettled line of the
-- club first; one index on the member and the flag finds his open lines alone.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_HTORZS_TAGOK_RENDEZVE', 'HTORZS', 'TAGOKAZON, HITELRENDEZVE', 'F');
COMMIT;
