-- Functions the procedures, the reports and the saved queries compute with.

SET TERM ^ ;

-- Plausible money: an amount (price, payment, balance change) stays below a
-- thousand million forints either way, so no sum of a till period overflows.
CREATE OR ALTER FUNCTION OSSZEG_JO (OSSZEG NUMERIC(18,4)) RETURNS BOOLEAN
AS
BEGIN
  RETURN OSSZEG IS NULL OR ABS(OSSZEG) < 1000000000;
END^

-- A quantity of a sale or a stock movement: not zero and at most a hundred thousand.
CREATE OR ALTER FUNCTION MENNYISEG_JO (MENNYISEG NUMERIC(18,4)) RETURNS BOOLEAN
AS
BEGIN
  RETURN MENNYISEG IS NOT NULL AND MENNYISEG <> 0 AND ABS(MENNYISEG) <= 100000;
END^

-- A calendar day a pass or an entry can carry.
CREATE OR ALTER FUNCTION DATUM_JO (NAP DATE) RETURNS BOOLEAN
AS
BEGIN
  RETURN NAP IS NULL OR NAP BETWEEN DATE '1900-01-01' AND DATE '2199-12-31';
END^

-- An insert that failed on a unique key another transaction holds waited the lock
-- time-out through first; one that met a key taken otherwise failed at once. The
-- engine counts the time-out in whole seconds of the clock, so the wait may end up
-- to a second early. KEZDET: the moment the insert began (CAST('NOW' AS TIMESTAMP)).
CREATE OR ALTER FUNCTION KULCSRA_VART (KEZDET TIMESTAMP) RETURNS BOOLEAN
AS
  DECLARE IDOKORLAT INTEGER;
BEGIN
  IDOKORLAT = CAST(RDB$GET_CONTEXT('SYSTEM', 'LOCK_TIMEOUT') AS INTEGER);
  RETURN IDOKORLAT > 0
     AND DATEDIFF(MILLISECOND FROM KEZDET TO CAST('NOW' AS TIMESTAMP)) >= (IDOKORLAT - 1) * 1000;
END^

-- Cash rounding of a forint amount to 5: last digit 0-2 down, 3-7 to 5, 8-9 up.
-- A negative amount is rounded as its positive counterpart, so a storno invoice
-- mirrors the invoice it cancels.
CREATE OR ALTER FUNCTION KEREKITES_5 (OSSZEG NUMERIC(18,4)) RETURNS BIGINT
AS
  DECLARE W BIGINT;
  DECLARE D INTEGER;
BEGIN
  IF (OSSZEG IS NULL) THEN RETURN NULL;
  W = ROUND(ABS(OSSZEG), 0);
  D = MOD(W, 10);
  IF (D <= 2) THEN W = W - D;
  ELSE IF (D <= 7) THEN W = W - D + 5;
  ELSE W = W - D + 10;
  RETURN IIF(OSSZEG < 0, -W, W);
END^

-- A quantity as the work sheet prints it: no trailing zeros, empty for none.
CREATE OR ALTER FUNCTION MENNYISEG_SZOVEG (M NUMERIC(18,4)) RETURNS VARCHAR(10)
AS
  DECLARE S VARCHAR(30);
BEGIN
  IF (M IS NULL) THEN RETURN '';
  S = TRIM(TRAILING '0' FROM CAST(M AS VARCHAR(30)));
  RETURN LEFT(TRIM(TRAILING '.' FROM S), 10);
END^

-- Dates of a financial year (EVEK.MEGNEV is the year)

-- The date of a day of a year, or null when there is no such day (30 February,
-- 29 February of a common year, a year name that is not four digits).
CREATE OR ALTER FUNCTION EVES_NAP_DATUM (EV VARCHAR(4), HONAP INTEGER, NAP INTEGER) RETURNS DATE
AS
  DECLARE D DATE;
BEGIN
  IF (EV IS NULL OR EV NOT SIMILAR TO '[0-9]{4}' OR HONAP IS NULL OR NAP IS NULL
      OR HONAP NOT BETWEEN 1 AND 12 OR NAP NOT BETWEEN 1 AND 31) THEN
    RETURN NULL;
  D = DATEADD(NAP - 1 DAY TO DATEADD(HONAP - 1 MONTH TO CAST(EV || '-01-01' AS DATE)));
  IF (EXTRACT(MONTH FROM D) <> HONAP) THEN RETURN NULL;
  RETURN D;
