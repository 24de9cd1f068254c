-- The club's café as a shop unit ("Büfé", short name BU) that orders cakes and sandwiches from
-- the production desk: the unit and its three warehouses, a unit group of both units, two
-- production posts and groups, raw materials from a supplier brought in on one goods voucher,
-- two products with their recipes, a customer's pre-order and the café's business order.
-- Written through the procedures the programs call, as the windows would write them.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE BUFE INTEGER;
  DECLARE CSOP INTEGER;
BEGIN
  EXECUTE PROCEDURE PROC_EGYSEG_BESZURAS('Büfé', 'BU', 'a klub kávézója', 'T', NULL, NULL, NULL, NULL, 1)
    RETURNING_VALUES :BUFE;
  -- The unit editor's fields, kept in place: the seller and the address a delivery note prints.
  UPDATE EGYSEG SET ELADOAZON = 1, IRANYITO = '1011', VAROS = 'Budapest', CIM = 'Iskola utca 5.',
                    TELJESCIM = '1011 Budapest Iskola utca 5.', TEL = '(1)555-0101'
   WHERE AZON = :BUFE;
  UPDATE EGYSEG SET IRANYITO = '1011', VAROS = 'Budapest', CIM = 'Iskola utca 5.',
                    TELJESCIM = '1011 Budapest Iskola utca 5.', TEL = '(1)555-0100'
   WHERE AZON = 1;
  EXECUTE PROCEDURE PROC_EGYSEGCSOP_BESZURAS('Budapest', 'BP', 'a klub egységei', 1) RETURNING_VALUES :CSOP;
  EXECUTE PROCEDURE PROC_EGYSEGCSOPTAGSAG_BESZURAS(1, 1, :CSOP);
  EXECUTE PROCEDURE PROC_EGYSEGCSOPTAGSAG_BESZURAS(1, :BUFE, :CSOP);
END^
SET TERM ; ^

-- Production: the pastry and the kitchen post, the cake and the sandwich group with their
-- recipe notes; raw materials from "Friss Alapanyag Kft." on one goods voucher into the main
-- warehouse; a chocolate cake and a ham sandwich made from them, each with its recipe.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE CUKRASZAT INTEGER;
  DECLARE KONYHA INTEGER;
  DECLARE TORTAK INTEGER;
  DECLARE SZENDVICSEK INTEGER;
  DECLARE SUTEMENY INTEGER;
  DECLARE SZALLITO INTEGER;
  DECLARE LISZT INTEGER;
  DECLARE CUKOR INTEGER;
  DECLARE TOJAS INTEGER;
  DECLARE KAKAO INTEGER;
  DECLARE ZSEMLE INTEGER;
  DECLARE SONKA INTEGER;
  DECLARE TORTA INTEGER;
  DECLARE SZENDVICS INTEGER;
  DECLARE ANYAG INTEGER;
  DECLARE MENNYI NUMERIC(18,4);
  DECLARE AR NUMERIC(18,4);
  DECLARE OSSZAR NUMERIC(18,4);
  DECLARE BEVITT CHAR(1);
  DECLARE JEGY INTEGER;
