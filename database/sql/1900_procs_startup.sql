-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UX_UORARENDZAR_NAP'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures the front desk's start-up and exit run: the freeze of a day's
-- timetables. The entry, pass, product-ledger and receipt archives live with their
-- tables' procedures.

-- Every start opens the member list in name order; with the names indexed the first
-- rows come at once instead of after a sort of the whole membership.
CREATE INDEX IX_TAGOK_NEV ON TAGOK (NEV);

-- A day's frozen timetable has one row per room (pool) and slot, whoever freezes it.
CREATE UNIQUE INDEX UX_ORARENDZAR_NAP ON ORARENDZAR (TEREMAZON, ERVDATUM, SORSZAM);
CREATE UNIQUE INDEX UX_UORARENDZAR_NAP ON UORARENDZAR (MEDENCEAZON, ERVDATUM, SORSZAM);