END^

CREATE OR ALTER FUNCTION EVES_HONAP_NAPJAI (EV VARCHAR(4), HONAP INTEGER) RETURNS INTEGER
AS
  DECLARE D DATE;
BEGIN
  D = EVES_NAP_DATUM(EV, HONAP, 1);
  IF (D IS NULL) THEN RETURN 0;
  RETURN EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO D)));
END^

-- The NAPOK key of a date's weekday.
CREATE OR ALTER FUNCTION EVES_HET_NAPJA (D DATE) RETURNS INTEGER
AS
BEGIN
  RETURN EXTRACT(WEEKDAY FROM D) + 1;
END^

-- The calendar text of a date: a public holiday (an active NAPOK row after the
-- weekdays named "MM.DD.") is "Ünnepnap", Saturday and Sunday "Szabadnap".
CREATE OR ALTER FUNCTION EVES_NAP_JELLEGE (D DATE) RETURNS VARCHAR(30)
AS
  DECLARE NEV VARCHAR(30);
BEGIN
  NEV = LPAD(EXTRACT(MONTH FROM D), 2, '0') || '.' || LPAD(EXTRACT(DAY FROM D), 2, '0') || '.';
  IF (EXISTS (SELECT 1 FROM NAPOK WHERE AZON > 7 AND AKTIV = 'T' AND UPPER(MEGNEV) = :NEV)) THEN
    RETURN 'Ünnepnap';
  IF (EVES_HET_NAPJA(D) IN (1, 7)) THEN RETURN 'Szabadnap';
  RETURN 'Munkanap';
END^

-- A working day of the year's calendar; a day the calendar lacks goes by its weekday.
CREATE OR ALTER FUNCTION EVES_MUNKANAP (EVEKAZON INTEGER, D DATE) RETURNS BOOLEAN
AS
  DECLARE JELLEG VARCHAR(30) = '?';
BEGIN
  SELECT FIRST 1 COALESCE(MEGJEGY, '') FROM EVESNAPTAR
    WHERE EVEKAZON = :EVEKAZON AND HONAPOKAZON = EXTRACT(MONTH FROM :D) AND HANYADIKA = EXTRACT(DAY FROM :D)
    INTO :JELLEG;
  IF (JELLEG = '?') THEN RETURN EVES_HET_NAPJA(D) BETWEEN 2 AND 6;
  RETURN JELLEG = 'Munkanap';
END^

-- Employed on the day: inside one of the operator's employment periods; an
-- operator without any period counts as employed on every day.
CREATE OR ALTER FUNCTION ALK_ALKALMAZOTT (ALKAZON INTEGER, D DATE) RETURNS BOOLEAN
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM ALKKIBELEPES WHERE ALKAZON = :ALKAZON)) THEN RETURN TRUE;
  IF (EXISTS (SELECT 1 FROM ALKKIBELEPES
              WHERE ALKAZON = :ALKAZON AND BELEPESDATUM <= :D AND (KILEPESDATUM IS NULL OR KILEPESDATUM >= :D))) THEN
    RETURN TRUE;
  RETURN FALSE;
END^

-- Length of a shift in whole minutes (seconds are not counted). An end before the
-- start is on the next day (a night shift); an end equal to the start is no work.
CREATE OR ALTER FUNCTION ALK_MUSZAK_PERC (TOL TIME, IG TIME) RETURNS INTEGER
AS
  DECLARE P INTEGER;
BEGIN
  IF (TOL IS NULL OR IG IS NULL) THEN RETURN 0;
  P = (EXTRACT(HOUR FROM IG) * 60 + EXTRACT(MINUTE FROM IG))
    - (EXTRACT(HOUR FROM TOL) * 60 + EXTRACT(MINUTE FROM TOL));
  IF (P < 0) THEN P = P + 1440;
  RETURN P;
END^

-- Minutes as hours with four decimals, rounded only here.
CREATE OR ALTER FUNCTION ALK_ORA (PERC INTEGER) RETURNS NUMERIC(18,4)
AS
BEGIN
  RETURN CAST(CAST(COALESCE(PERC, 0) AS NUMERIC(18,8)) / 60 AS NUMERIC(18,4));
END^

SET TERM ; ^

COMMIT;
