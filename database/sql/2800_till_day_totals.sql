-- guard: SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KASSZA_NAPI'
-- The till report's day totals: per day, operator and report line (section, item, purchase and
-- payment mode, whole sale or a split sale's part, and the sign of each amount counted) how many
-- money rows it holds and their quantity and amount. The report read every money row of its
-- days (a club ten times the size read ten times as many at every closing); it reads these.
-- Triggers add a row of +1 and one of -1 as money rows change (rows are only added, so desks
-- selling at once never wait for each other), and a day's rows are summed into one a line as
-- they pile up (PROC_KASSZA_NAPI_TOMORIT).
-- May be run again on a database that has it: the totals are counted afresh.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KASSZA_NAPI')) THEN
    EXECUTE STATEMENT 'CREATE TABLE KASSZA_NAPI (
        AZON       BIGINT NOT NULL,
        NAP        DATE NOT NULL,
        ALKAZON    INTEGER,
        SZAKASZ    SMALLINT NOT NULL,
        TETEL      CHAR(1),
        TETELAZON  INTEGER,
        MEGNEV     VARCHAR(100),
        VASMODAZON INTEGER,
        FIZMODAZON INTEGER,
        RESZ       CHAR(1) NOT NULL,
        ELOJEL     SMALLINT NOT NULL,
        DARAB      INTEGER NOT NULL,
        MENNYISEG  DOUBLE PRECISION NOT NULL,
        OSSZEG     DOUBLE PRECISION NOT NULL,
        CONSTRAINT PK_KASSZA_NAPI PRIMARY KEY (AZON))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_KASSZA_NAPI_AZON')) THEN
    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_KASSZA_NAPI_AZON';
END^
SET TERM ; ^
COMMIT;
EXECUTE PROCEDURE INDEX_BEALLITAS('IX_KASSZA_NAPI_NAP', 'KASSZA_NAPI', 'NAP', 'F');
COMMIT;

DELETE FROM KASSZA_NAPI;

-- Passes and day tickets sold, live and archived, but not those deleted as sold in error.
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, SZAKASZ, 'B', BERLETEKAZON, NULL, VASMODAZON,
         FIZMODAZON, 'F', ELOJEL, N, M, O
    FROM (SELECT NAP, ALKAZON, SZAKASZ, BERLETEKAZON, VASMODAZON, FIZMODAZON, SIGN(O) AS ELOJEL,
                 COUNT(*) AS N, SUM(M) AS M, SUM(O) AS O
            FROM (SELECT CAST(B.DATUM AS DATE) AS NAP, B.ALKAZON, IIF(B.TAGOKAZON = 1, 2, 1) AS SZAKASZ,
                         B.BERLETEKAZON, COALESCE(B.VASMODAZON, 1) AS VASMODAZON, B.FIZMODAZON,
                         CAST(COALESCE(B.MENNYISEG, 1) AS DOUBLE PRECISION) AS M,
                         IIF(B.FIZMODAZON = 5, 0,
                             CAST(IIF(B.FIZMODAZON = 3 AND B.OSSZESRESZLET > 0, COALESCE(B.EBERLETAR, B.BERLETAR),
                                      B.BERLETAR) AS DOUBLE PRECISION) * COALESCE(B.MENNYISEG, 1)) AS O
                    FROM (SELECT TAGOKAZON, BERLETEKAZON, MENNYISEG, BERLETAR, EBERLETAR, OSSZESRESZLET, VASMODAZON,
                                 FIZMODAZON, ALKAZON, DATUM FROM BTORZS
                          UNION ALL
                          SELECT TAGOKAZON, BERLETEKAZON, MENNYISEG, BERLETAR, EBERLETAR, OSSZESRESZLET, VASMODAZON,
                                 FIZMODAZON, ALKAZON, DATUM FROM BTOROL WHERE COALESCE(HIBAS, 'F') <> 'T') B) S
           WHERE NAP IS NOT NULL AND O IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5, 6, 7);
COMMIT;

