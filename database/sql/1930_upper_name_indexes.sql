-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_KAJA_MEGNEV_U'
-- Type-ahead ignores letter case. The lists seek a typed beginning in its usual
-- capitalisations through their name indexes; what none of those finds ("mcd" for
-- "McDonald") is looked for once more through the upper-cased name.
CREATE INDEX IX_TAGOK_NEV_U ON TAGOK COMPUTED BY (UPPER(NEV));
CREATE INDEX IX_BTORZS_TAGOKNEV_U ON BTORZS COMPUTED BY (UPPER(TAGOKNEV));
CREATE INDEX IX_KAJA_MEGNEV_U ON KAJA COMPUTED BY (UPPER(MEGNEV));
