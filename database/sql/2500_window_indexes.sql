-- A pass's history ("I") lists its entries, the archived ones among them: found through the
-- pass instead of reading every entry of the club.
CREATE INDEX IX_BSTAT_BTORZSAZON ON BSTAT (BTORZSAZON);
CREATE INDEX IX_BSTATTOROL_BTORZSAZON ON BSTATTOROL (BTORZSAZON);
-- The PE-certificate window lists the few members with a certificate: found through this
-- index, not by walking every member's name.
CREATE INDEX IX_TAGOK_TESIIGAZOLAS ON TAGOK (TESIIGAZOLAS);
-- The recipe mixer lists the opened stock of one maker: the maker's products first, then
-- their stock rows, not every stock row of the warehouse.
CREATE INDEX IX_KAJA_KAJAGYARTOAZON ON KAJA (KAJAGYARTOAZON);
