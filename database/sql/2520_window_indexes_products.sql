-- The goods receipt numbers its new voucher from the highest key: a descending index answers
-- that at once instead of reading every voucher of the club.
CREATE DESCENDING INDEX IX_BEVJEGY_AZON_D ON BEVJEGY (AZON);
-- The voucher list's total sums the vouchers settled in the period or not settled yet: this
-- index finds those, not every voucher of the club.
CREATE INDEX IX_BEVJEGY_SZAMLATELJDATUM ON BEVJEGY (SZAMLATELJDATUM);