BEGIN
  EXECUTE PROCEDURE PROC_KAJAGYPOSZT_BESZURAS('Cukrászat', 'torták, sütemények', 1) RETURNING_VALUES :CUKRASZAT;
  EXECUTE PROCEDURE PROC_KAJAGYPOSZT_BESZURAS('Konyha', 'szendvicsek', 1) RETURNING_VALUES :KONYHA;
  EXECUTE PROCEDURE PROC_KAJAGYCSOP_BESZURAS('Torták', 'egész torták és szeletek', 1) RETURNING_VALUES :TORTAK;
  EXECUTE PROCEDURE PROC_KAJAGYCSOP_BESZURAS('Szendvicsek', 'hidegkonyha', 1) RETURNING_VALUES :SZENDVICSEK;
  UPDATE KAJAGYCSOP SET RECEPT = 'A tortalapot előző nap kell megsütni; a krémet gyártás napján.'
   WHERE AZON = :TORTAK;
  UPDATE KAJAGYCSOP SET RECEPT = 'A zsemlét reggel kell szeletelni; a szendvics hűtve 1 napig áll el.'
   WHERE AZON = :SZENDVICSEK;

  EXECUTE PROCEDURE PROC_KAJACSOP_BESZURAS(1, 'rendelhető', 'Sütemények és szendvicsek');
  SELECT MAX(AZON) FROM KAJACSOP INTO :SUTEMENY;

  EXECUTE PROCEDURE PROC_BESZALLITO_BESZURAS('Friss Alapanyag Kft.', '1095 Budapest, Piac tér 2.', '(1)555-2000',
    '(30)555-2001', NULL, 'rendeles@frissalapanyag.example', NULL, 'Horváth Judit', '23456789-2-43', 'Demó Bank',
    '11700000-30000000', 'hetente kétszer szállít', 1) RETURNING_VALUES :SZALLITO;
  EXECUTE PROCEDURE PROC_BESZALLITO_BESZURAS('Italnagyker Kft.', '2040 Budaörs, Ipari út 8.', '(23)555-300', NULL,
    NULL, 'iroda@italnagyker.example', NULL, 'Kelemen Ákos', '34567890-2-13', NULL, NULL, NULL, 1)
    RETURNING_VALUES :ANYAG;

  -- Raw materials: counted in their unit (kg or piece), taken in on vouchers, used in recipes.
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Liszt', '5990000001010', 2, 1, NULL, NULL, NULL, 3, 1, 3, 1, 0, 320,
    1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'T', 1, 1, 1) RETURNING_VALUES :LISZT;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Cukor', '5990000001027', 2, 1, NULL, NULL, NULL, 3, 1, 3, 1, 0, 450,
    1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'T', 1, 1, 1) RETURNING_VALUES :CUKOR;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Tojás', '5990000001034', 2, 1, NULL, NULL, NULL, 1, 1, 1, 1, 0, 70,
    1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'F', 1, 1, 1) RETURNING_VALUES :TOJAS;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Kakaópor', '5990000001041', 2, 1, NULL, NULL, NULL, 3, 1, 3, 1, 0,
    2800, 1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'T', 1, 1, 1) RETURNING_VALUES :KAKAO;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Zsemle', '5990000001058', 2, 1, NULL, NULL, NULL, 1, 1, 1, 1, 0, 60,
    1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'F', 1, 1, 1) RETURNING_VALUES :ZSEMLE;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Sonka', '5990000001065', 2, 1, NULL, NULL, NULL, 3, 1, 3, 1, 0, 3600,
    1, :SZALLITO, 1, 'T', 'T', 'F', 'F', 'T', 'T', 'F', 'F', 'F', 'T', 1, 1, 1) RETURNING_VALUES :SONKA;
  FOR SELECT KAJAAZON, BESZERAR FROM RAKTARKESZLET
       WHERE RAKTARAZON = 1 AND KAJAAZON IN (:LISZT, :CUKOR, :TOJAS, :KAKAO, :ZSEMLE, :SONKA)
    INTO :ANYAG, :AR DO
    EXECUTE PROCEDURE PROC_KAJABESZALLITO_BESZURAS(:ANYAG, :AR, 1, :SZALLITO, 1);

  -- The goods receipt: the lines wait on the main warehouse, then one voucher posts them all.
  FOR SELECT AZON, DECODE(AZON, :LISZT, 10, :CUKOR, 8, :TOJAS, 60, :KAKAO, 2, :ZSEMLE, 40, 3)
        FROM KAJA WHERE AZON IN (:LISZT, :CUKOR, :TOJAS, :KAKAO, :ZSEMLE, :SONKA)
    INTO :ANYAG, :MENNYI DO
    UPDATE RAKTARKESZLET SET BESZERMENNY = :MENNYI, BESZERAR = BESZERAR, BESZERALKAZON = 1, AKTIV = 'T'
     WHERE RAKTARAZON = 1 AND KAJAAZON = :ANYAG;
  SELECT SUM(BESZERMENNY * BESZERAR) FROM RAKTARKESZLET WHERE RAKTARAZON = 1 AND BESZERMENNY > 0 INTO :OSSZAR;
  EXECUTE PROCEDURE PROC_KTORZS_BEVETELEZES('FA-0815', :SZALLITO, 1, 2, 'heti alapanyag', 'F', CURRENT_DATE - 2,
    CURRENT_DATE - 2, CURRENT_DATE + 6, 1, 2, 1, :OSSZAR, 1) RETURNING_VALUES :OSSZAR, :BEVITT, :JEGY;

  -- The products the shop orders: made at their post, in their group, from their recipe.
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Csokoládétorta', '5990000002017', 2, :SUTEMENY, '12 szeletes', NULL,
    NULL, 1, 1, 1, 1, 9000, 0, 1, 1, 1, 'F', 'F', 'F', 'T', 'T', 'F', 'T', 'T', 'F', 'F', :TORTAK, :CUKRASZAT, 1)
    RETURNING_VALUES :TORTA;
  EXECUTE PROCEDURE PROC_KAJA_BESZURAS(NULL, 'Sonkás szendvics', '5990000002024', 2, :SUTEMENY, NULL, NULL, NULL, 1,
    1, 1, 1, 890, 0, 1, 1, 1, 'F', 'F', 'F', 'T', 'T', 'F', 'T', 'T', 'F', 'F', :SZENDVICSEK, :KONYHA, 1)
    RETURNING_VALUES :SZENDVICS;
  -- "Rendelésnél", as the product editor stores the box when it is ticked.
  UPDATE KAJA SET RENDELESNEL = 'T' WHERE AZON IN (:TORTA, :SZENDVICS);

  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:TORTA, 0.4, 3, 320, :LISZT, 'T', NULL, 1, 'F', 1);
  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:TORTA, 0.3, 3, 450, :CUKOR, 'T', NULL, 2, 'F', 1);
  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:TORTA, 6, 1, 70, :TOJAS, 'T', NULL, 3, 'F', 1);
  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:TORTA, 0.1, 3, 2800, :KAKAO, 'T', NULL, 4, 'F', 1);
  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:SZENDVICS, 1, 1, 60, :ZSEMLE, 'T', NULL, 1, 'T', 1);
  EXECUTE PROCEDURE PROC_KAJATURMIX_BESZURAS(:SZENDVICS, 0.05, 3, 3600, :SONKA, 'T', NULL, 2, 'T', 1);
