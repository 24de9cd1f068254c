-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_HTORZS_KTORZSAZON'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the products, recipes, options, suppliers, warehouses,
-- stock rows, cabinets and the product ledger.

-- Key sources of the tables whose rows only these procedures write. Two desks
-- taking keys at once each get their own; a generator starts past the rows a
-- database already holds (archived ledger rows keep their keys).
CREATE GENERATOR GEN_KTORZS_AZON;
CREATE GENERATOR GEN_SZEKRENY_AZON;
CREATE GENERATOR GEN_SZEKRENYKESZLET_AZON;
SELECT GEN_ID(GEN_KTORZS_AZON, (SELECT MAXVALUE(COALESCE(MAX(K.AZON), 0),
                                                COALESCE((SELECT MAX(T.AZON) FROM KTOROL T), 0))
                                  FROM KTORZS K))
  FROM RDB$DATABASE;
SELECT GEN_ID(GEN_SZEKRENY_AZON, (SELECT COALESCE(MAX(AZON), 0) FROM SZEKRENY)) FROM RDB$DATABASE;
SELECT GEN_ID(GEN_SZEKRENYKESZLET_AZON, (SELECT COALESCE(MAX(AZON), 0) FROM SZEKRENYKESZLET)) FROM RDB$DATABASE;

-- Columns the callers pass or read that their tables lacked:
-- the mix composer totals an operator's mix per warehouse and lists it by time;
-- a recipe line keeps its one-piece production flag; a pending goods-receipt
-- quantity remembers the operator entering it, so opening the receipt window
-- on one desk does not wipe what another desk is entering.
ALTER TABLE KAJAMIXTEMP ADD RAKTARAZON INTEGER;
ALTER TABLE KAJAMIXTEMP ADD DATUM TIMESTAMP;
ALTER TABLE KAJATURMIX ADD GYARTAS1DB CHAR(1);
ALTER TABLE RAKTARKESZLET ADD BESZERALKAZON INTEGER;
-- A sale line keeps the payer, the rate, the pass it came with, the invoice and
-- a receipt line's best-before date that the sale passes; the archive keeps them too.
ALTER TABLE KTORZS ADD TAGOKAZON INTEGER;
ALTER TABLE KTORZS ADD KAMATAZON INTEGER;
ALTER TABLE KTORZS ADD BTORZSAZON INTEGER;
ALTER TABLE KTORZS ADD SZAMLAVAN CHAR(1);
ALTER TABLE KTORZS ADD SZAMLAAZON INTEGER;
ALTER TABLE KTORZS ADD SZAVDATUM DATE;
ALTER TABLE KTOROL ADD TAGOKAZON INTEGER;
ALTER TABLE KTOROL ADD KAMATAZON INTEGER;
ALTER TABLE KTOROL ADD BTORZSAZON INTEGER;
ALTER TABLE KTOROL ADD SZAMLAVAN CHAR(1);
ALTER TABLE KTOROL ADD SZAMLAAZON INTEGER;
ALTER TABLE KTOROL ADD SZAVDATUM DATE;

CREATE INDEX IX_KMIXTEMP_RAKTAR_ALK ON KAJAMIXTEMP (RAKTARAZON, ALKAZON);
CREATE INDEX IX_KAJATURMIX_OSSZETEVO ON KAJATURMIX (OSSZETEVOAZON);
CREATE INDEX IX_RKESZL_BESZERMENNY ON RAKTARKESZLET (RAKTARAZON, BESZERMENNY);
CREATE INDEX IX_HTORZS_KTORZSAZON ON HTORZS (KTORZSAZON);
