-- Saved queries of the demo installation: a group of the query program's reports (the members'
-- list, the passes sold by operator, the entries up to a day, the till report of an operator,
-- a member's entries, a product's movements) and a quick query of the front desk's pass list
-- with its count and total. Every statement reads the period with its dates as days: a day's
-- rows run up to the next midnight.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE CSOP INTEGER;
  DECLARE PROCEDURE UJ (CSOP INTEGER, BELSO CHAR(1), MEGNEV VARCHAR(100), MEGJEGY VARCHAR(100), SZELEKT VARCHAR(2000),
                        SZELEKT2 VARCHAR(2000), FEJLEC VARCHAR(500), IGAZITAS VARCHAR(100), JELZOK VARCHAR(200)) AS
    DECLARE Q INTEGER;
    DECLARE J VARCHAR(202);
  BEGIN
    Q = GEN_ID(GEN_LEKERDEZES_AZON, 1);
    -- A flag is 'T' when the blank-separated list names it.
    J = ' ' || JELZOK || ' ';
    INSERT INTO LEKERDEZES (AZON, LEKERDEZESCSOPAZON, MEGNEV, MEGJEGY, SZELEKT, SZELEKT2, FEJLEC, IGAZITAS,
                            DATUMTOL, DATUMIG, ZOVOZA, TAG, OKTATO, KAJAK, BESZALLITOK, RAKTAR, EGYSEGEK,
                            EGYSEGCSOPOK, KAJACSOPOK, FIZETESMODOK, AKTIV, BELSO, LATHATO, EGYEDIKOD, ALKAZON, DATUM)
      VALUES (:Q, :CSOP, :MEGNEV, :MEGJEGY, :SZELEKT, :SZELEKT2, :FEJLEC, :IGAZITAS,
              IIF(POSITION(' DATUMTOL ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' DATUMIG ' IN :J) > 0, 'T', 'F'),
              IIF(POSITION(' ZOVOZA ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' TAG ' IN :J) > 0, 'T', 'F'),
              IIF(POSITION(' OKTATO ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' KAJAK ' IN :J) > 0, 'T', 'F'),
              IIF(POSITION(' BESZALLITOK ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' RAKTAR ' IN :J) > 0, 'T', 'F'),
              IIF(POSITION(' EGYSEGEK ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' EGYSEGCSOPOK ' IN :J) > 0, 'T', 'F'),
              IIF(POSITION(' KAJACSOPOK ' IN :J) > 0, 'T', 'F'), IIF(POSITION(' FIZETESMODOK ' IN :J) > 0, 'T', 'F'),
              'T', :BELSO, 'T', :Q, 1, CURRENT_TIMESTAMP);
  END
BEGIN
  CSOP = GEN_ID(GEN_LEKERDEZESCSOP_AZON, 1);
  INSERT INTO LEKERDEZESCSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV, EGYEDIKOD, BELSO)
    VALUES (:CSOP, 'Kimutatások', 'vezetői lekérdezések', 1, CURRENT_TIMESTAMP, 'T', :CSOP, 'F');

  -- No parameter at all.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Aktív tagok névsora', 'elérhetőségekkel',
    'select T.NEV, T.EAN, T.MOBIL, T.EMAIL from TAGOK T where T.AKTIV = ''T'' order by T.NEV', NULL,
    'Név,Kártyaszám,Mobil,E-mail', 'B,B,B,B', '');

  -- The operators by name; two titles on three columns, the third keeps its field name.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Bérleteladás kezelőnként', 'darab és bevétel',
    'select A.NEV, count(*) as DARAB, sum(B.BERLETAR) as BEVETEL from BTORZS B join ALK A on A.AZON = B.ALKAZON '
    || 'where B.DATUM >= cast(:Datumtol as date) and B.DATUM < cast(:Datumig as date) + 1 '
    || 'group by A.NEV order by A.NEV', NULL,
    'Kezelő,Darab', 'B,J', 'DATUMTOL DATUMIG');

  -- Only the end of the period.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Belépések naponként', 'a megadott napig',
    'select cast(S.DATUM as date) as NAP, count(*) as BELEPESEK from BSTAT S '
    || 'where S.DATUM < cast(:Datumig as date) + 1 group by 1 order by 1 desc', NULL,
    'Nap,Belépések', 'K,J', 'DATUMIG');

  -- The till report of the chosen operator, through its read-only procedure.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Kasszajelentés kezelőre', 'az 1. munkaállomás szűrőivel',
    'select K.MEGNEV, K.VASARLASIMOD, K.MENNYISEG, K.OSSZEG, K.OSSZESOSSZEG '
    || 'from PROC_KASSZA(cast(:Datumtol as date), cast(:Datumig as date) + 1, 1, :Zovoza) K', NULL,
    'Tétel,Vásárlási mód,Mennyiség,Összeg,Göngyölt összeg', 'B,B,J,J,J', 'DATUMTOL DATUMIG ZOVOZA');

  -- A member's entries.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Tag belépései', NULL,
    'select S.DATUM, S.REGIDOBE, S.REGIDOKI, BE.MEGNEV from BSTAT S '
    || 'left join BERLETEK BE on BE.AZON = S.BERLETEKAZON where S.TAGOKAZON = :Tag order by S.DATUM desc', NULL,
    'Dátum,Be,Ki,Bérlet', 'B,K,K,B', 'TAG');

  -- A product's movements in the period.
  EXECUTE PROCEDURE UJ(:CSOP, 'F', 'Termék forgalma', NULL,
    'select M.DATUM, M.MENNYISEG, M.KAJAAR, A.NEV from KMTORZS M left join ALK A on A.AZON = M.ALKAZON '
    || 'where M.KAJAAZON = :Kaja and M.DATUM >= cast(:Datumtol as date) '
    || 'and M.DATUM < cast(:Datumig as date) + 1 order by M.DATUM', NULL,
    'Dátum,Mennyiség,Egységár,Kezelő', 'B,J,J,B', 'DATUMTOL DATUMIG KAJAK');

  -- The front desk's pass list as a quick query (its group 2), with its count and total.
  EXECUTE PROCEDURE UJ(2, 'T', 'Eladott bérletek', 'főmenü',
    'select B.DATUM, coalesce(T.NEV, B.NAPIJEGYESNEV) as NEV, BE.MEGNEV, B.BERLETAR from BTORZS B '
    || 'left join TAGOK T on T.AZON = B.TAGOKAZON left join BERLETEK BE on BE.AZON = B.BERLETEKAZON '
    || 'where B.DATUM >= cast(:Datumtol as date) and B.DATUM < cast(:Datumig as date) + 1 order by B.DATUM',
    'select count(*), coalesce(sum(B.BERLETAR), 0) from BTORZS B '
    || 'where B.DATUM >= cast(:Datumtol as date) and B.DATUM < cast(:Datumig as date) + 1',
    'Dátum,Név,Bérlet,Ár', 'B,B,B,J', 'DATUMTOL DATUMIG');
END^
SET TERM ; ^
