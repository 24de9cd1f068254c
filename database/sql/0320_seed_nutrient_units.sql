-- guard: SELECT 1 FROM MERTEKE WHERE AZON = 15
-- The energy of a nutrient table is kept in kilocalories (kJ = kcal * 4.1868).
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (15, 'kilokalória', 'kcal', 'energia', 'rendszer');
SET GENERATOR GEN_MERTEKE_AZON TO 15;
