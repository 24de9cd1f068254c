#!/usr/bin/env bash
# gendb_large.sh PATH [SCALE]: makes a database the size of a busy club after three years,
# for measuring the front desk on it: SCALE (default 1) times 100,000 members,
# 1,000,000 entries (one in 500 of today in BSTAT, the earlier days' in the archive BSTATTOROL,
# as the server workstation leaves them) and 20,000 passes in use (paid in cash, by bank card,
# from the member's card or split), a quarter as many deleted ones in BTOROL; a third as many
# receipts as entries with half as many product lines (today's in KTORZS, the rest in KTOROL;
# cash, bank card, member's card and split payments), a third as many cash-ledger rows in
# TTORZS (card top-ups, till moves, pay, pre-order advances, credit repaid with the lines it
# settled); whatever the scale, 300,000 products in product groups, with units, VAT rates and a
# stock row each (the first 1,000 sold; every 50th later one withdrawn,
# every 10th with an extra barcode "29…" of 12 digits),
# members with card codes of 10 digits, every 5th with a student card "DK…" of 16 characters
# and every 10th with an extra code "77…" of 10 characters (every 100th withdrawn), 30 pass
# types each in a main pass group (every 5th a day ticket), open credit of 3% of the members
# (one to five lines each, 1.25 on average), three years of shifts,
# a weekly timetable; SCALE times: 50,000 pre-orders of two shop units
# (the next 100 days and a history of 100 days per SCALE, those handed out paid), 200 courses in ten course groups with
# 25 members signed up to each and their payments, 20 suppliers with 100 products each and 250
# goods vouchers each, 10 production groups of 30 products with a recipe of three
# ingredients, and years of the calendar with a revenue row of every day for each of the three
# units (every product not finished marked for goods receipt, 20 of them with a pending line).
# Every generator and identity is left past the rows written and the index statistics are
# brought up to the rows. SCALE 10 makes a file of some
# GBs in about forty minutes.
#
# GENDB_MEMBERS, GENDB_ENTRIES, GENDB_PASSES and GENDB_PRODUCTS set the counts themselves
# (the tests' smaller database: 20,000 members and 200,000 entries in some seconds), and
# GENDB_TEMPLATE names a database made by scripts/createdb to copy instead of making one.
#
# Operator 2 ("Recepció 01") may log in; workstation 1 is an ordinary front desk,
# workstation 2 the server workstation. Rows are made by the database itself, so the
# script needs nothing but isql.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then echo "usage: gendb_large.sh PATH [SCALE]" >&2; exit 2; fi
scale=${2:-1}
case "$scale" in ''|*[!0-9]*|0*) echo "gendb_large.sh: SCALE is a whole number from 1" >&2; exit 2 ;; esac
members=${GENDB_MEMBERS:-$((100000 * scale))}
entries=${GENDB_ENTRIES:-$((1000000 * scale))}
passes=${GENDB_PASSES:-$((20000 * scale))}
products=${GENDB_PRODUCTS:-300000}
for n in "$members" "$entries" "$passes" "$products"; do
  case "$n" in ''|*[!0-9]*) echo "gendb_large.sh: counts are whole numbers" >&2; exit 2 ;; esac
done
if [ "$entries" -lt 2000 ] || [ $((passes * 5)) -gt "$members" ] || [ "$products" -lt 1000 ]; then
  echo "gendb_large.sh: at least 2,000 entries and 1,000 products, a pass for at most every fifth member" >&2; exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
