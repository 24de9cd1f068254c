// Names and types of the inputs and outputs of the cash-desk, invoice and
// business-unit procedures, as the programs set them by name and read them back.
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

namespace {

// One case ties a procedure name to its complete parameter lists. The inner braces of each
// initialiser, such as {"Kassza"}, fill the NamedCase base, and the strings after them fill the
// three fields in declaration order. All three are plain strings, so swapping inputs and outputs
// still compiles and shows up only when the test runs.
struct CashContract : NamedCase {
    QString procedure;
    // Order is free here because the test passes this text through sortedSignature before
    // comparing. Completeness is not free: the whole list is compared, so a parameter added to the
    // procedure, dropped from it or given another type or length fails the case until this text
    // follows.
    QString inputs;   // "NAME type, ..." in any order
    // This text is compared exactly as written, so the order, the type spelling and the comma and
    // space between entries all count. An empty string means that the procedure returns nothing,
    // as with the PROC_..._TORLES cases.
    QString outputs;  // in declaration order
};

// The fixture adds nothing of its own. ProcedureTest supplies harness(), and WithParamInterface
// makes the one test body below run once for each CashContract in the list.
class ProcsCashContractTest : public ProcedureTest, public ::testing::WithParamInterface<CashContract> {};

// Only the declared signatures are read here and no procedure is run. A case therefore passes even
// if the procedure computes wrong values; what the invoice procedures do is tested in
// ProcsCashInvoiceTest.cpp.
TEST_P(ProcsCashContractTest, TakesAndGivesWhatTheCallersUse) {
    const CashContract& c = GetParam();
    // ASSERT ends the case at once for a missing procedure. With EXPECT the two signature
    // comparisons would still run and bury the real cause under their own failures.
    ASSERT_TRUE(harness().procedureExists(c.procedure));
    // The flag false asks for the inputs. Only the expected text is sorted here, so signature()
    // has to deliver the inputs already in the order that sortedSignature produces. Callers set
    // inputs by name, which is why their declaration order does not matter.
    EXPECT_EQ(harness().signature(c.procedure, false), testsupport::sortedSignature(c.inputs));
    // The flag true asks for the outputs, and neither side is sorted. Moving a column in the
    // RETURNS list of a procedure is therefore a contract change, even when the names and types
    // stay the same.
    EXPECT_EQ(harness().signature(c.procedure, true), c.outputs);
}

// The output row of PROC_KASSZA. It cannot be shared with PROC_KASSZA_RENDJEGY, although both
// return VASMODAZON and VASARLASIMOD: that procedure gives them in the opposite order and adds
// KEDVOSSZEG and FIZETVEOSSZEG, and outputs are compared in order.
const QString kTillColumns = QStringLiteral(
    "MEGNEV varchar(100), MENNYISEG numeric(18,4), OSSZEG numeric(18,4), OSSZESMENNYISEG numeric(18,4), "
    "OSSZESOSSZEG numeric(18,4), VASARLASIMOD varchar(100), VASMODAZON integer");

// To cover another procedure, add a case whose name is unique in this list and made of letters and
// digits, because GoogleTest builds the test name from it and rejects duplicates and most
// punctuation. Similar procedures differ in small ways that must be kept: MEGJEGY is varchar(100)
// in PROC_EGYSEGCSOP_BESZURAS but varchar(30) in PROC_EGYSEG_BESZURAS. STORNOZOTT is varchar(1) in
// PROC_SZAMLAT_ELKESZIT while most other flags are char(1), and the text has to repeat that
// difference too.
INSTANTIATE_TEST_SUITE_P(
    Cash, ProcsCashContractTest,
    ::testing::Values(
        CashContract{{"EftorzsBeszuras"},
                     "PROC_EFTORZS_BESZURAS",
                     "BTORZSAZON integer, KTORZSAZON integer, TTORZSAZON integer, TANFOLYAMBEFIZETESAZON integer, "
                     "RENDJEGYAZON integer, FIZMODAZON integer, OSSZEG numeric(18,4), NAPIJEGYES char(1), "
                     "VASMODAZON integer, TAGOKAZON integer, ALKAZON integer",
                     ""},
        CashContract{{"EgysegbevetelBeszuras"},
                     "PROC_EGYSEGBEVETEL_BESZURAS",
                     "MELYIK integer, EVEKAZON integer, EGYSEGAZON integer, IBINIAZON integer, DATUMTOL date, "
                     "ALKAZON integer",
                     ""},
        CashContract{{"EgysegcsoptagsagBeszuras"},
                     "PROC_EGYSEGCSOPTAGSAG_BESZURAS",
                     "ALKAZON integer, EGYSEGAZON integer, EGYSEGCSOPAZON integer",
                     ""},
        CashContract{{"EgysegcsoptagsagTorles"}, "PROC_EGYSEGCSOPTAGSAG_TORLES", "MELYIK integer", ""},
        CashContract{{"EgysegcsopBeszuras"},
                     "PROC_EGYSEGCSOP_BESZURAS",
                     "MEGNEV varchar(30), ROVIDMEGNEV varchar(2), MEGJEGY varchar(100), ALKAZON integer",
                     "AZONOSITO integer"},
        CashContract{{"EgysegcsopTorles"}, "PROC_EGYSEGCSOP_TORLES", "MELYIK integer", ""},
        CashContract{{"EgysegBeszuras"},
                     "PROC_EGYSEG_BESZURAS",
                     "MEGNEV varchar(30), ROVIDMEGNEV varchar(2), MEGJEGY varchar(30), UZLETI char(1), "
                     "IBINIAZON integer, RAKTARAZON integer, RAKTARAZON2 integer, RAKTARAZON3 integer, "
                     "ALKAZON integer",
                     "AZONOSITO integer"},
        CashContract{{"EgysegLekerdez"}, "PROC_EGYSEG_LEKERDEZ", "EGYSEGAZON integer", "EGYSEGMEGNEV varchar(30)"},
        CashContract{{"EgysegTorles"}, "PROC_EGYSEG_TORLES", "MELYIK integer", ""},
        CashContract{{"Kassza"},
                     "PROC_KASSZA",
                     "DATUMTOL date, DATUMIG date, IBINIAZON integer, ALKAZON integer, ELTERES char(1)",
                     kTillColumns},
        CashContract{{"KasszaKaja"},
                     "PROC_KASSZA_KAJA",
                     "DATUMTOL date, DATUMIG date, RAKTARAZON integer, IBINIAZON integer, ALKAZON integer",
                     "MEGNEV varchar(100), EGYSEGAR numeric(18,4), NYITOMENNYISEG numeric(18,4), "
                     "ELADOTTMENNYISEG numeric(18,4), OSSZEG numeric(18,4), ZAROMENNYISEG numeric(18,4), "
                     "BEVETELEZETTMENNYISEG numeric(18,4), RAKTARMOZGASMENNYISEG numeric(18,4), "
                     "OSSZESMENNYISEG numeric(18,4), OSSZESOSSZEG numeric(18,4)"},
        CashContract{{"KasszaRendjegy"},
                     "PROC_KASSZA_RENDJEGY",
                     "MELYIK integer, DATUMTOL date, DATUMIG date, IBINIAZON integer, ALKAZON integer",
                     "MEGNEV varchar(100), MENNYISEG numeric(18,4), OSSZEG numeric(18,4), KEDVOSSZEG numeric(18,4), "
                     "FIZETVEOSSZEG numeric(18,4), VASMODAZON integer, VASARLASIMOD varchar(100)"},
        CashContract{{"SzamlacikkBeszuras"},
                     "PROC_SZAMLACIKK_BESZURAS",
                     "MEGNEV varchar(100), MEGJEGY varchar(100), MERTEKEAZON integer, AFAKULCSAZON integer, "
                     "VTSZ varchar(30), ALKAZON integer",
                     "AZONOSITO integer"},
        CashContract{{"SzamlafejModositas"},
                     "PROC_SZAMLAFEJ_MODOSITAS",
                     "MELYIK integer, AZONOSITO integer, NYOMTATVADB integer, NYOMTATNI integer, NYOMTATVA char(1), "
                     "OSSZEG numeric(18,4), KIIRVAOSSZEG varchar(100)",
                     "MODOSITVA char(1)"},
        CashContract{{"SzamlaraBeszuras"},
                     "PROC_SZAMLARA_BESZURAS",
                     "SZAMLACIKKAZON integer, BRUTTOAR numeric(18,4), MENNYISEG numeric(18,4), ALKAZON integer, "
                     "IBINIAZON integer",
                     "AZONOSITO integer"},
        CashContract{{"SzamlaraTorles"}, "PROC_SZAMLARA_TORLES", "MELYIK integer", ""},
        CashContract{{"SzamlatElkeszit"},
                     "PROC_SZAMLAT_ELKESZIT",
                     "FIZMODAZON integer, VEVOAZON integer, IBINIAZON integer, SZAMLATIPUSAZON integer, "
                     "SZAMLAKELTE date, TELJESITESDATUMA date, FIZETESIHATARIDO date, STORNOSZAMLAAZON integer, "
                     "STORNOZOTT varchar(1), STORNOOKA varchar(40), SZAMLATOMBAZON integer, "
                     "SZAMLANYELVAZON integer, MEGJEGY varchar(500), ALKAZON integer",
                     "SZAMLA_FEJ_AZON integer"},
        CashContract{{"SzamlaVegosszeg"},
                     "PROC_SZAMLA_VEGOSSZEG",
                     "FEJ integer",
                     "BRUTTO numeric(18,4), NETTO numeric(18,4), AFA numeric(18,4), KEREK_BRUTTO integer"},
        CashContract{{"TtorzsBeszuras"},
                     "PROC_TTORZS_BESZURAS",
                     "TAGOKAZON integer, OKTATOKAZON integer, EGYEBMEGNEV varchar(40), MEGJEGY varchar(100), "
                     "OSSZEG numeric(18,4), FIZMODAZON integer, KAMATERTEK double, BEKIFIZMODAZON integer, "
                     "BSTATAZON integer, BTORZSAZON integer, DATUMTOL date, DATUMIG date, "
                     "OKTATOKKIFIZAZON integer, ALKAZON2 integer, EGYSEGAZON integer, RENDJEGYAZON integer, "
                     "ALKAZON integer",
                     "AZONOSITO integer"},
        CashContract{{"TtorzsBeszurasBetet"},
                     "PROC_TTORZS_BESZURAS_BETET",
                     "ALKAZON integer, BEKIFIZMODAZON integer, EGYEBMEGNEV varchar(40), EGYSEGAZON integer, "
                     "FIZMODAZON integer, KTORZSAZON integer, MEGJEGY varchar(100), OSSZEG numeric(18,4)",
                     "AZONOSITO integer"},
        CashContract{{"TtorzsLekerdez"},
                     "PROC_TTORZS_LEKERDEZ",
                     "MELYIK integer, RENDJEGYAZON integer",
                     "OSSZEG numeric(18,4), ROVIDMEGNEV varchar(2), DATUM date"},
        CashContract{{"TtorzsTorles"}, "PROC_TTORZS_TORLES", "MELYIK integer", ""},
        CashContract{{"VevoBeszuras"},
                     "PROC_VEVO_BESZURAS",
                     "NEV varchar(80), CIM varchar(80), TEL varchar(15), MOBIL varchar(15), FAX varchar(15), "
                     "EMAIL varchar(40), MEGJEGY varchar(30), ADOSZAM varchar(20), ADOAZONOSITO varchar(20), "
                     "BANKSZAMLASZAM varchar(26), BANKIBAN varchar(4), BANKSWIFT varchar(13), "
                     "EUADOSZAM varchar(20), ALKAZON integer",
                     "BESZURVA char(1)"}),
    CaseName());

}  // namespace
