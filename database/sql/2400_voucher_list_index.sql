-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_BEVJEGY_DATUM_D'
-- The voucher list shows the newest vouchers first: it reads them down this index a screenful
-- at a time instead of sorting every voucher of the period.
CREATE DESCENDING INDEX IX_BEVJEGY_DATUM_D ON BEVJEGY (DATUM, AZON);