case "$target" in /*) ;; *) target="$PWD/$target" ;; esac
isql=${ISQL:-isql-fb}
if [ -n "${GENDB_TEMPLATE:-}" ]; then
  cp "$GENDB_TEMPLATE" "$target"
  chmod u+w "$target"
else
  # Written without a flush after each page while it fills: minutes instead of hours.
  CREATEDB_WRITES=async "$root/scripts/createdb" "$target"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The engine in the programs' mode, so a running program and this script share the file.
"$root/scripts/fbroot" "$work/firebird"
export FIREBIRD="$work/firebird"

# The till's day totals' triggers (…_KASSZA) made ACTIVE or INACTIVE.
till_totals() {
  "$isql" -q -b "$target" > "$work/out.txt" 2>&1 <<SQL || { cat "$work/out.txt" >&2; rm -f "$target"; exit 1; }
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE T VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB\$TRIGGER_NAME) FROM RDB\$TRIGGERS WHERE TRIM(RDB\$TRIGGER_NAME) LIKE '%\_KASSZA' ESCAPE '\'
      INTO :T DO
    EXECUTE STATEMENT 'ALTER TRIGGER ' || T || ' $1';
END^
SET TERM ; ^
COMMIT;
SQL
}
# The till's day totals are counted once at the end, not row by row as three years are written.
till_totals INACTIVE
# Nothing is renamed while the generator writes: the names its rows copy are current, so the
# commit does not go over every copy it noted (millions), and the notes are dropped at the end.
name_copies() {
  "$isql" -q -b "$target" > "$work/out.txt" 2>&1 <<SQL || { cat "$work/out.txt" >&2; rm -f "$target"; exit 1; }
ALTER TRIGGER NEVMASOLAT_VEGLEGES $1;
COMMIT;
DELETE FROM NEVMASOLAT;
COMMIT;
SQL
}
name_copies INACTIVE

cat > "$work/fill.in" <<'SQL'
SET TERM ^ ;

-- Operators 2..21, all of unit 1.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 2;
BEGIN
  WHILE (I <= 21) DO
  BEGIN
    INSERT INTO ALK (AZON, NEV, MEGJEGY, AKTIV, RAKTARAZON, SORSZAM, KASSZA, ALKAZON, DATUM, CSALADIPOTLEK,
                     AKTIVM, KASSZAELLENOR, VISSZABELEPTETHET, CAPSLOCK, EGYSEGAZON, BERLETSZUNVAN,
                     BERLETSZUNSZER, BERLETSZUNNAP, KUPONCSAKUJTAGNAK, CSAKSAJATBTOROL, CSAKSAJATKTOROL,
                     CSAKSAJATTTOROL, ROVIDNEV, KUPONCSAK2ALKALOMKOR, BELEPHET, GYARTASNAL, ATVETELNEL, UTCAINAL)
      VALUES (:I, 'Recepció ' || LPAD(:I - 1, 2, '0'), 'recepció', 'T', 1, :I, 0, 1, CURRENT_TIMESTAMP, 'F',
              'T', 'F', 'F', 'F', 1, 'F', 0, 0, 'F', 'F', 'F', 'F', 'R' || LPAD(:I - 1, 2, '0'), 'F', 'T', 'F', 'F', 'F');
    I = I + 1;
  END
END^
SET GENERATOR GEN_ALK_AZON TO 21^

-- Workstation 1: an ordinary front desk. Workstation 2: the server workstation.
EXECUTE PROCEDURE PROC_IBINI_BESZURAS(1, '1.gép default beállítások', '1.gép')^
EXECUTE PROCEDURE PROC_IBINI_BESZURAS(1, '2.gép default beállítások', '2.gép')^
UPDATE IBINI SET SZERVER = 'T' WHERE AZON = 2^
UPDATE IBINI SET FULL1 = 'Főmenü', FULL2 = 'Aerobic - Jóga', FULL3 = 'Szoli - Szauna', FULL4 = 'Fallabda',
                 FULL5 = 'Masszázs', FULL6 = 'Úszás', FULL7 = 'Tanfolyamok', FULL8 = 'Pénzügy', FULL9 = 'Beállítások'^

-- Pass types.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 30) DO
  BEGIN
    INSERT INTO BERLETEK (AZON, MEGNEV, AR, ALKALOM, LEJARNAP, NAPIJEGY, TANFOLYAM, AKTIV, ALKAZON, DATUM,
                          BERLETFOCSOPAZON, EGYSEGAZON, CSAKEGYSEGNEK, EAN, SORSZAM, PERC, TOL, IG, ERVNAP)
      VALUES (:I, 'Bérlet ' || :I, 1000 * :I, MOD(:I, 10) + 1, 30, IIF(MOD(:I, 5) = 0, 'T', 'F'), 'F', 'T', 1,
              CURRENT_TIMESTAMP, 1, 1, 'F', IIF(MOD(:I, 5) = 0, :I, NULL), IIF(MOD(:I, 5) = 0, '00001', NULL), 1,
              TIME '00:00', TIME '23:59:59', 30);
    -- Each type in a main pass group, as check-in and the day ticket look it up.
    INSERT INTO BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, FOCSOPORT, ALKAZON, DATUM)
      VALUES (:I, :I, 1 + MOD(:I - 1, 9), 'T', 1, CURRENT_TIMESTAMP);
    I = I + 1;
  END
END^
SET GENERATOR GEN_BERLETEK_AZON TO 30^
SET GENERATOR GEN_BERLETCSOPTAGSAG_AZON TO 30^

-- Members 3..@MEMBERS@+2 (1 and 2 are the reserved ones).
EXECUTE BLOCK AS
  DECLARE I INTEGER = 3;
  DECLARE N VARCHAR(80);
BEGIN
  WHILE (I <= @MEMBERS@ + 2) DO
  BEGIN
    N = DECODE(MOD(I, 12), 0, 'Kovács', 1, 'Szabó', 2, 'Tóth', 3, 'Nagy', 4, 'Horváth', 5, 'Varga',
               6, 'Kiss', 7, 'Molnár', 8, 'Németh', 9, 'Farkas', 10, 'Balogh', 'Papp')
        || ' ' ||
        DECODE(MOD(I / 12, 10), 0, 'Anna', 1, 'Bence', 2, 'Csilla', 3, 'Dániel', 4, 'Eszter', 5, 'Ferenc',
               6, 'Gábor', 7, 'Hanna', 8, 'István', 'Judit')
        || ' ' || LPAD(MOD(I * 7919, 100003), 6, '0');
    INSERT INTO TAGOK (AZON, NEV, EAN, CIM, MOBIL, EMAIL, FIGYELMEZTETESVAN, KULFOLDI, DOLGOZO, HITEL, RENDEL,
                       OSSZEG, HITELOSSZEG, HITELKERET, DIAK, NALAVANAKULCS, CSOPORT, TESIIGAZOLAS, VENDEG,
                       DATUM, ALKAZON, AKTIV, NAPIJEGYKARTYA, NEFENYKEP, SZULDATUM, NEME)
      VALUES (:I, :N, LPAD(:I, 10, '0'), 'Budapest, ' || MOD(:I, 23) || '. kerület', '+3630' || LPAD(:I, 7, '0'),
              'tag' || :I || '@pelda.hu', 'F', 'F', 'F', 'F', 'F', 0, 0, 0, 'F', 'F', 'F', 'F', 'F',
              DATEADD(-MOD(:I, 3000) DAY TO CURRENT_TIMESTAMP), 2 + MOD(:I, 20), IIF(MOD(:I, 50) = 0, 'F', 'T'),
              'F', 'F', DATEADD(-(6000 + MOD(:I * 31, 15000)) DAY TO CURRENT_DATE), IIF(MOD(:I, 2) = 0, 'N', 'F'));
    I = I + 1;
  END
END^
SET GENERATOR GEN_TAGOK_AZON TO @LASTMEMBER@^

-- Passes in use: every fifth member has one.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE T INTEGER;
  DECLARE F INTEGER;
BEGIN
  WHILE (I <= @PASSES@) DO
  BEGIN
    T = 3 + (I - 1) * 5;
    -- Every 10th paid by bank card, every 10th from the member's card, every 20th part in
    -- cash, part by bank card; the rest in cash (today's, every 25th, alike).
    F = DECODE(MOD(I / 25 + MOD(I, 25), 20), 0, 14, 10, 14, 5, 3, 15, 3, 7, 9, 1);
    INSERT INTO BTORZS (AZON, BERLETAR, ALKALOM, DATUM, ERVDATUM, LEJARDATUM, ERVDATUMIG, FIZMODAZON, VASMODAZON,
                        EAN, TAGOKAZON, RESZLET, ERVNAP, OSSZESRESZLET, BERLETEKAZON, ALKAZON, EALK, EBERLETAR,
                        MENNYISEG, SZAMLAVAN, KIJELENTKEZVE, HITELRENDEZVE, KAMATAZON, NAPIJEGYTAGOKAZON,
                        AFAKULCSAZON, EGYSEGAZON, TAGOKCSOPAZON, HITELTAGAZON)
      VALUES (:I, 12000, 10 - MOD(:I, 10), DATEADD(-MOD(:I, 25) DAY TO CURRENT_TIMESTAMP),
              DATEADD(-MOD(:I, 25) DAY TO CURRENT_DATE), DATEADD(30 - MOD(:I, 25) DAY TO CURRENT_DATE),
              DATEADD(30 - MOD(:I, 25) DAY TO CURRENT_DATE), :F, 1, LPAD(:T, 10, '0'), :T, 1, 30, 1,
              1 + MOD(:I, 4), 2 + MOD(:I, 20), 2 + MOD(:I, 20), 12000, 1, 'F', 'F', 'T', 1, NULL, NULL, 1, NULL, NULL);
    IF (F = 3) THEN UPDATE BTORZS SET TAGSAGIAZON = :T WHERE AZON = :I;
    IF (F = 9) THEN
    BEGIN
      INSERT INTO EFTORZS (AZON, BTORZSAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV, NAPIJEGYES, VASMODAZON, TAGOKAZON)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :I, 1, 5000, 2 + MOD(:I, 20), DATEADD(-MOD(:I, 25) DAY TO CURRENT_TIMESTAMP),
                'T', 'F', 1, :T);
      INSERT INTO EFTORZS (AZON, BTORZSAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV, NAPIJEGYES, VASMODAZON, TAGOKAZON)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :I, 14, 7000, 2 + MOD(:I, 20), DATEADD(-MOD(:I, 25) DAY TO CURRENT_TIMESTAMP),
                'T', 'F', 1, :T);
    END
    I = I + 1;
  END
END^

-- Passes deleted over three years (one in three sold in error), archived with who deleted them
-- and when; their keys follow the passes in use.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE T INTEGER;
  DECLARE D TIMESTAMP;
BEGIN
  WHILE (I <= @DELETEDPASSES@) DO
  BEGIN
    T = 3 + MOD(I * 41, @MEMBERS@);
    D = DATEADD(-MOD(I, 1095) DAY TO CURRENT_TIMESTAMP);
    INSERT INTO BTOROL (AZON, BERLETAR, MENNYISEG, EAN, SZAMLAVAN, BERLETEKAZON, FIZMODAZON, LEJARDATUM, ERVDATUM,
                        TAGOKAZON, ALKALOM, VASMODAZON, TOROLTEALKAZON, TOROLVEDATUM, HIBAS, KIJELENTKEZVE, ALKAZON,
                        DATUM, ERVDATUMIG, ERVNAP, RESZLET, OSSZESRESZLET, HITELRENDEZVE, KAMATAZON, EALK, EBERLETAR,
                        EGYSEGAZON)
      VALUES (@PASSES@ + :I, 12000, 1, LPAD(:T, 10, '0'), 'F', 1 + MOD(:I, 4), IIF(MOD(:I, 5) = 0, 14, 1),
              CAST(:D AS DATE) + 30, CAST(:D AS DATE), :T, 10, 1, 2 + MOD(:I * 7, 20), DATEADD(MOD(:I, 90) MINUTE TO :D),
              IIF(MOD(:I, 3) = 0, 'T', 'F'), 'F', 2 + MOD(:I, 20), :D, CAST(:D AS DATE) + 30, 30, 1, 1, 'T', 1,
              2 + MOD(:I, 20), 12000, 1);
    I = I + 1;
  END
END^

-- The entries: one in 500 of today (2,000 at scale 1), the rest over the last 1,095 days in the archive.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE T INTEGER;
  DECLARE D TIMESTAMP;
BEGIN
  WHILE (I <= @ENTRIES@) DO
  BEGIN
    T = 3 + MOD(I * 37, @MEMBERS@);
    IF (I <= @TODAYENTRIES@) THEN
    BEGIN
      D = DATEADD(-MOD(I, 600) MINUTE TO CURRENT_TIMESTAMP);
      INSERT INTO BSTAT (AZON, REGIDOBE, REGIDOKI, TAGOKAZON, BERLETEKAZON, BTORZSAZON, ALKALOM, KULCS, LEJARDATUM,
                         ERVDATUM, ERVIDOTOL, ERVIDOIG, EAN, KAPUAZON, ALKAZON, DATUM, EPULETAZON, EAN2,
                         OKTATOKAZON, EDZESTIPUSAZON, TAGOKEANOKAZON, SZEMELYIEDZO, KIJELENTKEZVE, BELEPESIVNK)
        VALUES (:I, CAST(:D AS TIME), NULL, :T, 1 + MOD(:I, 4), 1 + MOD(:I, @PASSES@), 5, NULL, CURRENT_DATE + 20,
                CURRENT_DATE, NULL, NULL, LPAD(:T, 10, '0'), 1, 2 + MOD(:I, 20), :D, NULL, NULL, 1, 1, NULL, 'F',
                'F', 'F');
    END
    ELSE
    BEGIN
      D = DATEADD(-(1 + MOD(I, 1095)) DAY TO CURRENT_TIMESTAMP);
      INSERT INTO BSTATTOROL (AZON, REGIDOBE, REGIDOKI, TAGOKAZON, BERLETEKAZON, BTORZSAZON, ALKALOM, KULCS,
                              LEJARDATUM, ERVDATUM, ERVIDOTOL, ERVIDOIG, EAN, KAPUAZON, ALKAZON, DATUM, EPULETAZON,
                              EAN2, OKTATOKAZON, EDZESTIPUSAZON, TAGOKEANOKAZON, SZEMELYIEDZO, KIJELENTKEZVE,
                              BELEPESIVNK)
        VALUES (:I, CAST(:D AS TIME), CAST(DATEADD(90 MINUTE TO :D) AS TIME), :T, 1 + MOD(:I, 4), NULL, 5, NULL,
                CAST(:D AS DATE) + 20, CAST(:D AS DATE), NULL, NULL, LPAD(:T, 10, '0'), 1, 2 + MOD(:I, 20), :D, NULL,
                NULL, 1, 1, NULL, 'F', 'T', 'F');
    END
    I = I + 1;
  END
END^
SET GENERATOR GEN_BSTAT_AZON TO @ENTRIES@^

-- Product groups beside the system's three.
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (4, 'Italok', NULL, 1, CURRENT_TIMESTAMP, 'T')^
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (5, 'Büfé', NULL, 1, CURRENT_TIMESTAMP, 'T')^
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (6, 'Sütemények', NULL, 1, CURRENT_TIMESTAMP, 'T')^
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (7, 'Táplálékkiegészítők', NULL, 1, CURRENT_TIMESTAMP, 'T')^
INSERT INTO KAJACSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV) VALUES (8, 'Sportszerek', NULL, 1, CURRENT_TIMESTAMP, 'T')^
SET GENERATOR GEN_KAJACSOP_AZON TO 8^

-- Products, each in a product group (every 10th in the hidden group 3) with a unit, a VAT
-- rate and a stock row in warehouse 1; every 4th a finished product.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= @PRODUCTS@) DO
  BEGIN
    INSERT INTO KAJA (AZON, MEGNEV, EAN, AFAKULCSAZON, MERTEKEAZON, AKTIV, ALKAZON, DATUM, KELLEK, ELADASNAL,
                      KAJACSOPAZON, KESZTERMEK, BEVETELEZESNEL)
      VALUES (:I, 'Termék ' || LPAD(:I, 6, '0'), '59' || LPAD(:I, 11, '0'), DECODE(MOD(:I, 3), 0, 2, 1, 3, 6),
              DECODE(MOD(:I, 5), 0, 1, 1, 3, 2, 5, 3, 11, 12), IIF(:I > 1000 AND MOD(:I, 50) = 0, 'F', 'T'), 1,
              CURRENT_TIMESTAMP, 'F', 'T', IIF(MOD(:I, 10) = 3, 3, DECODE(MOD(:I, 6), 0, 1, 1, 2, 4 + MOD(:I, 5))),
              IIF(MOD(:I, 4) = 0, 'T', 'F'), IIF(MOD(:I, 4) = 0, 'F', 'T'));
    INSERT INTO RAKTARKESZLET (AZON, AR, BESZERAR, BESZERMENNY, MINKESZLET, MENNYISEG, RAKTARAZON, KAJAAZON, ALKAZON,
                               DATUM, AKTIV)
      VALUES (:I, 100 + MOD(:I, 50) * 20, 60 + MOD(:I, 50) * 10, IIF(:I <= 20, 1, 0), 5, MOD(:I * 7, 120), 1, :I, 1,
              CURRENT_TIMESTAMP, 'T');
    IF (MOD(I, 10) = 0) THEN
      INSERT INTO KAJAEANOK (AZON, KAJAAZON, EAN, MEGNEV, AKTIV, ALKAZON, DATUM, MENNYISEG, AR)
        VALUES (:I / 10, :I, '29' || LPAD(:I, 10, '0'), 'Karton', 'T', 1, CURRENT_TIMESTAMP, 6, 2400);
    I = I + 1;
  END
END^
SET GENERATOR GEN_KAJA_AZON TO @PRODUCTS@^
SET GENERATOR GEN_RAKTARKESZLET_AZON TO @PRODUCTS@^
SET GENERATOR GEN_KAJAEANOK_AZON TO @PRODUCTEANS@^

-- Student cards of every 5th member, extra codes of every 10th (every 100th withdrawn).
EXECUTE BLOCK AS
  DECLARE I INTEGER = 10;
BEGIN
  UPDATE TAGOK SET DIAKIGSZAM = 'DK' || LPAD(AZON, 14, '0') WHERE AZON > 2 AND MOD(AZON, 5) = 0;
  WHILE (I <= @MEMBERS@ + 2) DO
  BEGIN
    INSERT INTO TAGOKEANOK (AZON, TAGOKAZON, EAN, MEGJEGY, ALKAZON, DATUM, NEV, AKTIV)
      VALUES (:I / 10, :I, '77' || LPAD(:I, 8, '0'), 'kártya', 1, CURRENT_TIMESTAMP, 'Pótkártya',
              IIF(MOD(:I, 100) = 0, 'F', 'T'));
    I = I + 10;
  END
END^
SET GENERATOR GEN_TAGOKEANOK_AZON TO @EXTRACODES@^

-- Open credit as a club has it: 3% of the members owe, most on one line, one in ten on two to
-- five (37,500 lines at a million members), spread over the members and the last 200 days.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE L INTEGER;
  DECLARE K INTEGER = 1;
BEGIN
  WHILE (I <= @MEMBERS@ * 3 / 100) DO
  BEGIN
    L = 1;
    WHILE (L <= IIF(MOD(I, 10) = 0, 2 + MOD(I / 10, 4), 1)) DO
    BEGIN
      INSERT INTO HTORZS (AZON, MEGNEV, TAGOKAZON, MENNYISEG, OSSZEG, KAMATAZON, HITELRENDEZVE, HITELRENDEZESALATT,
                          ALKAZON, DATUM, EGYSEGAZON)
        VALUES (:K, 'Termék', 3 + MOD(:I * 33, @MEMBERS@), 1, 500 + MOD(:K, 7) * 100, 1, 'F', 'F', 2 + MOD(:K, 20),
                DATEADD(-MOD(:K, 200) DAY TO CURRENT_TIMESTAMP), 1);
      K = K + 1;
      L = L + 1;
    END
    I = I + 1;
  END
  K = GEN_ID(GEN_HTORZS_AZON, K - 1 - GEN_ID(GEN_HTORZS_AZON, 0));
END^

-- Three years of shifts of the twenty operators, before today.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE D DATE;
BEGIN
  WHILE (I <= 21900) DO
  BEGIN
    D = CURRENT_DATE - 1 - (I - 1) / 20;
    INSERT INTO ASTAT (AZON, BELEP, ALKAZON, DATUM, BELEPDATUM, BELEPIDO, KILEPIDO, IDOTARTAM, KASSZANYITVA,
                       KASSZAZARVA, KASSZAVNYITVA, KASSZAVZARVA, VALUTAAZON, EGYSEGAZON)
      VALUES (:I, 'F', 2 + MOD(:I, 20), :D, :D, TIME '07:00', TIME '15:00', TIME '08:00', 'F', 'T', 'F', 'T', 1, 1);
    I = I + 1;
  END
END^
SET GENERATOR GEN_ASTAT_AZON TO 21900^

-- Three rooms with a weekly timetable of six slots a day.
EXECUTE BLOCK AS
  DECLARE R INTEGER = 1;
  DECLARE D INTEGER;
  DECLARE S INTEGER;
  DECLARE K INTEGER = 1;
BEGIN
  WHILE (R <= 3) DO
  BEGIN
    INSERT INTO TEREM (AZON, MEGNEV, MAXEDZESSZAM, AKTIV, ALKAZON, DATUM, EGYSEGAZON)
      VALUES (:R, 'Terem ' || :R, 6, 'T', 1, CURRENT_TIMESTAMP, 1);
    D = 1;
    WHILE (D <= 7) DO
    BEGIN
      S = 1;
      WHILE (S <= 6) DO
      BEGIN
        INSERT INTO ORAREND (AZON, OKTATOKAZON, EDZESTIPUSAZON, TEREMAZON, NAPOKAZON, AKTIV, SORSZAM, TOL, IG,
                             ALKAZON, DATUM)
          VALUES (:K, 1, 1, :R, :D, 'T', :S, DATEADD((7 + 2 * :S) HOUR TO TIME '00:00'),
                  DATEADD((8 + 2 * :S) HOUR TO TIME '00:00'), 1, CURRENT_TIMESTAMP);
        K = K + 1;
        S = S + 1;
      END
      D = D + 1;
    END
    R = R + 1;
  END
END^
SET GENERATOR GEN_TEREM_AZON TO 3^
SET GENERATOR GEN_ORAREND_AZON TO 126^

-- Three years of the till's sales, a third as many receipts as entries, one or two product
-- lines each (half as many lines as entries), today's lines in KTORZS and the earlier days'
-- archived in KTOROL; the receipts paid (AKTIV 'F'), today's in RENDJEGY and the earlier days'
-- in RENDJEGYT, where each desk's start moves them; of the receipts every 5th paid by bank
-- card, every 10th from a member's card, every 10th part in cash, part by bank card (its two
-- split parts), the rest in cash.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE R INTEGER;
  DECLARE N INTEGER;
  DECLARE K INTEGER = 1;
  DECLARE F INTEGER;
  DECLARE T INTEGER;
  DECLARE A INTEGER;
  DECLARE H TIMESTAMP;
BEGIN
  WHILE (I <= @RECEIPTS@) DO
  BEGIN
    R = GEN_ID(GEN_RENDJEGY_AZON, 1);
    IF (MOD(I, 1095) = 0) THEN H = DATEADD(-MOD(I, 600) MINUTE TO CURRENT_TIMESTAMP);
    ELSE H = DATEADD(-MOD(I, 1095) DAY TO DATEADD(-MOD(I, 600) MINUTE TO CURRENT_TIMESTAMP));
    -- The mode by the receipt's place in its day, so that today's are paid as any day's.
    F = DECODE(MOD(I / 1095, 10), 0, 14, 5, 14, 3, 3, 7, 9, 1);
    T = IIF(F = 3, 3 + MOD(I * 29, @MEMBERS@), NULL);
    A = 2 + MOD(I, 20);
    IF (MOD(I, 1095) = 0) THEN
      INSERT INTO RENDJEGY (AZON, NEV, FIZMODAZON, OSSZEG, OSSZESEN, KEDV, AKTIV, HIBAS, EGYSEGAZON, TAGOKAZON,
                            FIZDATUM, ALKFIZ, ALKAZON, DATUM, RENDELES, UZLET, SABLON, ROVIDNEV, STATUS, ELADOAZON)
        VALUES (:R, NULL, :F, 450 * (1 + MOD(:I, 2)), 450 * (1 + MOD(:I, 2)), 0, 'F', 'F', 1, :T, :H, :A, :A, :H,
                'F', 'F', 'F', 'AB', 0, 1);
    ELSE
      INSERT INTO RENDJEGYT (AZON, NEV, FIZMODAZON, OSSZEG, OSSZESEN, KEDV, AKTIV, HIBAS, EGYSEGAZON, TAGOKAZON,
                             FIZDATUM, ALKFIZ, ALKAZON, DATUM, RENDELES, UZLET, SABLON, ROVIDNEV, STATUS, ELADOAZON)
        VALUES (:R, NULL, :F, 450 * (1 + MOD(:I, 2)), 450 * (1 + MOD(:I, 2)), 0, 'F', 'F', 1, :T, :H, :A, :A, :H,
                'F', 'F', 'F', 'AB', 0, 1);
    N = 0;
    WHILE (N <= MOD(I, 2)) DO
    BEGIN
      IF (MOD(I, 1095) = 0) THEN
        INSERT INTO KTORZS (AZON, MENNYISEG, KAJAAR, DATUM, FIZMODAZON, VASMODAZON, SZEKRENYAZON, TAGSAGIAZON,
                            HITELRENDEZVE, RENDJEGYAZON, EGYSEGAZON, KAJAAZON, ALKAZON, MERTEKEAZON, AFAKULCSAZON,
                            RAKTARAZON)
          VALUES (:K, -1, 450, :H, :F, 1, 1, :T, 'T', :R, 1, 1 + MOD(:K, 1000), :A, 1, 1, 1);
      ELSE
        INSERT INTO KTOROL (AZON, MENNYISEG, KAJAAR, DATUM, FIZMODAZON, VASMODAZON, SZEKRENYAZON, TAGSAGIAZON,
                            HITELRENDEZVE, RENDJEGYAZON, EGYSEGAZON, KAJAAZON, ALKAZON, MERTEKEAZON, AFAKULCSAZON,
                            RAKTARAZON)
          VALUES (:K, -1, 450, :H, :F, 1, 1, :T, 'T', :R, 1, 1 + MOD(:K, 1000), :A, 1, 1, 1);
      K = K + 1;
      N = N + 1;
    END
    IF (F = 9) THEN
    BEGIN
      INSERT INTO EFTORZS (AZON, RENDJEGYAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV, NAPIJEGYES, VASMODAZON)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :R, 1, 200, :A, :H, 'T', 'F', 1);
      INSERT INTO EFTORZS (AZON, RENDJEGYAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV, NAPIJEGYES, VASMODAZON)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :R, 14, 450 * (1 + MOD(:I, 2)) - 200, :A, :H, 'T', 'F', 1);
    END
    I = I + 1;
  END
END^

-- Three years of the cash ledger, a third as many entries as the entries of the gates: card
-- top-ups and pay-outs, main and change till moves, instructor and staff pay, pre-order
-- advances and their return, credit repaid (each with the one or two credit lines it settled)
-- and other money in and out; today's share among them.
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE B INTEGER;
  DECLARE T INTEGER;
  DECLARE A INTEGER;
  DECLARE H TIMESTAMP;
  DECLARE X NUMERIC(18,4);
  DECLARE N INTEGER;
BEGIN
  WHILE (I <= @LEDGER@) DO
  BEGIN
    IF (MOD(I, 1095) = 0) THEN H = DATEADD(-MOD(I, 600) MINUTE TO CURRENT_TIMESTAMP);
    ELSE H = DATEADD(-MOD(I, 1095) DAY TO DATEADD(-MOD(I, 600) MINUTE TO CURRENT_TIMESTAMP));
    -- The kind by the row's place in its day, so that today's are of every kind.
    B = DECODE(MOD(I / 1095, 20), 0, 3, 1, 3, 2, 3, 3, 5, 4, 6, 5, 2, 6, 7, 7, 8, 8, 9, 9, 4, 10, 4, 1);
    X = DECODE(MOD(I / 1095, 20), 0, 5000, 1, 10000, 2, -3000, 3, 20000, 4, -10000, 5, -15000, 6, -20000, 7, 2000,
               8, -2000, 9, 0, 10, 0, 500 + MOD(I, 30) * 100);
    T = IIF(B IN (3, 4), 3 + MOD(I * 31, @MEMBERS@), NULL);
    A = 2 + MOD(I, 20);
    IF (B = 4) THEN
    BEGIN
      -- The credit lines this repayment settled.
      N = 0;
      WHILE (N <= MOD(I / 20, 2)) DO
      BEGIN
        INSERT INTO HTORZS (AZON, MEGNEV, TAGOKAZON, MENNYISEG, OSSZEG, KAMATAZON, HITELRENDEZVE, HITELRENDEZESALATT,
                            RENDEZTEALKAZON, RENDEZVEDATUM, TTORZSAZON, ALKAZON, DATUM, EGYSEGAZON)
          VALUES (GEN_ID(GEN_HTORZS_AZON, 1), 'Termék', :T, 1, 600 + 100 * :N, 1, 'T', 'F', :A, :H, :I, :A,
                  DATEADD(-(1 + MOD(:I, 60)) DAY TO :H), 1);
        X = X + 600 + 100 * N;
        N = N + 1;
      END
    END
    INSERT INTO TTORZS (AZON, TAGOKAZON, OKTATOKAZON, EGYEBMEGNEV, MEGJEGY, OSSZEG, FIZMODAZON, BEKIFIZMODAZON,
                        ALKAZON, DATUM, HITELRENDEZVE, DATUMTOL, DATUMIG, EGYSEGAZON)
      VALUES (:I, :T, IIF(:B = 2, 1, NULL), DECODE(:B, 1, 'Egyéb', 4, 'Hitel', 5, 'Főkassza betét', 6, 'Váltókassza kivét',
              7, 'Dolgozó', 8, 'Termék rendelés előleg befizetés', 9, 'Termék rendelés előleg vissza', NULL),
              IIF(:B = 4, 'HITEL RENDEZÉS!', NULL), :X, IIF(MOD(:I, 7) = 0 AND :B IN (1, 3, 5), 2, 1), :B, :A, :H,
              IIF(:B = 4, 'T', NULL), IIF(:B IN (2, 7), CAST(:H AS DATE) - 30, NULL),
              IIF(:B IN (2, 7), CAST(:H AS DATE), NULL), 1);
    I = I + 1;
  END
  N = GEN_ID(GEN_TTORZS_AZON, @LEDGER@ - GEN_ID(GEN_TTORZS_AZON, 0));
END^

-- Pre-orders: two shop units and SCALE times 50,000 orders of the last SCALE times 100 and the
-- next 100 days (four in five of the buffet, one in ten a business order, every 7th partly
-- produced, every 11th handed out), with two lines each; the pattern row 1 stays as it is.
-- An order due more than a week ago, or handed out before today, was paid at the till and sits
-- in the archive (RENDJEGYT), where each desk's start moves the fulfilled; the rest are open.
INSERT INTO EGYSEG (AZON, MEGNEV, ROVIDMEGNEV, AKTIV, UZLETI, RAKTARAZON, ELADOAZON, RAKTARAZON2, RAKTARAZON3,
                    ALKAZON, DATUM)
  VALUES (GEN_ID(GEN_EGYSEG_AZON, 1), 'Büfé', 'BU', 'T', 'T', 1, 1, 1, 1, 1, CURRENT_TIMESTAMP)^
INSERT INTO EGYSEG (AZON, MEGNEV, ROVIDMEGNEV, AKTIV, UZLETI, RAKTARAZON, ELADOAZON, RAKTARAZON2, RAKTARAZON3,
                    ALKAZON, DATUM)
  VALUES (GEN_ID(GEN_EGYSEG_AZON, 1), 'Déli üzlet', 'DE', 'T', 'T', 1, 1, 1, 1, 1, CURRENT_TIMESTAMP)^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE R INTEGER;
  DECLARE U INTEGER;
  DECLARE BUFE INTEGER;
  DECLARE DELI INTEGER;
  DECLARE H TIMESTAMP;
BEGIN
  SELECT MIN(AZON), MAX(AZON) FROM EGYSEG WHERE UZLETI = 'T' INTO :BUFE, :DELI;
  WHILE (I <= @ORDERS@) DO
  BEGIN
    R = GEN_ID(GEN_RENDJEGY_AZON, 1);
    U = IIF(MOD(I, 5) = 0, DELI, BUFE);
    H = DATEADD(MINUTE, MOD(I * 37, 1200) - 600,
                DATEADD(DAY, MOD(I, @ORDERDAYS@ + 101) - @ORDERDAYS@, CAST(CURRENT_DATE AS TIMESTAMP)));
    IF (H < CURRENT_DATE AND (MOD(I, 11) = 0 OR H < CURRENT_DATE - 7)) THEN
    BEGIN
      -- Paid by bank card every 4th, its advance taken when ordered and returned at the payment.
      INSERT INTO RENDJEGYT (AZON, NEV, CIM, TEL, FIZMODAZON, ELOLEG, FIZMODAZONE, AKTIV, HIBAS, EGYSEGAZON, HATDATUM,
                             ALKAZON, DATUM, OSSZESEN, KEDV, RENDELES, UZLET, SABLON, ROVIDNEV, STATUS, ELADOAZON,
                             FIZDATUM, ALKFIZ, OSSZEG)
        VALUES (:R, 'Vevő ' || LPAD(MOD(:I * 7919, 50000), 5, '0'), 'Fő utca ' || MOD(:I, 200), '0630' || LPAD(:I, 7, '0'),
                IIF(MOD(:I, 4) = 0, 14, 1), IIF(MOD(:I, 3) = 0, -2000, 0), 1, 'F', 'F', :U,
                :H,
                2, DATEADD(-5 DAY TO :H), 3800, 0, 'T', IIF(MOD(:I, 10) = 0, 'T', 'F'), 'F', 'AB', 2, 1,
                :H, 2, 3800);
      IF (MOD(I, 3) = 0) THEN
      BEGIN
        INSERT INTO TTORZS (AZON, EGYEBMEGNEV, OSSZEG, FIZMODAZON, BEKIFIZMODAZON, ALKAZON, DATUM, EGYSEGAZON, RENDJEGYAZON)
          VALUES (GEN_ID(GEN_TTORZS_AZON, 1), 'Termék rendelés előleg befizetés', 2000, 1, 8, 2, DATEADD(-3 DAY TO :H),
                  :U, :R);
        INSERT INTO TTORZS (AZON, EGYEBMEGNEV, OSSZEG, FIZMODAZON, BEKIFIZMODAZON, ALKAZON, DATUM, EGYSEGAZON, RENDJEGYAZON)
          VALUES (GEN_ID(GEN_TTORZS_AZON, 1), 'Termék rendelés előleg vissza', -2000, 1, 9, 2, :H, :U, :R);
      END
    END
    ELSE
      INSERT INTO RENDJEGY (AZON, NEV, CIM, TEL, FIZMODAZON, ELOLEG, FIZMODAZONE, AKTIV, HIBAS, EGYSEGAZON, HATDATUM,
                            ALKAZON, DATUM, OSSZESEN, KEDV, RENDELES, UZLET, SABLON, ROVIDNEV, STATUS, ELADOAZON)
        VALUES (:R, 'Vevő ' || LPAD(MOD(:I * 7919, 50000), 5, '0'), 'Fő utca ' || MOD(:I, 200), '0630' || LPAD(:I, 7, '0'),
                1, IIF(MOD(:I, 3) = 0, -2000, 0), 1, 'T', 'F', :U,
                :H,
                2, CURRENT_TIMESTAMP, 0, 0, 'T', IIF(MOD(:I, 10) = 0, 'T', 'F'), 'F', 'AB',
                IIF(MOD(:I, 11) = 0, 2, IIF(MOD(:I, 7) = 0, 1, 0)), 1);
    INSERT INTO KMTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, ASZTALSZAM, ALKAZON, DATUM, RENDJEGYAZON, EGYSEGAZON,
                         GYARTOTTMENNYISEG, ATVETTMENNYISEG, GYARTOTTPOTMENNYISEG, ATVETTPOTMENNYISEG, PULTSZAM,
                         RENDELES, NYOMTATVA)
      VALUES (GEN_ID(GEN_KMTORZS_AZON, 1), 1 + MOD(:I, 1000), 2, 1500, 0, 2, CURRENT_TIMESTAMP, :R, :U,
              IIF(MOD(:I, 7) = 0, 1, 0), 0, 0, 0, 0, 'T', 'F');
    INSERT INTO KMTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, ASZTALSZAM, ALKAZON, DATUM, RENDJEGYAZON, EGYSEGAZON,
                         GYARTOTTMENNYISEG, ATVETTMENNYISEG, GYARTOTTPOTMENNYISEG, ATVETTPOTMENNYISEG, PULTSZAM,
                         RENDELES, NYOMTATVA)
      VALUES (GEN_ID(GEN_KMTORZS_AZON, 1), 1 + MOD(:I * 3, 1000), 1, 800, 0, 2, CURRENT_TIMESTAMP, :R, :U,
              0, 0, 0, 0, 0, 'T', 'F');
    I = I + 1;
  END
END^

-- Courses: SCALE times 200 courses in ten course groups, 25 members signed up to each, every
-- sign-up with its payment (every 4th paid in two parts).
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE C INTEGER;
  DECLARE T INTEGER;
  DECLARE S INTEGER;
  DECLARE P INTEGER = 1;
BEGIN
  WHILE (I <= 10) DO
  BEGIN
    INSERT INTO TANFOLYAMCSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM)
      VALUES (:I, 'Tanfolyamcsoport ' || :I, NULL, 1, CURRENT_TIMESTAMP);
    I = I + 1;
  END
  I = 1;
  WHILE (I <= @COURSES@) DO
  BEGIN
    INSERT INTO TANFOLYAM (AZON, MEGNEV, MEGJEGY, LETSZAM, DIJ, BERLETEKAZON, AKTIV, ALKAZON, DATUM, POTOLHATO,
                           TANFOLYAMCSOPAZON, EGYSEGAZON)
      VALUES (:I, 'Tanfolyam ' || LPAD(:I, 5, '0'), NULL, 30, 20000 + MOD(:I, 10) * 1000, NULL,
              IIF(MOD(:I, 10) = 0, 'F', 'T'), 2 + MOD(:I, 20), DATEADD(-MOD(:I, 3000) DAY TO CURRENT_TIMESTAMP), 'F',
              1 + MOD(:I, 10), 1);
    S = 1;
    WHILE (S <= 25) DO
    BEGIN
      C = (I - 1) * 25 + S;
      T = 3 + MOD(C * 53, @MEMBERS@);
      INSERT INTO TANFOLYAMTAGOK (AZON, TANFOLYAMAZON, TAGOKAZON, RENDEZVE, NEV, EAN, ALKAZON, DATUM, LEMONDTA, OSSZEG)
        VALUES (:C, :I, :T, 'T', (SELECT NEV FROM TAGOK WHERE AZON = :T), LPAD(:T, 10, '0'), 2 + MOD(:C, 20),
                DATEADD(-MOD(:I, 3000) DAY TO CURRENT_TIMESTAMP), 'F', 20000);
      INSERT INTO TANFOLYAMBEFIZETES (AZON, TANFOLYAMTAGOKAZON, OSSZEG, FIZMODAZON, MEGJEGY, ALKAZON, DATUM, ALKALMATFIZET)
        VALUES (:P, :C, IIF(MOD(:C, 4) = 0, 10000, 20000), 1, NULL, 2 + MOD(:C, 20),
                DATEADD(-MOD(:I, 3000) DAY TO CURRENT_TIMESTAMP), 'F');
      P = P + 1;
      IF (MOD(C, 4) = 0) THEN
      BEGIN
        INSERT INTO TANFOLYAMBEFIZETES (AZON, TANFOLYAMTAGOKAZON, OSSZEG, FIZMODAZON, MEGJEGY, ALKAZON, DATUM,
                                        ALKALMATFIZET)
          VALUES (:P, :C, 10000, 1, NULL, 2 + MOD(:C, 20), DATEADD(30 - MOD(:I, 3000) DAY TO CURRENT_TIMESTAMP), 'F');
        P = P + 1;
      END
      S = S + 1;
    END
    I = I + 1;
  END
  C = GEN_ID(GEN_TANFOLYAMCSOP_AZON, 10 - GEN_ID(GEN_TANFOLYAMCSOP_AZON, 0));
  C = GEN_ID(GEN_TANFOLYAM_AZON, @COURSES@ - GEN_ID(GEN_TANFOLYAM_AZON, 0));
  C = GEN_ID(GEN_TANFOLYAMTAGOK_AZON, @COURSES@ * 25 - GEN_ID(GEN_TANFOLYAMTAGOK_AZON, 0));
  C = GEN_ID(GEN_TANFOLYAMBEFIZETES_AZON, P - 1 - GEN_ID(GEN_TANFOLYAMBEFIZETES_AZON, 0));
END^

-- Suppliers: SCALE times 20 beside the seeded one, each with 100 of the products at its price
-- and SCALE times 250 goods vouchers of the last three years (every 5th deferred by transfer,
-- paid when due eight days later but for the last 30 days' and one in 97 left overdue).
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE B INTEGER;
  DECLARE K INTEGER = 1;
  DECLARE V INTEGER;
  DECLARE D TIMESTAMP;
BEGIN
  SELECT COALESCE(MAX(AZON), 0) FROM BESZALLITO INTO :B;
  WHILE (I <= @SUPPLIERS@) DO
  BEGIN
    INSERT INTO BESZALLITO (AZON, MEGNEV, CIM, TEL, ADOSZAM, ALKAZON, DATUM, AUTOBEVETELEZKAJA, MENNYISEG, OSSZEG,
                            KAJAAZON)
      VALUES (:B + :I, 'Beszállító ' || LPAD(:I, 4, '0') || ' Kft.', 'Budapest, Raktár utca ' || :I,
              '+361' || LPAD(:I, 7, '0'), LPAD(:I, 8, '0') || '-2-41', 1, CURRENT_TIMESTAMP, 'F', 0, 0,
              1 + MOD(:I * 97, @PRODUCTS@));
    V = 1;
    WHILE (V <= 100) DO
    BEGIN
      INSERT INTO KAJABESZALLITO (AZON, BESZERMENNY, BESZERAR, KAJAAZON, BESZALLITOAZON)
        VALUES (:K, 0, 50 + MOD(:K, 40) * 10, 1 + MOD(:I * 1009 + :V * 2003, @PRODUCTS@), :B + :I);
      K = K + 1;
      V = V + 1;
    END
    I = I + 1;
  END
  V = GEN_ID(GEN_BESZALLITO_AZON, :B + @SUPPLIERS@ - GEN_ID(GEN_BESZALLITO_AZON, 0));
  V = GEN_ID(GEN_KAJABESZALLITO_AZON, K - 1 - GEN_ID(GEN_KAJABESZALLITO_AZON, 0));
  SELECT COALESCE(MAX(AZON), 0) FROM BEVJEGY INTO :V;
  I = 1;
  WHILE (I <= @VOUCHERS@) DO
  BEGIN
    D = DATEADD(-MOD(I, 1095) DAY TO CURRENT_TIMESTAMP);
    INSERT INTO BEVJEGY (AZON, BEVJEGYSZAM, BESZALLITOAZON, RAKTARAZON, OSSZEG, FIZMODAZON, MEGJEGY, ALKAZON, DATUM,
                         KIADASIJEGY, SZAMLAKELTEDATUM, SZAMLATELJDATUM, SZAMLAFIZHATIDODATUM, AKTIV, EGYSEGAZON,
                         ELSZAMOLMODAZON, JEGYEKAZON)
      VALUES (:V + :I, 'SZ-' || LPAD(:I, 7, '0'), :B + 1 + MOD(:I, @SUPPLIERS@), 1, 5000 + MOD(:I * 13, 200) * 250,
              IIF(MOD(:I, 5) = 0, 2, 1), NULL, 2 + MOD(:I, 20), :D, 'F', CAST(:D AS DATE),
              IIF(MOD(:I, 5) <> 0, CAST(:D AS DATE), IIF(MOD(:I, 1095) < 30 OR MOD(:I, 97) = 0, NULL, CAST(:D AS DATE) + 8)),
              CAST(:D AS DATE) + 8, 'T', 1, 2, 1);
    I = I + 1;
  END
  B = GEN_ID(GEN_BEVJEGY_AZON, :V + @VOUCHERS@ - GEN_ID(GEN_BEVJEGY_AZON, 0));
END^

-- Production: SCALE times 10 production groups of 30 products each, every one with a recipe
-- of three ingredients.
EXECUTE BLOCK AS
  DECLARE G INTEGER = 1;
  DECLARE I INTEGER = 1;
  DECLARE K INTEGER;
  DECLARE R INTEGER = 1;
  DECLARE N INTEGER;
BEGIN
  WHILE (G <= @PRODGROUPS@) DO
  BEGIN
    INSERT INTO KAJAGYCSOP (AZON, MEGNEV, MEGJEGY, AKTIV, ALKAZON, DATUM)
      VALUES (1 + :G, 'Gyártáscsoport ' || LPAD(:G, 3, '0'), NULL, 'T', 1, CURRENT_TIMESTAMP);
    G = G + 1;
  END
  WHILE (I <= @PRODGROUPS@ * 30) DO
  BEGIN
    -- Finished products past the first 1,000 (the day's sales stay as they are).
    K = 1000 + 4 * I;
    IF (K + 3 <= @PRODUCTS@) THEN
      UPDATE KAJA SET KAJAGYCSOPAZON = 2 + MOD(:I - 1, @PRODGROUPS@), AKTIV = 'T' WHERE AZON = :K;
    N = IIF(K + 3 <= @PRODUCTS@, 1, 4);
    WHILE (N <= 3) DO
    BEGIN
      INSERT INTO KAJATURMIX (AZON, KAJAAZON, MENNYISEG2, MERTEKEAZON2, OSSZETEVOAZON, ALKAZON, DATUM, AR2, AKTIV,
                              SORSZAM, GYARTASNAL, MEROESZKOZAZON)
        VALUES (:R, :K, 10 * :N, 2, :K + :N, 1, CURRENT_TIMESTAMP, 0, 'T', :N, 'T', NULL);
      R = R + 1;
      N = N + 1;
    END
    I = I + 1;
  END
  G = GEN_ID(GEN_KAJAGYCSOP_AZON, 1 + @PRODGROUPS@ - GEN_ID(GEN_KAJAGYCSOP_AZON, 0));
  G = GEN_ID(GEN_KAJATURMIX_AZON, R - 1 - GEN_ID(GEN_KAJATURMIX_AZON, 0));
END^

-- SCALE years of the calendar up to this one, and a revenue row of every day of them for each
-- of the three units.
EXECUTE BLOCK AS
  DECLARE Y INTEGER;
  DECLARE E INTEGER;
  DECLARE D DATE;
  DECLARE C INTEGER;
  DECLARE U INTEGER;
  DECLARE R INTEGER = 1;
BEGIN
  Y = EXTRACT(YEAR FROM CURRENT_DATE) - @SCALE@ + 1;
  C = 1;
  WHILE (Y <= EXTRACT(YEAR FROM CURRENT_DATE)) DO
  BEGIN
    EXECUTE PROCEDURE PROC_EVEK_BESZURAS(1, 'Üzleti év', CAST(:Y AS VARCHAR(4)));
    SELECT AZON FROM EVEK WHERE MEGNEV = CAST(:Y AS VARCHAR(4)) INTO :E;
    D = CAST(:Y || '-01-01' AS DATE);
    WHILE (EXTRACT(YEAR FROM D) = Y) DO
    BEGIN
      INSERT INTO EVESNAPTAR (AZON, EVEKAZON, HANYADIKA, HONAPOKAZON, NAPOKAZON, NAPTIPUSAZON, MEGJEGY, ALKAZON, DATUM)
        VALUES (:C, :E, EXTRACT(DAY FROM :D), EXTRACT(MONTH FROM :D), EXTRACT(WEEKDAY FROM :D) + 1, 1, NULL, 1,
                CURRENT_TIMESTAMP);
      FOR SELECT AZON FROM EGYSEG INTO :U DO
      BEGIN
        IF (D < CURRENT_DATE) THEN
          INSERT INTO EGYSEGBEVETEL (AZON, EGYSEGAZON, KASSZA1, FORGALOM1, KASSZAJO, NAPTIPUSAZON, EVESNAPTARAZON,
                                     EVEKAZON, HONAPOKAZON, HANYADIKA, AKTIV, ALKAZON, DATUM)
            VALUES (:R, :U, 150000 + MOD(:R * 37, 100) * 1000, 150000 + MOD(:R * 37, 100) * 1000, 'T', 1, :C, :E,
                    EXTRACT(MONTH FROM :D), EXTRACT(DAY FROM :D), 'T', 1, :D);
        R = R + 1;
      END
      C = C + 1;
      D = D + 1;
    END
    Y = Y + 1;
  END
  C = GEN_ID(GEN_EVESNAPTAR_AZON, C - 1 - GEN_ID(GEN_EVESNAPTAR_AZON, 0));
  C = GEN_ID(GEN_EGYSEGBEVETEL_AZON, R - 1 - GEN_ID(GEN_EGYSEGBEVETEL_AZON, 0));
END^

-- This year in the staff program's calendar.
EXECUTE BLOCK AS
BEGIN
  EXECUTE PROCEDURE PROC_EVEK_BESZURAS(1, 'Üzleti év', CAST(EXTRACT(YEAR FROM CURRENT_DATE) AS VARCHAR(4)));
END^

SET TERM ; ^
COMMIT;
SET TERM ^ ;

-- Every key source past the rows written: each generator GEN_<table>_AZON past its table's
-- keys (the archives share their table's: BSTATTOROL, KTOROL, BTOROL), each identity column
-- past its table's and its archive's.
EXECUTE BLOCK AS
  DECLARE G VARCHAR(63);
  DECLARE R VARCHAR(63);
  DECLARE F VARCHAR(63);
  DECLARE M BIGINT;
  DECLARE C BIGINT;
BEGIN
  FOR SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(RF.RDB$RELATION_NAME)
        FROM RDB$GENERATORS G
        JOIN RDB$RELATION_FIELDS RF
          ON RF.RDB$FIELD_NAME = 'AZON'
         AND 'GEN_' || TRIM(RF.RDB$RELATION_NAME) || '_AZON' = TRIM(G.RDB$GENERATOR_NAME)
       WHERE COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0
        INTO :G, :R DO
  BEGIN
    EXECUTE STATEMENT 'SELECT COALESCE(MAX(AZON), 0) FROM ' || R ||
      IIF(R IN ('BSTAT', 'KTORZS', 'BTORZS'), ' UNION ALL SELECT COALESCE(MAX(AZON), 0) FROM ' ||
          DECODE(R, 'BSTAT', 'BSTATTOROL', 'KTORZS', 'KTOROL', 'BTOROL'), '') || ' ORDER BY 1 DESC ROWS 1' INTO :M;
    EXECUTE STATEMENT 'SELECT GEN_ID(' || G || ', 0) FROM RDB$DATABASE' INTO :C;
    IF (M > C) THEN
      EXECUTE STATEMENT 'SELECT GEN_ID(' || G || ', ' || (M - C) || ') FROM RDB$DATABASE' INTO :C;
  END
  FOR SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS
       WHERE RDB$IDENTITY_TYPE IS NOT NULL
        INTO :R, :F DO
  BEGIN
    EXECUTE STATEMENT 'SELECT COALESCE(MAX(' || F || '), 0) FROM ' || R ||
      IIF(R = 'BTORZS', ' UNION ALL SELECT COALESCE(MAX(AZON), 0) FROM BTOROL', '') || ' ORDER BY 1 DESC ROWS 1' INTO :M;
    EXECUTE STATEMENT 'ALTER TABLE ' || R || ' ALTER COLUMN ' || F || ' RESTART WITH ' || M;
  END
END^

-- The order list's counts, one row a kind as a club's database has them once summed up.
EXECUTE PROCEDURE PROC_RENDJEGY_DARAB_TOMORIT^
-- The day's entries counted and the days' cash totals, likewise.
EXECUTE PROCEDURE PROC_BSTAT_DARAB_TOMORIT^
EXECUTE PROCEDURE PROC_ELADAS_NAPI_TOMORIT(NULL)^

-- The engine's figures of each index brought up to the rows, as a club's database has them once
-- restored from a backup: made on empty tables they would steer its plans as for empty tables.
EXECUTE BLOCK AS
  DECLARE I VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :I DO
    EXECUTE STATEMENT 'SET STATISTICS INDEX ' || I;
END^

SET TERM ; ^
COMMIT;
SQL
sed -e "s/@MEMBERS@/$members/g" -e "s/@LASTMEMBER@/$((members + 2))/g" -e "s/@PASSES@/$passes/g" \
    -e "s/@ENTRIES@/$entries/g" -e "s/@TODAYENTRIES@/$((entries / 500))/g" -e "s/@PRODUCTS@/$products/g" \
    -e "s/@RECEIPTS@/$((entries / 3))/g" -e "s/@LEDGER@/$((entries / 3))/g" \
    -e "s/@DELETEDPASSES@/$((passes / 4))/g" -e "s/@SCALE@/$scale/g" -e "s/@ORDERS@/$((50000 * scale))/g" \
    -e "s/@ORDERDAYS@/$((100 * scale))/g" -e "s/@COURSES@/$((200 * scale))/g" -e "s/@SUPPLIERS@/$((20 * scale))/g" \
    -e "s/@VOUCHERS@/$((5000 * scale))/g" -e "s/@PRODGROUPS@/$((10 * scale))/g" -e "s/@PRODUCTEANS@/$((products / 10))/g" -e "s/@EXTRACODES@/$(((members + 2) / 10))/g" "$work/fill.in" > "$work/fill.sql"

"$isql" -ch UTF8 -q -b -m -i "$work/fill.sql" "$target" > "$work/out.txt" 2>&1 || { cat "$work/out.txt" >&2; rm -f "$target"; exit 1; }
name_copies ACTIVE
# The till's day totals of what was written (the script counts afresh when run again).
till_totals ACTIVE
"$isql" -ch UTF8 -q -b -m -i "$root/database/sql/2800_till_day_totals.sql" "$target" > "$work/out.txt" 2>&1 ||
  { cat "$work/out.txt" >&2; rm -f "$target"; exit 1; }
# As the day's first start leaves it: "today's" rows of the hours before midnight archived as the
# server desk's start does, and their old versions swept, so a desk started on a copy works on a
# club's day instead of clearing up after its morning.
"$isql" -ch UTF8 -q -b -m "$target" > "$work/out.txt" 2>&1 <<'SQL' || { cat "$work/out.txt" >&2; rm -f "$target"; exit 1; }
EXECUTE PROCEDURE PROC_BSTATTOROL_BESZURAS_MIND;
EXECUTE PROCEDURE PROC_BTOROL_BESZURAS_MIND('N');
EXECUTE PROCEDURE PROC_KTOROL_BESZURAS_MIND;
EXECUTE PROCEDURE PROC_RENDJEGYT_BESZURAS_MIND;
COMMIT;
EXECUTE PROCEDURE PROC_NAPI_DARABOK_TOMORIT;
COMMIT;
SQL
"${GFIX:-gfix}" -sweep "$target"
# Then as scripts/createdb leaves a database unless told otherwise.
if [ -z "${GENDB_TEMPLATE:-}" ] && [ "${CREATEDB_WRITES:-sync}" != async ]; then
  "${GFIX:-gfix}" -write sync "$target"
fi
echo "Large database made: $target"
