-- The refusals the procedures and triggers raise, each with the message a person reads.

-- Operator codes reach the database only as Argon2id hash strings made by the
-- programs (crypto_pwhash_str); a plain code is refused before it is stored.
CREATE OR ALTER EXCEPTION E_ALK_JELSZO_NEM_HASH 'A kezelő kódja csak titkosított formában tárolható!';
CREATE OR ALTER EXCEPTION E_ALK_RENDSZER_KEZELO 'A rendszer saját kezelője nem törölhető!';
CREATE OR ALTER EXCEPTION E_NAPOK_HET_NAPJA 'A hét napjai nem törölhetők!';
CREATE OR ALTER EXCEPTION E_ASTAT_MASIK_GEP 'A kezelő műszakját éppen egy másik gép kezdi, próbálja újra!';
CREATE OR ALTER EXCEPTION E_ALK_NEM_LETEZIK 'Nincs ilyen kezelő!';
CREATE OR ALTER EXCEPTION E_EGYSEG_NEM_LETEZIK 'Nincs ilyen egység!';
CREATE OR ALTER EXCEPTION E_TAGOK_VONALKOD_FOGLALT 'Ezzel a vonalkóddal már van tag, másik vonalkód kell!';
CREATE OR ALTER EXCEPTION E_TAGOK_FENNTARTOTT 'A napijegyes és a csoportos vásárló nem törölhető!';
CREATE OR ALTER EXCEPTION E_TAGOKCSOP_NAPIJEGYES 'A napijegyesek csoportja nem törölhető!';
CREATE OR ALTER EXCEPTION E_TAGOK_NEM_LETEZIK 'Nincs ilyen tag!';
CREATE OR ALTER EXCEPTION E_TAGSAGI_FEDEZET 'A tag kártyáján nincs elég összeg!';
CREATE OR ALTER EXCEPTION E_HITELKERET 'A tag hitelkerete nem elég ekkora hitel összeghez!';
CREATE OR ALTER EXCEPTION E_HITELKERET_FELVETEL 'A tag nem vehet igénybe ekkora hitelt, mivel nincs megfelelő hitelkerete!';

-- Refusals of values no caller can mean, shared by the procedures that write money,
-- occasions, stock and entries.
CREATE OR ALTER EXCEPTION E_OSSZEG_HIBAS 'Hibás összeg!';
CREATE OR ALTER EXCEPTION E_MENNYISEG_HIBAS 'Hibás mennyiség!';
CREATE OR ALTER EXCEPTION E_ALKALOM_HIBAS 'Hibás alkalomszám!';
CREATE OR ALTER EXCEPTION E_DATUM_HIBAS 'Hibás dátum!';
CREATE OR ALTER EXCEPTION E_ERVENYESSEG_HIBAS 'Az érvényesség kezdete nem lehet későbbi a lejáratnál!';
CREATE OR ALTER EXCEPTION E_BERLETEK_NEM_LETEZIK 'Nincs ilyen bérlettípus!';
CREATE OR ALTER EXCEPTION E_BTORZS_NEM_LETEZIK 'Nincs ilyen eladott bérlet!';
CREATE OR ALTER EXCEPTION E_FIZMOD_NEM_LETEZIK 'Nincs ilyen fizetési mód!';
CREATE OR ALTER EXCEPTION E_BTORZS_MASIK_TAGE 'Ez a bérlet egy másik tagé, ezzel a tag nem léphet be!';
CREATE OR ALTER EXCEPTION E_NAPIJEGY_SORSZAM_FOGLALT 'Ez a napijegy sorszám már foglalt, új sorszámot kell kérni!';
CREATE OR ALTER EXCEPTION E_BERLETEK_KOD_FOGLALT 'Ez a napijegy kód már egy másik típusé!';
CREATE OR ALTER EXCEPTION E_FUGGOBERLET_ONMAGA 'Egy bérlettípus nem függhet önmagától!';
CREATE OR ALTER EXCEPTION E_BERLETEK_HASZNALATBAN 'A bérlettípust nem lehet törölni, mert már eladták vagy beléptek vele!';
CREATE OR ALTER EXCEPTION E_BERLETCSOP_FOCSOPORT 'Főcsoportot nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_KUPON_NEM_LETEZIK 'Nem létezik ilyen sorszámú kupon!';
CREATE OR ALTER EXCEPTION E_KUPON_FELHASZNALT 'Ezt a kupont már felhasználták!';
CREATE OR ALTER EXCEPTION E_KUPON_NEM_TOROLHETO 'Ezt a kupont már felhasználták, ezért nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_KUPON_NINCS_ELADAS 'A kupon csak egy eladáshoz váltható be!';
CREATE OR ALTER EXCEPTION E_BTORZS_NINCS_ALKALOM 'A bérleten 0 alkalom van!';
-- A pass sold on a day whose till is closed is restored into today's till, which must be open.
CREATE OR ALTER EXCEPTION E_BTOROL_KASSZA_ZARVA
  'A bérlet eladójának mai kasszája már zárva van, ezért a törölt bérlet nem helyezhető vissza!';
