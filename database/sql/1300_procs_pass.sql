-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UX_BTORZS_NAPIJEGY'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the pass and day-ticket types with their rows, the sold
-- passes with their archive and change log, the discount rules and the coupons.

-- A day ticket (a sale to the day-ticket buyer, member 1) is sold under its number
-- once: two desks that took the same next number cannot both store it.
CREATE UNIQUE INDEX UX_BTORZS_NAPIJEGY ON BTORZS COMPUTED BY (IIF(TAGOKAZON = 1, EAN, NULL));
