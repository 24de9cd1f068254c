-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ASTAT_AZON_D'
-- What the front desk reads at every start, found through indexes, so that a start
-- costs the same however much history the club has: the sold passes in name order,
-- the operator's shift row, the open credit, and the server workstation's daily
-- archiving of entries, passes and settled receipts (product movements have their
-- date index already).

-- The pass list is shown in the order of the member's name and the pass's code. The
-- pass row carries its member's name, kept by the triggers below, so that the list
-- can be read in that order from an index instead of sorting every pass first.
ALTER TABLE BTORZS ADD TAGOKNEV VARCHAR(80);
CREATE INDEX IX_BTORZS_NEVSOR ON BTORZS (TAGOKNEV, EAN);

-- The archives find the rows that are due, not every row kept.
CREATE INDEX IX_BSTAT_DATUM ON BSTAT (DATUM);
CREATE INDEX IX_BTORZS_LEJARDATUM ON BTORZS (LEJARDATUM);
CREATE INDEX IX_BTORZS_ALKALOM ON BTORZS (ALKALOM);
-- Settled receipts and orders (not the pattern row) by the day they count for; any
-- other row has no key here.
CREATE INDEX IX_RENDJEGY_ARCHIVALHATO ON RENDJEGY
  COMPUTED BY (IIF(AKTIV = 'F' AND HIBAS = 'F' AND AZON > 1, COALESCE(FIZDATUM, DATUM), NULL));

-- The credit lists read the open items, not every item ever settled.
CREATE INDEX IX_HTORZS_HITELRENDEZVE ON HTORZS (HITELRENDEZVE);

-- The newest shift rows first: the start finds its operator's log-in row at once.
CREATE DESCENDING INDEX IX_ASTAT_AZON_D ON ASTAT (AZON);
