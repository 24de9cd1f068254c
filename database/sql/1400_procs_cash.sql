-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TANFBEFIZ_KASSZA_DATUM'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the cash desk, the invoices and the business units: the
-- cash ledger and split payments, the till reports, invoice making with its
-- numbering and print bookkeeping, customers, invoice articles and the units
-- with their groups and revenue book.

-- The printed invoice shows the payment mode's name as it was when the invoice
-- was made.
ALTER TABLE SZAMLAFEJ ADD FIZMODSZ VARCHAR(30);

-- Invoice numbers are handed out once per seller, as they are counted: a second
-- desk that worked out the same next number while the first one's invoice is
-- still being written is refused at once, and a failed invoice leaves no gap,
-- since the next number is always the highest written one plus one. Two sellers
-- without a site code each have their own series.
CREATE UNIQUE INDEX UX_SZAMLAFEJ_SORSZAM ON SZAMLAFEJ (ELADOAZON, SORSZAM);

-- The till reports read the period's rows by their time.
CREATE INDEX IX_BTORZS_KASSZA_DATUM ON BTORZS (DATUM);
CREATE INDEX IX_BTOROL_KASSZA_DATUM ON BTOROL (DATUM);
CREATE INDEX IX_TTORZS_KASSZA_DATUM ON TTORZS (DATUM);
CREATE INDEX IX_EFTORZS_KASSZA_DATUM ON EFTORZS (DATUM);
CREATE INDEX IX_TANFBEFIZ_KASSZA_DATUM ON TANFOLYAMBEFIZETES (DATUM);