-- Single product sales not belonging to a receipt.
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, 3, 'K', KAJAAZON, NULL, VASMODAZON, FIZMODAZON, 'F',
         ELOJEL, N, M, O
    FROM (SELECT NAP, ALKAZON, KAJAAZON, VASMODAZON, FIZMODAZON, SIGN(O) AS ELOJEL, COUNT(*) AS N, SUM(M) AS M,
                 SUM(O) AS O
            FROM (SELECT CAST(KT.DATUM AS DATE) AS NAP, KT.ALKAZON, KT.KAJAAZON, COALESCE(KT.VASMODAZON, 1) AS VASMODAZON,
                         KT.FIZMODAZON, CAST(-KT.MENNYISEG AS DOUBLE PRECISION) AS M,
                         -CAST(KT.MENNYISEG AS DOUBLE PRECISION) * KT.KAJAAR AS O
                    FROM (SELECT KAJAAZON, MENNYISEG, KAJAAR, VASMODAZON, FIZMODAZON, ALKAZON, DATUM, BEVJEGYAZON,
                                 RAKTARAZON2, RENDJEGYAZON FROM KTORZS
                          UNION ALL
                          SELECT KAJAAZON, MENNYISEG, KAJAAR, VASMODAZON, FIZMODAZON, ALKAZON, DATUM, BEVJEGYAZON,
                                 RAKTARAZON2, RENDJEGYAZON FROM KTOROL WHERE COALESCE(HIBAS, 'F') <> 'T') KT
                   WHERE KT.MENNYISEG < 0 AND KT.BEVJEGYAZON IS NULL AND KT.RAKTARAZON2 IS NULL
                     AND KT.RENDJEGYAZON IS NULL AND KT.FIZMODAZON IS NOT NULL
                     AND COALESCE(KT.VASMODAZON, 1) NOT IN (5, 7, 8, 9)) S
           WHERE NAP IS NOT NULL AND O IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5, 6);
COMMIT;

