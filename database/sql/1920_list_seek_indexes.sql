-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_KAJA_MEGNEV_D'
-- Lists opened at a typed name read the rows above it, nearest first, as they are
-- scrolled up. Each list's order the other way round comes from a descending index, so
-- a step upwards reads a screenful, not every row before the name: the members, the
-- pass list (member's name, pass code) and the products.
CREATE DESCENDING INDEX IX_TAGOK_NEV_D ON TAGOK (NEV);
CREATE DESCENDING INDEX IX_BTORZS_NEVSOR_D ON BTORZS (TAGOKNEV, EAN);
CREATE DESCENDING INDEX IX_KAJA_MEGNEV_D ON KAJA (MEGNEV);
