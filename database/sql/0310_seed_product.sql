-- guard: SELECT 1 FROM MERTEKE
-- Reserved rows of the product, stock, order and facility tables that the
-- programs rely on. Each generator is moved past the keys written here.

-- Product groups 1-3 belong to the system; 3 is left out of stock and sale lists.
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (1, 'Általános', 'rendszer', 1, CURRENT_TIMESTAMP, 'T');
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (2, 'Egyéb', 'rendszer', 1, CURRENT_TIMESTAMP, 'T');
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (3, 'Rejtett termékek', 'rendszer', 1, CURRENT_TIMESTAMP, 'T');
SET GENERATOR GEN_KAJACSOP_AZON TO 3;

-- Row 1 of manufacturers, suppliers, production groups and posts is what the
-- workbook import gives every new product.
INSERT INTO KAJAGYARTO (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (1, 'Nincs megadva', 'rendszer', 1, CURRENT_TIMESTAMP, 'T');
SET GENERATOR GEN_KAJAGYARTO_AZON TO 1;

INSERT INTO BESZALLITO (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AUTOBEVETELEZKAJA, MENNYISEG, OSSZEG)
  VALUES (1, 'Nincs megadva', 'rendszer', 1, CURRENT_TIMESTAMP, 'F', 0, 0);
SET GENERATOR GEN_BESZALLITO_AZON TO 1;

INSERT INTO KAJAGYCSOP (AZON, MEGNEV, MEGJEGY, AKTIV, ALKAZON, DATUM) VALUES (1, 'Nincs gyártáscsoport', 'rendszer', 'T', 1, CURRENT_TIMESTAMP);
SET GENERATOR GEN_KAJAGYCSOP_AZON TO 1;

INSERT INTO KAJAGYPOSZT (AZON, MEGNEV, MEGJEGY, AKTIV, ALKAZON, DATUM, GYARTASNAL, NYOMTATASBAN)
  VALUES (1, 'Nincs gyártáspost', 'rendszer', 'T', 1, CURRENT_TIMESTAMP, 'F', 'F');
SET GENERATOR GEN_KAJAGYPOSZT_AZON TO 1;

-- Units: 1 piece (allergens), 2 gram (nutrients), 9 occasion (pass types and
-- invoice articles start on it), 14 kilojoule (energy).
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (1, 'darab', 'db', 'darab', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (2, 'gramm', 'g', 'tömeg', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (3, 'kilogramm', 'kg', 'tömeg', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (4, 'dekagramm', 'dkg', 'tömeg', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (5, 'liter', 'l', 'térfogat', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (6, 'deciliter', 'dl', 'térfogat', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (7, 'centiliter', 'cl', 'térfogat', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (8, 'milliliter', 'ml', 'térfogat', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (9, 'alkalom', 'alk', 'alkalom', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (10, 'csomag', 'csom', 'darab', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (11, 'doboz', 'dob', 'darab', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (12, 'adag', 'adag', 'darab', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (13, 'üveg', 'üveg', 'darab', 'rendszer');
INSERT INTO MERTEKE (AZON, MEGNEV, ROVIDMEGNEV, MERTEK, MEGJEGY) VALUES (14, 'kilojoule', 'kJ', 'energia', 'rendszer');
SET GENERATOR GEN_MERTEKE_AZON TO 14;

-- A recipe line with device 1 stores no device.
INSERT INTO MEROESZKOZ (AZON, MEGNEV, MENNYISEG, MERTEKEAZON, MEGJEGY, AKTIV, ALKAZON, DATUM)
  VALUES (1, 'Nincs mérőeszköz', 0, 1, 'rendszer', 'T', 1, CURRENT_TIMESTAMP);
SET GENERATOR GEN_MEROESZKOZ_AZON TO 1;

-- Warehouse 1 supplies option surcharges and recipe purchase prices.
INSERT INTO RAKTAR (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (1, 'Főraktár', 'rendszer', 1, CURRENT_TIMESTAMP, 'T');
SET GENERATOR GEN_RAKTAR_AZON TO 1;

-- Cabinet 1 means "no cabinet": every sale line points at it, no list shows it.
INSERT INTO SZEKRENY (AZON, MEGNEV, MEGJEGY, AKTIV, ALKAZON, DATUM) VALUES (1, 'Nincs szekrény', 'rendszer', 'T', 1, CURRENT_TIMESTAMP);

-- Pattern goods note: the notes list starts at 2, so the first real note must not get 1.
INSERT INTO BEVJEGY (AZON, BEVJEGYSZAM, BESZALLITOAZON, RAKTARAZON, OSSZEG, FIZMODAZON, MEGJEGY, ALKAZON, DATUM,
                     KIADASIJEGY, AKTIV, EGYSEGAZON, ELSZAMOLMODAZON, JEGYEKAZON)
  VALUES (1, '', 1, 1, 0, 1, 'minta', 1, CURRENT_TIMESTAMP, 'F', 'F', 1, 1, 1);
SET GENERATOR GEN_BEVJEGY_AZON TO 1;

-- Pattern receipt: lines of an order under entry hang on it; every list has Azon>1.
INSERT INTO RENDJEGY (AZON, NEV, OSSZEG, FIZMODAZON, ELOLEG, HATRALEK, MEGJEGY, AKTIV, HIBAS, EGYSEGAZON,
                      ALKAZON, DATUM, OSSZESEN, KEDV, RENDELES, UZLET, SABLON, STATUS)
  VALUES (1, 'Minta', 0, 1, 0, 0, 'rendszer', 'F', 'F', 1, 1, CURRENT_TIMESTAMP, 0, 0, 'T', 'F', 'F', 0);
SET GENERATOR GEN_RENDJEGY_AZON TO 1;

-- Training type 1 is recorded for entries not tied to a class; it needs no permission.
INSERT INTO EDZESTIPUS (AZON, MEGNEV, MEGJEGY, AKTIV, MAXLETSZAM, ALKAZON, DATUM, ENGEDELYKOTELES, ORAHOSSZ)
  VALUES (1, 'Nincs óra', 'rendszer', 'T', 0, 1, CURRENT_TIMESTAMP, 'F', '00:00:00');
SET GENERATOR GEN_EDZESTIPUS_AZON TO 1;
