// The product and stock procedures as their callers declare them, and the
// catalogue procedures: products, barcodes, nutrients, options, suppliers,
// warehouses, measuring devices and cabinets.
#include "tests/database/ProcsProductValues.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>

using productvalues::amount;
using productvalues::fixed;
using testsupport::ProcParam;
using testsupport::Row;
using testsupport::Rows;

namespace {

// ---------------------------------------------------------------------------
// Names, order and types of every input and output ("varchar" alone: any length).

struct ContractCase : NamedCase {
    // Name of the stored procedure in plain Latin-1 text. The test uses it both for the existence
    // check and for reading the declared parameters.
    const char* procedure;
    // Entries have the form "NAME type", separated by a comma and a space, in declaration order.
    // Where a list runs over several adjacent literals the compiler joins them, so the space at a
    // break belongs to the text and must stay, or a name and its type would run together.
    const char* inputs;
    // Same format as the inputs. An empty string means the procedure must have no parameter on
    // that side.
    const char* outputs;
};

// WithParamInterface is mixed in beside the database fixture, because TestWithParam would bring in
// a second testing::Test base. It supplies GetParam() to the test body.
class ProductProcedureContractTest : public ProcedureTest, public ::testing::WithParamInterface<ContractCase> {};

// Splits on comma plus space, not on the comma alone, so "AR numeric(18,4), STATUS integer" gives
// two entries and the precision stays whole. Skipping empty parts turns "" into an empty list
// instead of a list holding one empty string, which would fail the size check for procedures
// without parameters.
QStringList expected(const char* list) {
    return QString::fromLatin1(list).split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

// Compares position by position, so a swapped pair of parameters fails even when both names and
// types are right. The fatal assertion leaves only this helper, not the calling test.
void expectParams(const QStringList& want, const QStringList& got) {
    // The sizes must match before the loop, which indexes the actual list with the expected list's
    // range. The message prints the actual parameters, so a missing or added one can be spotted.
    ASSERT_EQ(got.size(), want.size()) << got.join(", ").toStdString();
    for (int i = 0; i < want.size(); ++i) {
        // An entry without a length accepts any length but still fixes the name and the type.
        // "MEGJEGY varchar" becomes the prefix "MEGJEGY varchar(", which matches "MEGJEGY
        // varchar(100)" but not "MEGJEGY integer". An entry such as "TEL varchar(15)" ends in a
        // bracket, so it takes the exact comparison.
        if (want[i].endsWith(QStringLiteral(" varchar")))
            EXPECT_TRUE(got[i].startsWith(want[i] + '(')) << got[i].toStdString();
        else
            EXPECT_EQ(got[i].toStdString(), want[i].toStdString());
    }
}

// Runs once for each ContractCase. It reads the parameters from the database itself, so a change
// to a procedure's signature shows up here before a caller binds a wrong name or type.
TEST_P(ProductProcedureContractTest, TakesAndGivesWhatTheCallersUse) {
    // A missing procedure stops the case here, with a clearer failure than a parameter list of the
    // wrong size.
    ASSERT_TRUE(harness().procedureExists(QString::fromLatin1(GetParam().procedure)));
    QStringList in, out;
    // One pass sorts the parameters into two lists and keeps the order within each. How inputs and
    // outputs are interleaved in the source list therefore has no influence on the result.
    for (const ProcParam& p : harness().parameters(QString::fromLatin1(GetParam().procedure)))
        (p.output ? out : in) << p.name + ' ' + p.type;
    // A mismatch in the inputs does not end the test, so the outputs are still compared and one
    // run reports both sides.
    expectParams(expected(GetParam().inputs), in);
    expectParams(expected(GetParam().outputs), out);
}

// The inner braces of each case initialise the NamedCase base, and the three strings after them
// fill the procedure, inputs and outputs fields in that order. CaseName() generates the test
// names, which must be unique within the suite, so a new case needs its own label. When a
// signature changes on purpose, its entry here has to change with it.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ProductProcedureContractTest,
    ::testing::Values(
        ContractCase{{"BeszallitoBeszuras"},
                     "PROC_BESZALLITO_BESZURAS",
                     "MEGNEV varchar(40), CIM varchar(40), TEL varchar(15), MOBIL varchar(15), FAX varchar(15), EMAIL "
                     "varchar(40), WEB varchar(40), KAPCSOLATTARTO varchar(40), ADOSZAM varchar(20), BANKNEV "
                     "varchar(40), BANKSZAMLASZAM varchar(26), MEGJEGY varchar(100), ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"BeszallitoTorles"}, "PROC_BESZALLITO_TORLES", "MELYIK integer", ""},
        ContractCase{{"KajabeszallitoBeszuras"},
                     "PROC_KAJABESZALLITO_BESZURAS",
                     "KAJAAZON integer, BESZERAR numeric(18,4), BESZERMENNY numeric(18,4), BESZALLITOAZON integer, "
                     "ALKAZON integer",
                     ""},
        ContractCase{{"KajabeszallitoTorles"}, "PROC_KAJABESZALLITO_TORLES", "MELYIK integer", ""},
        ContractCase{
            {"KajacsopBeszuras"}, "PROC_KAJACSOP_BESZURAS", "ALKAZON integer, MEGJEGY varchar, MEGNEV varchar", ""},
        ContractCase{{"KajadobozBontas"},
                     "PROC_KAJADOBOZ_BONTAS",
                     "ALKAZON integer, KAJAAZON integer, MENNYISEG numeric(18,4), RAKTARAZON integer",
                     ""},
        ContractCase{{"KajaeanokBeszuras"},
                     "PROC_KAJAEANOK_BESZURAS",
                     "EAN varchar(14), KAJAAZON integer, MEGNEV varchar(100), MEGJEGY varchar(100), MENNYISEG "
                     "numeric(18,4), AR numeric(18,4), ALKAZON integer",
                     ""},
        ContractCase{{"KajaeanokTorles"}, "PROC_KAJAEANOK_TORLES", "MELYIK integer", ""},
        ContractCase{
            {"KajagyartoBeszuras"}, "PROC_KAJAGYARTO_BESZURAS", "ALKAZON integer, MEGJEGY varchar, MEGNEV varchar", ""},
        ContractCase{{"KajamixtempBeszuras"},
                     "PROC_KAJAMIXTEMP_BESZURAS",
                     "MENNYISEG numeric(18,4), RAKTARAZON integer, KAJAAZON integer, ALKAZON integer",
                     ""},
        ContractCase{{"KajamixtempTorles"}, "PROC_KAJAMIXTEMP_TORLES", "MELYIK integer", ""},
        ContractCase{{"KajararafizetBeszuras"},
                     "PROC_KAJARARAFIZET_BESZURAS",
                     "MEGNEV varchar(100), KAJAAZON integer, MENNYISEG numeric(18,4), OSSZEG numeric(18,4), FIZMODAZON "
                     "integer, KAJAAZON2 integer, ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"KajararafizetBetoltes"},
                     "PROC_KAJARARAFIZET_BETOLTES",
                     "MELYIK integer, KAJAAZONBOL integer, KAJAAZONRA integer, ALKAZON integer",
                     ""},
        ContractCase{{"KajararafizetFrissites"}, "PROC_KAJARARAFIZET_FRISSITES", "RAKTARAZON integer", ""},
        ContractCase{{"KajararafizetLekerdez"},
                     "PROC_KAJARARAFIZET_LEKERDEZ",
                     "KAJAAZONOSITO integer",
                     "AZON integer, MEGNEV varchar(100), KAJAAZON integer, MENNYISEG numeric(18,4), OSSZEG "
                     "numeric(18,4), FIZMODAZON integer, KAJAAZON2 integer"},
        ContractCase{{"KajararafizetTorles"}, "PROC_KAJARARAFIZET_TORLES", "MELYIK integer", ""},
        ContractCase{{"KajatapanyagBeszuras"},
                     "PROC_KAJATAPANYAG_BESZURAS",
                     "ALKAZON integer, KAJAAZON integer, MEGJEGY varchar, MEGNEV varchar, MENNYISEG numeric(18,4), "
                     "MERTEKEAZON integer, TAPANYAGAZON integer, VANBENNE char(1)",
                     ""},
        ContractCase{{"KajatapanyagModosit"},
                     "PROC_KAJATAPANYAG_MODOSIT",
                     "KAJAAZON integer, MENNYISEG numeric(18,4), TAPANYAGAZON integer, VANBENNE char(1)",
                     ""},
        ContractCase{{"KajatapanyagTorlesMind"}, "PROC_KAJATAPANYAG_TORLES_MIND", "KAJAAZON integer", ""},
        ContractCase{
            {"KajaturmixBeszuras"},
            "PROC_KAJATURMIX_BESZURAS",
            "KAJAAZON integer, MENNYISEG2 numeric(18,4), MERTEKEAZON2 integer, AR2 numeric(18,4), OSSZETEVOAZON "
            "integer, GYARTASNAL char(1), MEROESZKOZAZON integer, SORSZAM integer, GYARTAS1DB char(1), ALKAZON integer",
            ""},
        ContractCase{
            {"KajaturmixLekerdez"},
            "PROC_KAJATURMIX_LEKERDEZ",
            "KAJAAZON integer, RAKTARAZON integer, SZINT integer, GYARTASNAL char(1), GYARTMENNY numeric(18,4)",
            "MEGNEV varchar(100), MER varchar(4), ESULY numeric(18,3), MENNYS numeric(18,3), OSULY numeric(18,3), "
            "BESZERAR bigint, OSSZAR bigint, GYARTAS char(1), ALAPA char(1), KILOSAR bigint, DARABAR bigint, DARABSULY "
            "numeric(18,3), KAJATURMIXAZON integer, MEROM numeric(18,1), MERO varchar(30), HMERTEK varchar(30), "
            "OSSZETEVOAZON integer, SORSZAM integer, KILOS char(1), GYARTAS1DB char(1), ENERGIA numeric(18,3), FEHERJE "
            "numeric(18,3), ZSIR numeric(18,3), SZENHIDRAT numeric(18,3), SZAZGENERGIA numeric(18,3), SZAZGFEHERJE "
            "numeric(18,3), SZAZGZSIR numeric(18,3), SZAZGSZENHIDRAT numeric(18,3), EDESITOSZER char(1), GLUTEN "
            "char(1), TOJAS char(1), CUKOR char(1), TEJ char(1), FOLDIMOGYORO char(1), DIO char(1), MUSTAR char(1), "
            "SZEZAM char(1), SZULFITOK char(1), SZOJA char(1)"},
        ContractCase{{"KajaturmixModositas"},
                     "PROC_KAJATURMIX_MODOSITAS",
                     "MELYIK integer, KAJATURMIXAZON integer, MENNYISEG numeric(18,4), GYARTAS char(1), MEROESZKOZAZON "
                     "integer, SORSZAM integer, GYARTAS1DB char(1)",
                     "MENNYISEG2 numeric(18,4)"},
        ContractCase{{"KajaturmixTorles"}, "PROC_KAJATURMIX_TORLES", "MELYIK integer", ""},
        ContractCase{{"KajaBeszuras"},
                     "PROC_KAJA_BESZURAS",
                     "AZON integer, MEGNEV varchar(100), EAN varchar(14), AFAKULCSAZON integer, KAJACSOPAZON integer, "
                     "MEGJEGY varchar(100), MAGHOM smallint, SZAVATOSSAG smallint, MERTEKEAZON integer, MENNYISEG "
                     "numeric(18,4), MERTEKEAZON2 integer, MENNYISEG2 numeric(18,4), AR numeric(18,4), BESZERAR "
                     "numeric(18,4), KAJAGYARTOAZON integer, BESZALLITOAZON integer, MENNYSZORZO numeric(18,4), "
                     "LELTAROZASBAN char(1), ALAPANYAG char(1), FELKESZTERMEK char(1), KESZTERMEK char(1), "
                     "KALKULACIONAL char(1), BEVETELEZESNEL char(1), GYARTASNAL char(1), ELADASNAL char(1), OPCIOKNAL "
                     "char(1), KILOSAR char(1), KAJAGYCSOPAZON integer, KAJAGYPOSZTAZON integer, ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"KtorolBeszurasMind"}, "PROC_KTOROL_BESZURAS_MIND", "", ""},
        ContractCase{
            {"KtorzsBevetelezes"},
            "PROC_KTORZS_BEVETELEZES",
            "BEVJEGYSZAM varchar, BESZALLITOAZON integer, RAKTARAZON integer, FIZMODAZON integer, MEGJEGY varchar, "
            "KIADASIJEGY char(1), SZAMLAKELTEDATUM date, SZAMLATELJDATUM date, SZAMLAFIZHATIDODATUM date, EGYSEGAZON "
            "integer, ELSZAMOLMODAZON integer, JEGYEKAZON integer, OSSZESEN numeric(18,4), ALKAZON integer",
            "OSSZAR numeric(18,4), BESZURVA char(1), AZONOSITO integer"},
        ContractCase{{"KtorzsBevjegytorles"}, "PROC_KTORZS_BEVJEGYTORLES", "MELYIK integer", ""},
        ContractCase{
            {"KtorzsEladas"},
            "PROC_KTORZS_ELADAS",
            "BEVJEGYAZON integer, MENNYISEG numeric(18,4), SZAMLAVAN char(1), SZAMLAAZON integer, KAJAAZON integer, "
            "KAJAAR numeric(18,4), FIZMODAZON integer, RAKTARAZON integer, VASMODAZON integer, TAGSAGIAZON integer, "
            "HITELTAGAZON integer, MEGJEGY varchar, BTORZSAZON integer, SZEKRENYAZON integer, TAGOKAZON integer, "
            "KAMATAZON integer, SZAVDATUM date, EGYSEGAZON integer, RENDJEGYAZON integer, ALKAZON integer",
            "AZONOSITO integer"},
        ContractCase{{"KtorzsTorles"}, "PROC_KTORZS_TORLES", "MELYIK integer", "RKKESZLETAZON integer"},
        ContractCase{
            {"MeroeszkozBeszuras"},
            "PROC_MEROESZKOZ_BESZURAS",
            "MEGNEV varchar(30), MENNYISEG numeric(18,4), MERTEKEAZON integer, MEGJEGY varchar(100), ALKAZON integer",
            "AZONOSITO integer"},
        ContractCase{{"MeroeszkozTorles"}, "PROC_MEROESZKOZ_TORLES", "MELYIK integer", "TOROLVE char(1)"},
        ContractCase{{"RaktarkeszletInfo"},
                     "PROC_RAKTARKESZLET_INFO",
                     "KAJAAZON integer, RAKTARAZON integer",
                     "MENNYISEG numeric(18,4), AR numeric(18,4), MINKESZLET numeric(18,4)"},
        ContractCase{
            {"RaktarkeszletModosit"},
            "PROC_RAKTARKESZLET_MODOSIT",
            "MELYIK integer, RAKTARKESZLETAZON integer, RAKTARKESZLETAZON2 integer, RAKTARAZON integer, RAKTARAZON2 "
            "integer, EGYSEGAZON integer, AR numeric(18,4), BESZERAR numeric(18,4), MENNYISEG numeric(18,4)",
            ""},
        ContractCase{
            {"RaktarkeszletNullazas"}, "PROC_RAKTARKESZLET_NULLAZAS", "RAKTARAZON integer, ALKAZON integer", ""},
        ContractCase{
            {"RaktarmozgasBeszuras"},
            "PROC_RAKTARMOZGAS_BESZURAS",
            "MELYIK integer, RAKTARKESZLETBOLAZON integer, RAKTARBOLAZON integer, RAKTARKESZLETBEAZON integer, "
            "RAKTARBAAZON integer, MENNYISEG numeric(18,4), AR numeric(18,4), STATUS integer, ALKAZON integer",
            "AZONOSITO integer"},
        ContractCase{{"RaktarBeszuras"},
                     "PROC_RAKTAR_BESZURAS",
                     "ALKAZON integer, CIM varchar, EMAIL varchar, FAX varchar, MEGJEGY varchar, MEGNEV varchar, MOBIL "
                     "varchar, TEL varchar",
                     ""},
        ContractCase{{"SzekrenykeszletBeszuras"},
                     "PROC_SZEKRENYKESZLET_BESZURAS",
                     "ALKAZON integer, MENNYISEG numeric(18,4), RAKTARKESZLETAZON integer, SZEKRENYAZON integer",
                     ""},
        ContractCase{
            {"SzekrenykeszletTorles"}, "PROC_SZEKRENYKESZLET_TORLES", "MELYIK integer, MENNYISEG numeric(18,4)", ""},
        ContractCase{{"SzekrenyBeszuras"},
                     "PROC_SZEKRENY_BESZURAS",
                     "MEGNEV varchar(30), MEGJEGY varchar(30), AKTIV char(1), ALKAZON integer",
                     ""},
        ContractCase{{"SzekrenyTorles"}, "PROC_SZEKRENY_TORLES", "MELYIK integer", ""}),
    CaseName());

// ---------------------------------------------------------------------------

class ProductCatalogueTest : public ProcedureTest {
public:
    // Creates a product through the real insert procedure and returns that procedure's output row,
    // from which callers read the key as AZONOSITO. Entries in the argument replace or extend the
    // defaults. Repeated calls send the same barcode unless it is overridden, so tests that create
    // two products depend on the procedure accepting that.
    Row newProduct(const Row& more = {}) {
        // The inputs AZON, LELTAROZASBAN, ALAPANYAG, FELKESZTERMEK, KALKULACIONAL, GYARTASNAL and
        // OPCIOKNAL are left out on purpose of being optional here; a test that needs one passes
        // it in. Other tests assert the sale price 690 and the purchase price 410.5, so changing
        // either breaks them.
        Row in{{"MEGNEV", "Fehérjeszelet"},
               {"EAN", "5990000000017"},
               {"AFAKULCSAZON", 1},
               {"KAJACSOPAZON", 1},
               {"MEGJEGY", ""},
               {"MAGHOM", 0},
               {"SZAVATOSSAG", 1},
               {"MERTEKEAZON", 1},
               {"MENNYISEG", 1},
               {"MERTEKEAZON2", 1},
               {"MENNYISEG2", 1},
               {"AR", amount("690")},
               {"BESZERAR", amount("410.5")},
               {"KAJAGYARTOAZON", 1},
               {"BESZALLITOAZON", 1},
               {"MENNYSZORZO", 1},
               {"KESZTERMEK", "T"},
               {"BEVETELEZESNEL", "T"},
               {"KILOSAR", "T"},
               {"ELADASNAL", "T"},
               {"KAJAGYCSOPAZON", 1},
               {"KAJAGYPOSZTAZON", 1},
               {"ALKAZON", 1}};
        // Inserting under an existing key replaces its value, so the caller's entry wins over the
        // default. A key without a default, such as AZON or OPCIOKNAL, is simply added.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        return call("PROC_KAJA_BESZURAS", in);
    }
};

// The warehouse is created before the product, so the product insert itself has to supply the
// stock row for it. The opposite order is covered by the test for a new warehouse.
TEST_F(ProductCatalogueTest, NewProductIsActiveWithAStockRowInEveryWarehouse) {
    call("PROC_RAKTAR_BESZURAS", {{"MEGNEV", "Büfé"}, {"ALKAZON", 1}});
    const int key = newProduct()["AZONOSITO"].toInt();
    // AKTIV and KELLEK are not inputs of the insert procedure, so the values checked for them are
    // set on the database side. KILOSAR was sent as 'T' and must arrive unchanged.
    const Row k = row("select AKTIV, KELLEK, TAPANYAGVAN, KILOSAR, KISZERELES from KAJA where AZON = :A", {{"A", key}});
    EXPECT_EQ(k["AKTIV"].toString(), "T");
    EXPECT_EQ(k["KELLEK"].toString(), "F");
    EXPECT_EQ(k["KILOSAR"].toString(), "T");
    // Sorting by warehouse key gives the two rows a fixed order, with the newly created warehouse
    // after the one that was there before.
    const Rows stock = rows(
        "select RAKTARAZON, AR, BESZERAR, MENNYISEG from RAKTARKESZLET where KAJAAZON = :A "
        "order by RAKTARAZON",
        {{"A", key}});
    // One row belongs to the warehouse already in the database and one to the new one. The
    // assertion is fatal because the lines below index both rows.
    ASSERT_EQ(stock.size(), 2);
    EXPECT_EQ(fixed(stock[0]["AR"]), "690.00");
    // The price sent as 410.5 reads back with two decimals. A new product carries its prices into
    // each warehouse but starts with no quantity.
    EXPECT_EQ(fixed(stock[1]["BESZERAR"]), "410.50");
    EXPECT_EQ(fixed(stock[1]["MENNYISEG"]), "0.00");
    // What the single product sale reads for it.
    const Row info = call("PROC_RAKTARKESZLET_INFO", {{"KAJAAZON", key}, {"RAKTARAZON", 1}});
    // The information procedure must agree with the stock row: the sale price from the product
    // insert, and zero for both the quantity and the minimum stock.
    EXPECT_EQ(fixed(info["AR"]), "690.00");
    EXPECT_EQ(fixed(info["MENNYISEG"]), "0.00");
    EXPECT_EQ(fixed(info["MINKESZLET"]), "0.00");
}

// The first call supplies its own key and must get exactly that key back. The second leaves AZON
// out, so the database picks one, and it has to lie above 5000. If numbering went on from its old
// position, it would later reach 5000 and collide with the imported product.
TEST_F(ProductCatalogueTest, ImportedKeyIsKeptAndNeverHandedOutAgain) {
    EXPECT_EQ(newProduct({{"AZON", 5000}})["AZONOSITO"].toInt(), 5000);
    // The check is "greater than", not 5001, because gaps in the generated keys are acceptable.
    EXPECT_GT(newProduct()["AZONOSITO"].toInt(), 5000);
}

// Here the product comes first and the warehouse second, so creating the warehouse has to add
// stock rows for products that already exist.
TEST_F(ProductCatalogueTest, NewWarehouseHoldsEveryProductAtTheMainWarehousesPrices) {
    const int key = newProduct()["AZONOSITO"].toInt();
    call("PROC_RAKTAR_BESZURAS", {{"MEGNEV", "Büfé"}, {"CIM", "Fő utca 1."}, {"ALKAZON", 1}});
    // The warehouse procedure has no output parameter, so the new key is looked up by name.
    const int w = value("select AZON from RAKTAR where MEGNEV = 'Büfé'").toInt();
    EXPECT_EQ(value("select AKTIV from RAKTAR where AZON = :A", {{"A", w}}).toString(), "T");
    // The call that created the warehouse passed no price. The 690.00 can only have come from data
    // already stored for the product.
    EXPECT_EQ(
        fixed(value("select AR from RAKTARKESZLET where RAKTARAZON = :W and KAJAAZON = :K", {{"W", w}, {"K", key}})),
        "690.00");
}

// Covers several small procedures in one test. The product created on the way is shared by the
// barcode part and the measuring device part.
TEST_F(ProductCatalogueTest, GroupsMakersBarcodesAndDevices) {
    call("PROC_KAJACSOP_BESZURAS", {{"MEGNEV", "Italok"}, {"MEGJEGY", "hideg"}, {"ALKAZON", 1}});
    call("PROC_KAJAGYARTO_BESZURAS", {{"MEGNEV", "Helyi pékség"}, {"MEGJEGY", ""}, {"ALKAZON", 1}});
    // Neither insert procedure returns a key or takes an active flag, so the rows are found by
    // name and must have become active on their own.
    EXPECT_EQ(count("KAJACSOP", "MEGNEV = 'Italok' and AKTIV = 'T'"), 1);
    EXPECT_EQ(count("KAJAGYARTO", "MEGNEV = 'Helyi pékség' and AKTIV = 'T'"), 1);

    const int key = newProduct()["AZONOSITO"].toInt();
    // A further barcode stands for a pack with its own quantity and price. Six pieces at 690 would
    // cost 4140, while this pack costs 3900, so its price is an independent value and not a
    // multiple of the product's price.
    call("PROC_KAJAEANOK_BESZURAS", {{"MEGNEV", "Hatos karton"},
                                     {"MEGJEGY", ""},
                                     {"EAN", "5990000000024"},
                                     {"MENNYISEG", 6},
                                     {"AR", amount("3900")},
                                     {"KAJAAZON", key},
                                     {"ALKAZON", 1}});
    const int ean = value("select AZON from KAJAEANOK where KAJAAZON = :K and AKTIV = 'T'", {{"K", key}}).toInt();
    call("PROC_KAJAEANOK_TORLES", {{"MELYIK", ean}});
    // The count has no AKTIV condition, so the row must really be gone. Merely marking it inactive
    // would fail here.
    EXPECT_EQ(count("KAJAEANOK", "KAJAAZON = :K", {{"K", key}}), 0);

    // Two devices are created so that deletion can be tried both with and without a recipe row
    // pointing at the device.
    const int used = call("PROC_MEROESZKOZ_BESZURAS", {{"MEGNEV", "Merőkanál"},
                                                       {"MENNYISEG", amount("0.05")},
                                                       {"MERTEKEAZON", 5},
                                                       {"MEGJEGY", ""},
                                                       {"ALKAZON", 1}})["AZONOSITO"]
                         .toInt();
    // Only the name and the operator are given, so the procedure must also accept a device without
    // quantity, unit or remark.
    const int unused = call("PROC_MEROESZKOZ_BESZURAS", {{"MEGNEV", "Bögre"}, {"ALKAZON", 1}})["AZONOSITO"].toInt();
    // The recipe row is written straight into the table with just the columns needed to make the
    // device count as used.
    insert("KAJATURMIX", {{"KAJAAZON", key}, {"OSSZETEVOAZON", 1}, {"MEROESZKOZAZON", used}});
    // A refused deletion is reported through TOROLVE = 'F' and not as a database error, so callers
    // have to read the output to learn whether the device is gone.
    EXPECT_EQ(call("PROC_MEROESZKOZ_TORLES", {{"MELYIK", used}})["TOROLVE"].toString(), "F");
    EXPECT_EQ(call("PROC_MEROESZKOZ_TORLES", {{"MELYIK", unused}})["TOROLVE"].toString(), "T");
    // Device 1 must be kept although this test adds no recipe row that uses it.
    EXPECT_EQ(call("PROC_MEROESZKOZ_TORLES", {{"MELYIK", 1}})["TOROLVE"].toString(), "F");
    // Confirms that the answer 'F' matches the table: device 1 and the used device are both still
    // there, which makes two rows.
    EXPECT_EQ(count("MEROESZKOZ", "AZON in (1, :U)", {{"U", used}}), 2);
}

// The modify procedure is called once for a nutrient the product already has and once for one it
// lacks. The two calls have to behave as an update and as an insert.
TEST_F(ProductCatalogueTest, NutrientsAreSetAddedAndCleared) {
    const int key = newProduct()["AZONOSITO"].toInt();
    call("PROC_KAJATAPANYAG_BESZURAS", {{"KAJAAZON", key},
                                        {"TAPANYAGAZON", 1},
                                        {"MEGNEV", "Energia (kj)"},
                                        {"MEGJEGY", ""},
                                        {"VANBENNE", "F"},
                                        {"MENNYISEG", amount("380")},
                                        {"MERTEKEAZON", 14},
                                        {"ALKAZON", 1}});
    // Nutrient 1 already has a row, so its quantity changes from 380 to 395 and no second row may
    // appear.
    call("PROC_KAJATAPANYAG_MODOSIT",
         {{"KAJAAZON", key}, {"TAPANYAGAZON", 1}, {"VANBENNE", "F"}, {"MENNYISEG", amount("395")}});
    // Nutrient 6 has no row for this product yet, so this call must create one. The call carries
    // no name and no unit; the procedure has to fill in both itself.
    call("PROC_KAJATAPANYAG_MODOSIT", {{"KAJAAZON", key}, {"TAPANYAGAZON", 6}, {"VANBENNE", "T"}, {"MENNYISEG", 0}});
    const Rows r = rows(
        "select TAPANYAGAZON, MEGNEV, VANBENNE, MENNYISEG, MERTEKEAZON from KAJATAPANYAG "
        "where KAJAAZON = :K and AKTIV = 'T' order by TAPANYAGAZON",
        {{"K", key}});
    // Nutrient 1 was updated in place and nutrient 6 was added, which makes two. Three rows would
    // mean that the update had inserted a duplicate.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(fixed(r[0]["MENNYISEG"]), "395.00");
    // Neither this name nor the unit checked below was sent by the test, so both prove that the
    // new row was completed from data in the database.
    EXPECT_EQ(r[1]["MEGNEV"].toString(), "Glutén");
    EXPECT_EQ(r[1]["VANBENNE"].toString(), "T");
    EXPECT_EQ(r[1]["MERTEKEAZON"].toInt(), 1);
    call("PROC_KAJATAPANYAG_TORLES_MIND", {{"KAJAAZON", key}});
    // Only active rows are counted, so clearing may either delete the rows or deactivate them.
    EXPECT_EQ(count("KAJATAPANYAG", "KAJAAZON = :K and AKTIV = 'T'", {{"K", key}}), 0);
}

// An option links a main product to a second product that can be added to it, and keeps its own
// name and price. The test changes the second product afterwards and expects a refresh to carry
// the changes over.
TEST_F(ProductCatalogueTest, OptionsAreListedAndRefreshedFromTheWarehouse) {
    const int cake = newProduct({{"MEGNEV", "Torta"}})["AZONOSITO"].toInt();
    const int cream = newProduct({{"MEGNEV", "Tejszínhab"}, {"OPCIOKNAL", "T"}})["AZONOSITO"].toInt();
    // KAAZON is not used by the refresh check directly; KAJAAZON names the cake the option belongs
    // to, and KAJAAZON2 names the cream that is added. The name and the sum start out equal to the
    // cream's current values.
    const int o = call("PROC_KAJARARAFIZET_BESZURAS", {{"MEGNEV", "Tejszínhab"},
                                                       {"KAJAAZON", cake},
                                                       {"MENNYISEG", 1},
                                                       {"OSSZEG", amount("690")},
                                                       {"FIZMODAZON", 1},
                                                       {"KAJAAZON2", cream},
                                                       {"ALKAZON", 1}})["AZONOSITO"]
                      .toInt();
    exec("update KAJA set MEGNEV = 'Habos' where AZON = :K", {{"K", cream}});
    // The price is changed only in warehouse 1, the same one that the refresh below is given. At
    // this point the option still holds the old 690.
    exec("update RAKTARKESZLET set AR = 250 where KAJAAZON = :K and RAKTARAZON = 1", {{"K", cream}});
    call("PROC_KAJARARAFIZET_FRISSITES", {{"RAKTARAZON", 1}});
    // The listing procedure returns a result set, so it is read with select and not with call. It
    // is asked for the cake's key, not for the option's or the cream's.
    const Rows list = select("PROC_KAJARARAFIZET_LEKERDEZ", {{"KAJAAZONOSITO", cake}});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]["AZON"].toInt(), o);
    // The name comes from the renamed product and the 250.00 below from its stock row in warehouse
    // 1. The key stays the same, so the option was updated in place and not created again.
    EXPECT_EQ(list[0]["MEGNEV"].toString(), "Habos");
    EXPECT_EQ(fixed(list[0]["OSSZEG"]), "250.00");
    EXPECT_EQ(list[0]["KAJAAZON2"].toInt(), cream);
    call("PROC_KAJARARAFIZET_TORLES", {{"MELYIK", o}});
    EXPECT_TRUE(select("PROC_KAJARARAFIZET_LEKERDEZ", {{"KAJAAZONOSITO", cake}}).isEmpty());
}

// Follows a supplier from creation through its product list to deletion, first with a voucher in
// the way and then without one.
TEST_F(ProductCatalogueTest, SuppliersAndTheirProducts) {
    const int s = call("PROC_BESZALLITO_BESZURAS", {{"MEGNEV", "Nagyker Kft."},
                                                    {"ADOSZAM", "12345678-2-41"},
                                                    {"MEGJEGY", "heti szállítás"},
                                                    {"ALKAZON", 1}})["AZONOSITO"]
                      .toInt();
    const int key = newProduct()["AZONOSITO"].toInt();
    // The same supplier and product are sent twice with different prices. The second call must
    // overwrite the first, leaving one row at 395.25 and not a second row beside the one at 400.
    for (const char* price : {"400", "395.25"})
        call("PROC_KAJABESZALLITO_BESZURAS", {{"BESZALLITOAZON", s},
                                              {"KAJAAZON", key},
                                              {"BESZERAR", amount(price)},
                                              {"BESZERMENNY", 0},
                                              {"ALKAZON", 1}});
    EXPECT_EQ(count("KAJABESZALLITO", "BESZALLITOAZON = :S", {{"S", s}}), 1);
    EXPECT_EQ(fixed(value("select BESZERAR from KAJABESZALLITO where BESZALLITOAZON = :S", {{"S", s}})), "395.25");

    // A supplier named on a voucher stays; one without vouchers goes with its product list.
    insert("BEVJEGY", {{"BESZALLITOAZON", s}, {"RAKTARAZON", 1}, {"AKTIV", "T"}});
    // Unlike the measuring device, a supplier in use is refused with a database error. The message
    // must contain the identifier E_BESZALLITO_JEGYES, so renaming it in the procedure breaks this
    // check.
    const db::DbError e = callRefused("PROC_BESZALLITO_TORLES", {{"MELYIK", s}});
    EXPECT_TRUE(e.message().contains("E_BESZALLITO_JEGYES")) << e.message().toStdString();
    // Once the only voucher is gone, the same deletion has to succeed. This shows that the voucher
    // was the reason for the refusal.
    exec("delete from BEVJEGY where BESZALLITOAZON = :S", {{"S", s}});
    call("PROC_BESZALLITO_TORLES", {{"MELYIK", s}});
    EXPECT_EQ(count("BESZALLITO", "AZON = :S", {{"S", s}}), 0);
    // The supplier's product rows must disappear with it, without a separate call for each of
    // them.
    EXPECT_EQ(count("KAJABESZALLITO", "BESZALLITOAZON = :S", {{"S", s}}), 0);
    call("PROC_KAJABESZALLITO_TORLES", {{"MELYIK", 0}});
}

// Checks that deleting a cabinet also removes its contents and leaves the stock row balanced, and
// that cabinet 1 survives an attempt to delete it.
TEST_F(ProductCatalogueTest, DeletedCabinetGivesItsContentsBack) {
    call("PROC_SZEKRENY_BESZURAS", {{"MEGNEV", "Hűtő"}, {"MEGJEGY", "pult mögött"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    call("PROC_SZEKRENY_BESZURAS", {{"MEGNEV", "Polc"}, {"MEGJEGY", ""}, {"AKTIV", "F"}, {"ALKAZON", 1}});
    const int fridge = value("select AZON from SZEKRENY where MEGNEV = 'Hűtő'").toInt();
    EXPECT_GT(fridge, 1);
    // Two cabinets were added, one with AKTIV 'T' and one with 'F', so exactly one active cabinet
    // may have a key above 1. That shows the flag is stored as it was sent.
    EXPECT_EQ(count("SZEKRENY", "aktiv='T' and azon>1"), 1);
    const int key = newProduct()["AZONOSITO"].toInt();
    const int rk = value("select AZON from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", key}}).toInt();
    // The contents refer to a stock row, not to a product, so the key of the row for warehouse 1
    // is fetched first. That row still has quantity 0, and placing 6 pieces must be possible all
    // the same.
    call("PROC_SZEKRENYKESZLET_BESZURAS",
         {{"MENNYISEG", amount("6")}, {"SZEKRENYAZON", fridge}, {"RAKTARKESZLETAZON", rk}, {"ALKAZON", 1}});
    call("PROC_SZEKRENY_TORLES", {{"MELYIK", fridge}});
    EXPECT_EQ(count("SZEKRENY", "AZON = :S", {{"S", fridge}}), 0);
    EXPECT_EQ(count("SZEKRENYKESZLET"), 0);
    // The stock row began at 0 and must be at 0 again. Whatever quantity was taken off it when the
    // cabinet was filled has to be returned by the deletion.
    EXPECT_EQ(fixed(value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", rk}})), "0.00");
    // Deleting cabinet 1 is made as an ordinary call, not as one expected to be refused. The
    // procedure must leave the row in place without raising an error.
    call("PROC_SZEKRENY_TORLES", {{"MELYIK", 1}});
    EXPECT_EQ(count("SZEKRENY", "AZON = 1"), 1);
}

// One box holds 20 portions. Opening a box makes 20 portions available, and a mix of 3 leaves 17.
// At 6000 a box a portion costs 6000 / 20 = 300, so the mix totals 3 * 300 = 900.
TEST_F(ProductCatalogueTest, MixTakesPortionsOfTheOpenedStock) {
    const int key = newProduct({{"MENNYISEG2", 20}})["AZONOSITO"].toInt();
    // With the portion price AR2 at 0, the 300 for a portion has to be derived from the box price.
    // A value already stored there could hide an error in that division.
    exec("update RAKTARKESZLET set AR = 6000, AR2 = 0 where KAJAAZON = :K", {{"K", key}});
    // The box must be opened before the mix is made, because the mix draws on the portion quantity
    // MENNYISEG2 and a new product has no opened stock.
    call("PROC_KAJADOBOZ_BONTAS", {{"MENNYISEG", 1}, {"RAKTARAZON", 1}, {"KAJAAZON", key}, {"ALKAZON", 1}});
    call("PROC_KAJAMIXTEMP_BESZURAS", {{"MENNYISEG", 3}, {"RAKTARAZON", 1}, {"KAJAAZON", key}, {"ALKAZON", 1}});
    // The composer's total and list for this operator and warehouse.
    EXPECT_EQ(fixed(value("select sum(ar*mennyiseg) from kajamixtemp where Raktarazon=:Raktarazon and "
                          "Alkazon=:Alkazon",
                          {{"Raktarazon", 1}, {"Alkazon", 1}})),
              "900.00");
    // MENNYISEG2 on the stock row counts loose portions, while MENNYISEG2 on the product tells how
    // many a box yields: 20 - 3 = 17.
    EXPECT_EQ(fixed(value("select MENNYISEG2 from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", key}})),
              "17.00");
    // The insert returns no key. Looking it up by operator is enough here, since this test adds
    // just one mix row.
    const int m = value("select AZON from KAJAMIXTEMP where ALKAZON = 1").toInt();
    call("PROC_KAJAMIXTEMP_TORLES", {{"MELYIK", m}});
    EXPECT_EQ(count("KAJAMIXTEMP"), 0);
    // A mix line with quantity zero must be refused with an error. Only the refusal matters, so
    // the returned error is not examined.
    callRefused("PROC_KAJAMIXTEMP_BESZURAS", {{"MENNYISEG", 0}, {"RAKTARAZON", 1}, {"KAJAAZON", key}, {"ALKAZON", 1}});
}

}  // namespace
