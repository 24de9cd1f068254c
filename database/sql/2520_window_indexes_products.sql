-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_BEVJEGY_SZAMLATELJDATUM'
-- The goods receipt numbers its new voucher from the highest key: a descending index answers
-- that at once instead of reading every voucher of the club.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BEVJEGY_AZON_D', 'BEVJEGY', 'AZON', 'T');
-- The voucher list's total sums the vouchers settled in the period or not settled yet: this
-- index finds those, not every voucher of the club.
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_BEVJEGY_SZAMLATELJDATUM', 'BEVJEGY', 'SZAMLATELJDATUM', 'F');
