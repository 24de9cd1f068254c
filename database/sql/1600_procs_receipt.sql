-- guard: SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RENDJEGY_HATDATUM'
-- The columns, keys, indexes and generators that came once with these stored procedures;
-- the procedures themselves are defined in objects/.
-- Stored procedures of the receipts and orders (RENDJEGY with its archive), their
-- lines and options (KMTORZS, KMOTORZS) and the kitchen's production groups and
-- posts: the point-of-sale lines, tables and settlement, the pre-orders, the
-- production and receiving of order lines and the production prints.

-- Values the sale and production screens pass that had no column yet.
-- The tourism-data till flag a receipt is written with.
ALTER TABLE RENDJEGY ADD NTAKKASSZA CHAR(1);
ALTER TABLE RENDJEGYT ADD NTAKKASSZA CHAR(1);
-- A line's counter (1 or 2; 0 on table and order lines), its order flag, the
-- table-ticket mark and its production, delivery and receipt: when and by whom,
-- and the unit that produced it.
ALTER TABLE KMTORZS ADD PULTSZAM INTEGER;
ALTER TABLE KMTORZS ADD RENDELES CHAR(1);
ALTER TABLE KMTORZS ADD NYOMTATVA CHAR(1);
ALTER TABLE KMTORZS ADD GYARTASDATUM TIMESTAMP;
ALTER TABLE KMTORZS ADD ALKGYARTO INTEGER;
ALTER TABLE KMTORZS ADD GYARTOEGYSEGAZON INTEGER;
ALTER TABLE KMTORZS ADD ALKSZALLITO INTEGER;
ALTER TABLE KMTORZS ADD ATVETELDATUM TIMESTAMP;
-- An option's counter, and the workstation (its settings row) whose operator composes
-- a line's options while they are temporary: with the operator (ALKAZON) it owns them,
-- so one desk's unfinished line never takes or drops another's.
ALTER TABLE KMOTORZS ADD PULTSZAM INTEGER;
ALTER TABLE KMOTORZS ADD IBINIAZON INTEGER;

-- Open lines are found by table; orders by their deadline.
CREATE INDEX IX_KMTORZS_ASZTALSZAM ON KMTORZS (ASZTALSZAM);
CREATE INDEX IX_KMOTORZS_TEMP ON KMOTORZS (TEMP);
CREATE INDEX IX_RENDJEGY_HATDATUM ON RENDJEGY (HATDATUM);