-- A pass deleted as sold in error before its product and credit lines were kept lost them.
CREATE OR ALTER EXCEPTION E_BTOROL_REGI_TORLES
  'Ezt a bérletet a program egy korábbi változata törölte, és a vele eladott termékeket, hitelt nem őrizte meg, ezért a bérlet nem helyezhető vissza!';
CREATE OR ALTER EXCEPTION E_RESZLET_HIBAS 'Hibás részletszám: több részletet nem lehet kifizetni, mint amennyi hátravan!';
CREATE OR ALTER EXCEPTION E_SZAMLA_SORSZAM_FOGLALT 'Egy másik pénztár éppen számlát készít, kérem próbálja újra!';
CREATE OR ALTER EXCEPTION E_SZAMLA_NINCS_TETEL 'Nem adott meg számlatételt,vevő nevet,vevő címet!';
CREATE OR ALTER EXCEPTION E_SZAMLA_STORNOZOTT 'Stornózott számlát nem lehet újra stornózni!';
CREATE OR ALTER EXCEPTION E_SZAMLA_SZAM_TUL_NAGY 'A megadott szám túl nagy! A számnak 1 milliárdnál kisebbnek kell lennie!';
CREATE OR ALTER EXCEPTION E_SZAMLACIKK_NEM_LETEZIK 'Nincs ilyen számlacikk!';
CREATE OR ALTER EXCEPTION E_EGYSEG_HASZNALATBAN 'Az egységet nem lehet törölni, mert már használták!';
CREATE OR ALTER EXCEPTION E_KASSZA_TUL_NAGY 'A kasszajelentés összege túl nagy, az időszakban hibás tétel van!';
CREATE OR ALTER EXCEPTION E_TTORZS_FAJTA_HIBAS 'Nincs ilyen be- vagy kifizetés fajta!';
CREATE OR ALTER EXCEPTION E_EFTORZS_NINCS_ELADAS 'A vegyes fizetés egy része csak egy meglévő eladáshoz tartozhat!';
CREATE OR ALTER EXCEPTION E_SZAMLATIPUS_HIBAS 'Nincs ilyen számlatípus!';
CREATE OR ALTER EXCEPTION E_KAJA_NINCS 'Nincs ilyen termék!';
CREATE OR ALTER EXCEPTION E_RAKTAR_NEM_LETEZIK 'Nincs ilyen raktár!';
CREATE OR ALTER EXCEPTION E_RAKTARKESZLET_MASIK_GEP
  'A termék készletsorát ebben a raktárban éppen egy másik gép hozza létre, próbálja újra!';
CREATE OR ALTER EXCEPTION E_RECEPT_ONMAGA 'Önmagát a terméket saját receptúrájába nem lehet felvenni!';
CREATE OR ALTER EXCEPTION E_RECEPT_KORKOROS 'Ez a termék már szerepel ebben a receptúrában vagy körkörös hivatkozást okoz!';
CREATE OR ALTER EXCEPTION E_KTORZS_JEGYES 'Bevételezett, kivételezett terméket és hiányt csak jeggyel együtt lehet törölni!';
CREATE OR ALTER EXCEPTION E_KTORZS_RENDEZETT 'Ezt a hiteltartozást már kiegyenlítették, ezért nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_BESZALLITO_JEGYES 'A szállítót nem lehet törölni, mert bevételezési jegy tartozik hozzá!';