-- Settled receipts, live and archived: their lines, their options and what the payable differs
-- from them (a paid order's deposit taken before is no discount).
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, 3, TETEL, TETELAZON, MEGNEV, 1, FIZMODAZON, 'F',
         ELOJEL, N, M, O
    FROM (SELECT NAP, ALKAZON, TETEL, TETELAZON, MEGNEV, FIZMODAZON, SIGN(O) AS ELOJEL, COUNT(*) AS N,
                 SUM(M) AS M, SUM(O) AS O
            FROM (SELECT CAST(R.FIZDATUM AS DATE) AS NAP, R.ALKFIZ AS ALKAZON, CAST('K' AS CHAR(1)) AS TETEL,
                         KM.KAJAAZON AS TETELAZON, CAST(NULL AS VARCHAR(100)) AS MEGNEV, R.FIZMODAZON,
                         CAST(KM.MENNYISEG AS DOUBLE PRECISION) AS M,
                         CAST(KM.MENNYISEG AS DOUBLE PRECISION) * KM.KAJAAR AS O
                    FROM (SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS FROM RENDJEGY
                          UNION ALL
                          SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS FROM RENDJEGYT) R
                    JOIN KMTORZS KM ON KM.RENDJEGYAZON = R.AZON
                   WHERE R.AZON > 1 AND R.AKTIV = 'F' AND COALESCE(R.HIBAS, 'F') = 'F' AND R.FIZDATUM IS NOT NULL
                  UNION ALL
                  SELECT CAST(R.FIZDATUM AS DATE), R.ALKFIZ, NULL, NULL, O.MEGNEV, R.FIZMODAZON,
                         CAST(O.MENNYISEG AS DOUBLE PRECISION), CAST(O.MENNYISEG AS DOUBLE PRECISION) * O.OSSZEG
                    FROM (SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS FROM RENDJEGY
                          UNION ALL
                          SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS FROM RENDJEGYT) R
                    JOIN KMTORZS KM ON KM.RENDJEGYAZON = R.AZON
                    JOIN KMOTORZS O ON O.KMTORZSAZON = KM.AZON
                   WHERE R.AZON > 1 AND R.AKTIV = 'F' AND COALESCE(R.HIBAS, 'F') = 'F' AND R.FIZDATUM IS NOT NULL
                     AND O.TEMP = 'F'
                  UNION ALL
                  SELECT NAP, ALKAZON, NULL, NULL, 'Kedvezmény, kerekítés', FIZMODAZON, 0, D
                    FROM (SELECT NAP, ALKAZON, FIZMODAZON, IIF(ABS(D0) < 1e14, ROUND(D0, 4), D0) AS D FROM (SELECT CAST(R.FIZDATUM AS DATE) AS NAP, R.ALKFIZ AS ALKAZON, R.FIZMODAZON,
                                 CAST(COALESCE(R.OSSZEG, 0) AS DOUBLE PRECISION)
                                   - COALESCE((SELECT SUM(CAST(KM.MENNYISEG AS DOUBLE PRECISION) * KM.KAJAAR)
                                                 FROM KMTORZS KM WHERE KM.RENDJEGYAZON = R.AZON), 0)
                                   - COALESCE((SELECT SUM(CAST(O.MENNYISEG AS DOUBLE PRECISION) * O.OSSZEG)
                                                 FROM KMTORZS KM JOIN KMOTORZS O ON O.KMTORZSAZON = KM.AZON
                                                WHERE KM.RENDJEGYAZON = R.AZON AND O.TEMP = 'F'), 0)
                                   - COALESCE(R.ELOLEG, 0) AS D0
                            FROM (SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS, OSSZEG, ELOLEG FROM RENDJEGY
                                  UNION ALL
                                  SELECT AZON, FIZMODAZON, FIZDATUM, ALKFIZ, AKTIV, HIBAS, OSSZEG, ELOLEG
                                    FROM RENDJEGYT) R
                           WHERE R.AZON > 1 AND R.AKTIV = 'F' AND COALESCE(R.HIBAS, 'F') = 'F'
                             AND R.FIZDATUM IS NOT NULL) K0) K
                   WHERE D <> 0) S
           WHERE NAP IS NOT NULL AND O IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5, 6, 7);
COMMIT;

-- Course payments.
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, 4, 'T', TANFOLYAMTAGOKAZON, NULL, 1, FIZMODAZON, 'F',
         ELOJEL, N, N, O
    FROM (SELECT CAST(DATUM AS DATE) AS NAP, ALKAZON, TANFOLYAMTAGOKAZON, FIZMODAZON,
                 SIGN(CAST(OSSZEG AS DOUBLE PRECISION)) AS ELOJEL, COUNT(*) AS N,
                 SUM(CAST(OSSZEG AS DOUBLE PRECISION)) AS O
            FROM TANFOLYAMBEFIZETES
           WHERE DATUM IS NOT NULL AND OSSZEG IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5);
COMMIT;

-- The cash ledger. A receipt's own discount lines (kind 1 with a receipt) are bookkeeping only.
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON,
         FIZMODAZON, 'F', ELOJEL, N, N, O
    FROM (SELECT NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, SIGN(O) AS ELOJEL,
                 COUNT(*) AS N, SUM(O) AS O
            FROM (SELECT CAST(T.DATUM AS DATE) AS NAP, T.ALKAZON,
                         CASE T.BEKIFIZMODAZON WHEN 2 THEN 5 WHEN 7 THEN 7 WHEN 5 THEN 8 WHEN 6 THEN 9 ELSE 6 END
                           AS SZAKASZ,
                         IIF(T.BEKIFIZMODAZON = 2, 'O', NULL) AS TETEL,
                         IIF(T.BEKIFIZMODAZON = 2, T.OKTATOKAZON, NULL) AS TETELAZON,
                         CAST(CASE T.BEKIFIZMODAZON
                                WHEN 2 THEN T.EGYEBMEGNEV
                                WHEN 3 THEN 'Tagsági ' || IIF(T.OSSZEG < 0, 'kifizetés', 'befizetés')
                                WHEN 4 THEN IIF(T.OSSZEG < 0, 'Hitel felvétel', 'Hitel visszafizetés')
                                WHEN 8 THEN 'Előleg'
                                WHEN 9 THEN 'Előleg vissza'
                                ELSE COALESCE(T.EGYEBMEGNEV, '') END AS VARCHAR(100)) AS MEGNEV,
                         IIF(T.OSSZEG < 0, NULL, 1) AS VASMODAZON, T.FIZMODAZON,
                         CAST(T.OSSZEG AS DOUBLE PRECISION) AS O
                    FROM TTORZS T
                   WHERE NOT (T.BEKIFIZMODAZON = 1 AND T.RENDJEGYAZON IS NOT NULL)) S
           WHERE NAP IS NOT NULL AND O IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9);
COMMIT;

-- The parts of split sales (counted when the report asks for one payment mode).
INSERT INTO KASSZA_NAPI (AZON, NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ,
                         ELOJEL, DARAB, MENNYISEG, OSSZEG)
  SELECT NEXT VALUE FOR GEN_KASSZA_NAPI_AZON, NAP, ALKAZON, SZAKASZ, NULL, NULL, 'Vegyes fizetés', VASMODAZON,
         FIZMODAZON, 'T', ELOJEL, N, 0, O
    FROM (SELECT NAP, ALKAZON, SZAKASZ, VASMODAZON, FIZMODAZON, SIGN(O) AS ELOJEL, COUNT(*) AS N, SUM(O) AS O
            FROM (SELECT CAST(EF.DATUM AS DATE) AS NAP, EF.ALKAZON,
                         CASE
                           WHEN EF.BTORZSAZON IS NOT NULL THEN IIF(EF.NAPIJEGYES = 'T', 2, 1)
                           WHEN EF.KTORZSAZON IS NOT NULL OR EF.RENDJEGYAZON IS NOT NULL THEN 3
                           WHEN EF.TANFOLYAMBEFIZETESAZON IS NOT NULL THEN 4
                           ELSE 6 END AS SZAKASZ,
                         COALESCE(NULLIF(EF.VASMODAZON, 0), 1) AS VASMODAZON, EF.FIZMODAZON,
                         CAST(EF.OSSZEG AS DOUBLE PRECISION) AS O
                    FROM EFTORZS EF
                   WHERE COALESCE(EF.AKTIV, 'T') = 'T') S
           WHERE NAP IS NOT NULL AND O IS NOT NULL
           GROUP BY 1, 2, 3, 4, 5, 6);
COMMIT;