END^
SET TERM ; ^

-- Two orders: Kiss Eszter's birthday cake for the day after tomorrow, taken at the centre's
-- desk, and the café's business order for tomorrow morning, entered at the café's own desk.
-- Lines are typed first (they wait on order 1 under the desk's unit), then the order takes
-- them, as the pre-order entry writes them: so the café's lines are the café's, and its
-- delivery note lists them.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE BUFE INTEGER;
  DECLARE TORTA INTEGER;
  DECLARE SZENDVICS INTEGER;
  DECLARE SOR INTEGER;
  DECLARE RENDELES INTEGER;
  DECLARE HATARIDO TIMESTAMP;
BEGIN
  SELECT AZON FROM EGYSEG WHERE MEGNEV = 'Büfé' INTO :BUFE;
  SELECT AZON FROM KAJA WHERE MEGNEV = 'Csokoládétorta' INTO :TORTA;
  SELECT AZON FROM KAJA WHERE MEGNEV = 'Sonkás szendvics' INTO :SZENDVICS;

  EXECUTE PROCEDURE PROC_KMTORZS_BESZURAS(1, 0, NULL, 1, 9000, :TORTA, 1, 0, 'T', 1) RETURNING_VALUES :SOR;
  HATARIDO = DATEADD(15 HOUR TO CAST(CURRENT_DATE + 2 AS TIMESTAMP));
  EXECUTE PROCEDURE PROC_RENDJEGY_BESZURAS('T', 1, 1, NULL, 'Virág utca 3.', NULL, 1, 2, 0, NULL, NULL,
    'Boldog születésnapot!', NULL, NULL, NULL, 1, 1, NULL, NULL, :HATARIDO, NULL, NULL, '1012', 1, 0, NULL, NULL,
    '0%', NULL, 'születésnapi torta', 1, NULL, 'Kiss Eszter', 'T', 0, 'T', 'RSZ', 'F', NULL, '(30)222-22-22',
    '1012 Budapest Virág utca 3.', 'F', 'Budapest') RETURNING_VALUES :RENDELES;

  EXECUTE PROCEDURE PROC_KMTORZS_BESZURAS(1, 0, NULL, :BUFE, 9000, :TORTA, 2, 0, 'T', 1) RETURNING_VALUES :SOR;
  EXECUTE PROCEDURE PROC_KMTORZS_BESZURAS(1, 0, NULL, :BUFE, 890, :SZENDVICS, 12, 0, 'T', 1) RETURNING_VALUES :SOR;
  HATARIDO = DATEADD(10 HOUR TO CAST(CURRENT_DATE + 1 AS TIMESTAMP));
  EXECUTE PROCEDURE PROC_RENDJEGY_BESZURAS('T', 1, 1, NULL, 'Iskola utca 5.', NULL, :BUFE, 2, 0, NULL, NULL, NULL,
    NULL, NULL, NULL, 1, 1, NULL, NULL, :HATARIDO, NULL, NULL, '1011', NULL, 0, NULL, NULL, '0%', NULL, NULL, :BUFE,
    NULL, 'Üzlet Büfé ' || DECODE(EXTRACT(WEEKDAY FROM :HATARIDO), 0, 'Vasárnap', 1, 'Hétfő', 2, 'Kedd',
    3, 'Szerda', 4, 'Csütörtök', 5, 'Péntek', 'Szombat') || ' 10:00', 'T', 0, 'T', 'RSZ', 'F', NULL,
    '(1)555-0101', '1011 Budapest Iskola utca 5.', 'T', 'Budapest') RETURNING_VALUES :RENDELES;
END^
SET TERM ; ^