-- A supplier that products name stays, like one that goods vouchers name: the
-- products would lose their supplier. The refusal says which.
CREATE OR ALTER EXCEPTION E_BESZALLITO_TERMEKES 'A szállítót nem lehet törölni, mert termék tartozik hozzá!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_RENDEZVE 'Nincs rendezésre váró tétel mert valaki már kiszámlázta!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_RENDEZES_FOLYIK 'Ezeket a tételeket egy másik gépen éppen most rendezik, próbálja újra később!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_NINCS 'Nincs ilyen sorszámú rendelés vagy számla!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_LEZARVA 'Ez a rendelés már le van zárva vagy törölve, nem lehet tételt hozzáadni!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_GYARTASBAN 'Ezt a rendelést már gyártják, ezért nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_KMTORZS_KIFIZETETT 'Kifizetett tételt nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_RENDJEGY_KIFIZETVE 'Ez a blokk már ki van fizetve, nem lehet tételt hozzáadni!';
CREATE OR ALTER EXCEPTION E_GYARTAS_ATVETTEK 'Ezt a terméket már átvették!';
CREATE OR ALTER EXCEPTION E_GYARTAS_NINCS_SZALLITON 'Ez a termék még nincs szállítón!';
CREATE OR ALTER EXCEPTION E_GYARTAS_SZALLITON 'Ez a termék már szállítón van ezért nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_GYARTAS_NINCS_LEGYARTVA 'Ez a termék még nincs legyártva!';
CREATE OR ALTER EXCEPTION E_RENDEZES_MOD_HIBAS 'Nincs ilyen rendezési mód!';
CREATE OR ALTER EXCEPTION E_FOGLALAS_MASIK_GEP 'Erre az órára egy másik gép éppen most foglal, próbálja újra!';
CREATE OR ALTER EXCEPTION E_FOGLALAS_BELEPVE 'Ez a tag már be van léptetve!';
CREATE OR ALTER EXCEPTION E_TANFOLYAM_NINCS 'Nincs ilyen tanfolyam!';
CREATE OR ALTER EXCEPTION E_TANFOLYAM_HASZNALATBAN 'A tanfolyamot nem lehet törölni, mert már fizettek rá vagy beléptek!';
CREATE OR ALTER EXCEPTION E_TANFOLYAM_NEM_TOLHATO 'Ez a tanfolyam nem tolható, mert már történt valamelyik időpontjára belépés !';
CREATE OR ALTER EXCEPTION E_TANFOLYAM_MASIK_GEP 'Ezen a tanfolyamon egy másik gép éppen most dolgozik, próbálja újra!';
CREATE OR ALTER EXCEPTION E_TANFOLYAMIDOPONT_BELEPES 'Erre az időpontra már beléptek, ezért nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_TANFOLYAMCSOP_HASZNALATBAN 'A csoportot nem lehet törölni, mert tanfolyam tartozik hozzá!';
CREATE OR ALTER EXCEPTION E_TANFOLYAMTAG_MAR 'Ezt a tagot már regisztráltuk erre a tanfolyamra !';
CREATE OR ALTER EXCEPTION E_TANFOLYAMTAG_BEFIZETETT 'A jelentkezőt nem lehet törölni, mert már fizetett!';
CREATE OR ALTER EXCEPTION E_TANFOLYAMTAG_MASIK_GEP 'Ennél a jelentkezőnél egy másik gép éppen most rögzít, próbálja újra!';
CREATE OR ALTER EXCEPTION E_BERTABLA_HASZNALATBAN 'A bértáblát nem lehet törölni, mert oktatóhoz van rendelve!';
CREATE OR ALTER EXCEPTION E_OKTATOKKIFIZ_KIFIZETVE 'Kifizetett tételt nem lehet törölni!';
CREATE OR ALTER EXCEPTION E_OKTATOKKIFIZ_MAR 'Ez az óra már a rendezésre váró tételek között van!';
CREATE OR ALTER EXCEPTION E_OKTATOKKIFIZ_MASIK_GEP 'Ennek az oktatónak a bérét egy másik gép éppen most rendezi, próbálja újra!';
CREATE OR ALTER EXCEPTION E_EVEK_EVSZAM 'Az év négy számjegyből álljon (például 2025)!';
CREATE OR ALTER EXCEPTION E_EVEK_NEM_LETEZIK 'Nincs ilyen pénzügyi év!';
CREATE OR ALTER EXCEPTION E_EVESNAPTAR_NAP 'Nem létező naptári nap!';
CREATE OR ALTER EXCEPTION E_ALKCSOP_NEM_LETEZIK 'Nincs ilyen kezelőcsoport!';
CREATE OR ALTER EXCEPTION E_ALKBEOSZTAS_KINEK 'Meg kell adni a csoportot vagy a dolgozót!';
CREATE OR ALTER EXCEPTION E_ALKBEOSZTAS_MUNKAIDO 'A munkaidő kezdete és vége nincs megadva!';
CREATE OR ALTER EXCEPTION E_ALKCSOPJOGMENT_NEV 'A mentés nevét meg kell adni!';
CREATE OR ALTER EXCEPTION E_ALKCSOPJOGMENT_NINCS 'Nincs ilyen nevű jog mentés!';
CREATE OR ALTER EXCEPTION E_ALKBER_NINCS 'Ehhez a hónaphoz nincs bérsor!';
CREATE OR ALTER EXCEPTION E_ALKBER_KIADVA 'Ennek a hónapnak a bére már ki van adva, nem könyvelhető rá tétel!';
CREATE OR ALTER EXCEPTION E_ALKKIBELEPES_BELEPES 'A belépés dátumát meg kell adni!';
CREATE OR ALTER EXCEPTION E_ALKKIBELEPES_SORREND 'A kilépés dátuma nem lehet korábbi a belépés dátumánál!';
CREATE OR ALTER EXCEPTION E_ALKLISTA_HASZNALATBAN 'A tétel használatban van, ezért nem törölhető!';
CREATE OR ALTER EXCEPTION E_ALKSZABADNAP_SAV 'A szabadság sáv: a kortól és a korig nem negatív egész, a korig nem kisebb a kortólnál, a szabadnap nem negatív!';
CREATE OR ALTER EXCEPTION E_ALKMNYP_NINCS_SOR 'A "nincs magánnyugdíjpénztár" sor nem törölhető!';
CREATE OR ALTER EXCEPTION E_BERLETHEZKAJA_VEGYES
  'A vegyes fizetés részei nem fedezik a bérlet és a hozzá járó termékek árát!';

COMMIT;
