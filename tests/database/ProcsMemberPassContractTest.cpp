// Names and types of the inputs and outputs of the member, entry, pass and
// pricing procedures, as the programs set them by name and read them back.
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

namespace {

// One row of the contract table. It is an aggregate with a base class, so each row opens with an
// inner pair of braces for NamedCase and then gives procedure, inputs and outputs in the order
// they are declared here. All three are QString, so swapping two of them, or putting a new QString
// between them, still compiles and only shows up as failing cases. A new field is best added at
// the end, where the existing rows leave it at its default.
struct ContractCase : NamedCase {
    // Goes unchanged into the existence check and into both signature look-ups, so a misspelt name
    // ends the case at the first check and never gets as far as comparing parameters.
    QString procedure;
    // Sorted by the test before it is compared. Name and type both count, with length and scale:
    // varchar(30) does not match varchar(40). Rows put a comma and a blank between entries, while
    // numeric(18,4) carries a comma with no blank after it, and new rows should keep to that. An
    // empty string states that the procedure takes no inputs, as for
    // PROC_BSTATTOROL_BESZURAS_MIND.
    QString inputs;   // "NAME type, ..." in any order
    // Compared as written, without sorting, so the order, the blanks and the spelling of types
    // must be just what the harness returns. An empty string states that the procedure gives
    // nothing back; a procedure that gains an output then fails its case until the row is
    // extended.
    QString outputs;  // in declaration order
};

// Joins the database fixture with the row under test. WithParamInterface is used rather than
// TestWithParam because ProcedureTest already is a gtest fixture, and TestWithParam would bring in
// testing::Test a second time and make the class ambiguous. The single TEST_P below runs once for
// each row of both tables, Members and Passes, so a change to its body affects every procedure
// listed in either.
class ProcsContractTest : public ProcedureTest, public ::testing::WithParamInterface<ContractCase> {};

// Compares declarations only; no procedure is run here. A changed body passes unnoticed, while a
// renamed, added, dropped or retyped parameter fails. For the row BstatTorles the procedure must
// exist, its inputs must come back as "MELYIK integer" and its outputs as an empty string. Whoever
// changes a parameter on purpose has to change the row and the programs that set it by name
// together.
TEST_P(ProcsContractTest, TakesAndGivesWhatTheCallersUse) {
    const ContractCase& c = GetParam();
    // An ASSERT, so that a missing procedure ends the case with this one message. The comparisons
    // below would otherwise go on to ask for the signature of something that is not there.
    ASSERT_TRUE(harness().procedureExists(c.procedure));
    // The flag false asks for the inputs. Programs set these by name, so their order is no part of
    // the contract and the expected list is sorted first. That lets TagokcsopBeszuras list MEGNEV
    // before ALKAZON and BerletcsopBeszuras do the reverse. The harness result is compared as it
    // comes, so it has to arrive in the same order that sortedSignature produces.
    EXPECT_EQ(harness().signature(c.procedure, false), testsupport::sortedSignature(c.inputs));
    // The flag true asks for the outputs, and here order counts: PROC_BTORZS_BESZURAS must give
    // AZONOSITO, BESZURVA and OSSZAR in that sequence, and exchanging two of them fails the case.
    // Both comparisons are EXPECTs, so one run reports a mismatch in the inputs and in the outputs
    // alike.
    EXPECT_EQ(harness().signature(c.procedure, true), c.outputs);
}

// CaseName() supplies the last part of each test name, and gtest wants those parts unique within
// one instantiation and made of letters, digits and underscores, so a new row needs a name of its
// own. Lengths are not uniform for the same parameter name: MEGJEGY is varchar(30) for
// PROC_HTORZS_BESZURAS, varchar(100) for PROC_TAGOKCSOP_BESZURAS and varchar(2000) for
// PROC_TAGOKPACIENS_BESZURAS. A row copied from a neighbour therefore has to be checked type by
// type.
INSTANTIATE_TEST_SUITE_P(
    Members, ProcsContractTest,
    ::testing::Values(
        ContractCase{{"BstattorolBeszurasMind"}, "PROC_BSTATTOROL_BESZURAS_MIND", "", ""},
        ContractCase{{"BstatBeszurasRegidobe"},
                     "PROC_BSTAT_BESZURAS_REGIDOBE",
                     "TAGOKAZON integer, BERLETEKAZON integer, BTORZSAZON integer, ALKALOM integer, "
                     "KULCS varchar(3), LEJARDATUM date, ERVDATUM date, ERVIDOTOL time, ERVIDOIG time, "
                     "REGIDOKI time, EAN varchar(14), EAN2 varchar(14), KAPUAZON integer, "
                     "BERLETCSOPAZON integer, EPULETAZON integer, OKTATOKAZON integer, EDZESTIPUSAZON integer, "
                     "TAGOKEANOKAZON integer, SZEMELYIEDZO char(1), BELEPESIVNK char(1), EGYSEGAZON integer, "
                     "ALKAZON integer",
                     "BSTATAZON integer"},
        ContractCase{{"BstatModositasRegidoki"}, "PROC_BSTAT_MODOSITAS_REGIDOKI", "MELYIK integer", ""},
        ContractCase{{"BstatTorles"}, "PROC_BSTAT_TORLES", "MELYIK integer", ""},
        ContractCase{{"HtorzsBeszuras"},
                     "PROC_HTORZS_BESZURAS",
                     "MEGNEV varchar(100), TAGOKAZON integer, BTORZSAZON integer, KTORZSAZON integer, "
                     "KAMATAZON integer, MEGJEGY varchar(30), MENNYISEG numeric(18,4), OSSZEG numeric(18,4), "
                     "EGYSEGAZON integer, ALKAZON integer",
                     ""},
        ContractCase{{"HtorzsRendezes"},
                     "PROC_HTORZS_RENDEZES",
                     "ALKAZON integer, TAGOKAZON integer, EGYSEGAZON integer, FIZMODAZON integer",
                     ""},
        ContractCase{{"KapuberletBeszuras"},
                     "PROC_KAPUBERLET_BESZURAS",
                     "KAPUAZON integer, BERLETEKAZON integer, ALKAZON integer",
                     ""},
        ContractCase{
            {"KapuberletBeszurasMind"}, "PROC_KAPUBERLET_BESZURAS_MIND", "ALKAZON integer, KAPUAZON integer", ""},
        ContractCase{{"KapuberletTorles"}, "PROC_KAPUBERLET_TORLES", "MELYIK integer", ""},
        ContractCase{{"KapuberletTorlesMind"}, "PROC_KAPUBERLET_TORLES_MIND", "KAPUAZON integer", ""},
        ContractCase{{"TagokcsoptagsagBeszuras"},
                     "PROC_TAGOKCSOPTAGSAG_BESZURAS",
                     "TAGOKAZON integer, TAGOKCSOPAZON integer, ALKAZON integer",
                     "BESZURVA char(1)"},
        ContractCase{{"TagokcsoptagsagTorles"}, "PROC_TAGOKCSOPTAGSAG_TORLES", "MELYIK integer", ""},
        ContractCase{{"TagokcsopBeszuras"},
                     "PROC_TAGOKCSOP_BESZURAS",
                     "MEGNEV varchar(30), MEGJEGY varchar(100), ALKAZON integer",
                     "BESZURVA char(1)"},
        ContractCase{{"TagokcsopTorles"}, "PROC_TAGOKCSOP_TORLES", "MELYIK integer", ""},
        ContractCase{{"TagokeanokBeszuras"},
                     "PROC_TAGOKEANOK_BESZURAS",
                     "ALKAZON integer, EAN varchar(14), MEGJEGY varchar(100), NEV varchar(80), TAGOKAZON integer",
                     ""},
        ContractCase{{"TagokeanokTorles"}, "PROC_TAGOKEANOK_TORLES", "MELYIK integer", ""},
        ContractCase{{"TagokpaciensBeszuras"},
                     "PROC_TAGOKPACIENS_BESZURAS",
                     "ALKAZON integer, MEGJEGY varchar(2000), TAGOKAZON integer",
                     ""},
        ContractCase{{"TagokpaciensTorles"}, "PROC_TAGOKPACIENS_TORLES", "MELYIK integer", ""},
        ContractCase{{"TagokBeszuras"},
                     "PROC_TAGOK_BESZURAS",
                     "NEV varchar(80), EAN varchar(14), CIM varchar(80), TEL varchar(15), MOBIL varchar(15), "
                     "FAX varchar(15), EMAIL varchar(40), MEGJEGY varchar(30), FIGYELMEZTETES varchar(80), "
                     "ADOSZAM varchar(20), ADOAZONOSITO varchar(20), NEME char(1), SZULDATUM date, "
                     "KULFOLDI char(1), DOLGOZO char(1), DIAK char(1), DIAKIGSZAM varchar(20), DIAKDATUM date, "
                     "HITEL char(1), TESIIGAZOLAS char(1), TAJ varchar(11), VENDEG char(1), "
                     "ANYJANEVE varchar(80), HITELKERET numeric(18,4), SULIKAR varchar(80), SULIEVF varchar(80), "
                     "SULISZAK varchar(80), SULIEHAKOD varchar(80), SULISPORTAG varchar(80), "
                     "ALTALANOSHIRLEVEL char(1), SPECIALISHIRLEVEL char(1), JELENTKEZESILAP char(1), "
                     "SULITESINAP char(1), SULITESINAPOKAZON integer, SULITESIORA time, "
                     "SULITESINAPOKAZON2 integer, SULITESIORA2 time, ORVOSNEV varchar(80), ALKAZON integer, "
                     "IBINIAZON integer",
                     "AZONOSITO integer, VNK varchar(14)"},
        ContractCase{{"TagokModositasKep"},
                     "PROC_TAGOK_MODOSITAS_KEP",
                     "TAG integer, ZOVOZA integer, IBINIAZON integer",
                     "MODOSITVA char(1)"},
        ContractCase{{"TagokTorles"}, "PROC_TAGOK_TORLES", "MELYIK integer", ""},
        ContractCase{{"TagsagiOsszeg"},
                     "PROC_TAGSAGI_OSSZEG",
                     "TAGOKAZON integer, BERLETEKAZON integer, OSSZEG numeric(18,4)",
                     ""},
        ContractCase{{"TesiLekerdez"},
                     "PROC_TESI_LEKERDEZ",
                     "DATUMTOL timestamp, DATUMIG timestamp, BERLETCSOPAZON integer, MIND char(1)",
                     "NEV varchar(80), EAN varchar(14), SULIEHAKOD varchar(80), SULIKAR varchar(80), "
                     "SULISZAK varchar(80), SULIEVF varchar(80), SULISPORTAG varchar(80), DATUM timestamp, "
                     "REGIDOBE time, REGIDOKI time, BERLET varchar(40)"},
        // Declared as never called, yet the pass entry stores the message typed for the member.
        ContractCase{{"UzenetekBeszuras"},
                     "PROC_UZENETEK_BESZURAS",
                     "UZENET varchar(40), TAGOKAZON integer, ALKAZON integer",
                     ""}),
    CaseName());

// The whole input list of the procedures below that take nothing but the key of one row. Editing
// it changes the expectation for all rows that use it at once. Rows where MELYIK stands beside
// other inputs, such as BtorzsModositasKulcs, spell it out in their own string, and so do the rows
// of the table above. Being a pointer to a literal, it is set before any code runs and is ready
// whenever the rows are built.
const char* const kMelyik = "MELYIK integer";

// A second table for the same test; gtest needs the differing prefix to keep the two apart. Types
// that look alike differ here too: in PROC_BERLETEK_BESZURAS the input AR is numeric(18,4) but AR1
// to AR10 are integer, and EAN is varchar(2) there against varchar(14) in PROC_BTORZS_BESZURAS.
// MENNYISEG is integer for PROC_BTORZS_BESZURAS and numeric(18,4) for PROC_BERLETHEZKAJA_BESZURAS.
INSTANTIATE_TEST_SUITE_P(
    Passes, ProcsContractTest,
    ::testing::Values(
        ContractCase{{"BerletbelephetBeszuras"},
                     "PROC_BERLETBELEPHET_BESZURAS",
                     "ALKAZON integer, BERLETEKAZON integer, IG time, NAPOKAZON integer, TOL time",
                     ""},
        ContractCase{{"BerletbelephetTorles"}, "PROC_BERLETBELEPHET_TORLES", kMelyik, ""},
        ContractCase{{"BerletcsoptagsagBeszuras"},
                     "PROC_BERLETCSOPTAGSAG_BESZURAS",
                     "BAZON integer, BCSOPAZON integer, FOCSOPORT char(1), ALKAZON integer",
                     ""},
        ContractCase{{"BerletcsoptagsagTorles"}, "PROC_BERLETCSOPTAGSAG_TORLES", kMelyik, ""},
        ContractCase{{"BerletcsopBeszuras"},
                     "PROC_BERLETCSOP_BESZURAS",
                     "ALKAZON integer, MEGJEGY varchar(100), MEGNEV varchar(30)",
                     ""},
        ContractCase{{"BerletcsopTorles"}, "PROC_BERLETCSOP_TORLES", kMelyik, ""},
        ContractCase{{"BerletekBeszuras"},
                     "PROC_BERLETEK_BESZURAS",
                     "MEGNEV varchar(40), MEGJEGY varchar(30), AR numeric(18,4), AFAKULCSAZON integer, "
                     "MERTEKEAZON integer, VTSZ varchar(30), TOL time, IG time, LEJARNAP integer, EAN varchar(2), "
                     "ALKALOM integer, PERC integer, AR1 integer, AR2 integer, AR3 integer, AR4 integer, "
                     "AR5 integer, AR6 integer, AR7 integer, AR8 integer, AR9 integer, AR10 integer, "
                     "DIAK char(1), NAPIJEGY char(1), IDOTARTAM time, ERVNAP integer, TANFOLYAM char(1), "
                     "CSAKUJTAGNAK char(1), BERLETFOCSOPAZON integer, LEJARDATUM date, FIXDATUM char(1), "
                     "CSAK1X1NAP char(1), ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"BerletekTorles"}, "PROC_BERLETEK_TORLES", kMelyik, ""},
        ContractCase{{"BerletepuletBeszuras"},
                     "PROC_BERLETEPULET_BESZURAS",
                     "ALKAZON integer, BERLETEKAZON integer, EPULETAZON integer",
                     ""},
        ContractCase{{"BerletepuletTorles"}, "PROC_BERLETEPULET_TORLES", kMelyik, ""},
        ContractCase{{"BerlethezkajaBeszuras"},
                     "PROC_BERLETHEZKAJA_BESZURAS",
                     "BAZON integer, KAZON integer, MENNYISEG numeric(18,4), AR numeric(18,4), ALKAZON integer",
                     "BESZURVA char(1)"},
        ContractCase{{"BerlethezkajaTorles"}, "PROC_BERLETHEZKAJA_TORLES", kMelyik, ""},
        ContractCase{{"BerletrerafizetBeszuras"},
                     "PROC_BERLETRERAFIZET_BESZURAS",
                     "BERLETEKAZON integer, EDZESTIPUSAZON integer, OSSZEG numeric(18,4), ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"BerletrerafizetTorles"}, "PROC_BERLETRERAFIZET_TORLES", kMelyik, ""},
        ContractCase{{"BtorolBeszurasMind"}, "PROC_BTOROL_BESZURAS_MIND", "TOROLNULLALK char(1)", ""},
        ContractCase{{"BtorzsBeszuras"},
                     "PROC_BTORZS_BESZURAS",
                     "ALKALOM integer, ALKAZON integer, BERLETAR numeric(18,4), BERLETEKAZON integer, "
                     "EAN varchar(14), EGYSEGAZON integer, ERVDATUM date, ERVDATUMIG date, ERVNAP integer, "
                     "FIZMODAZON integer, HITELTAGAZON integer, KAMATAZON integer, LEJARDATUM date, "
                     "MEGJEGY varchar(100), MENNYISEG integer, NAPIJEGYESNEV varchar(80), "
                     "NAPIJEGYTAGOKAZON integer, OSSZESRESZLET integer, RAKTARAZON integer, RESZLET integer, "
                     "SZAMLAAZON integer, SZAMLAVAN char(1), TAGOKAZON integer, TAGOKCSOPAZON integer, "
                     "TAGSAGIAZON integer, TANFOLYAMAZON integer, VASMODAZON integer",
                     "AZONOSITO integer, BESZURVA char(1), OSSZAR bigint"},
        ContractCase{{"BtorzsModositasAlkalom"},
                     "PROC_BTORZS_MODOSITAS_ALKALOM",
                     "MELYIK integer, ALKALOM integer, LEJARNAP integer, ERVNAP integer, ERVNAPTOL integer",
                     ""},
        ContractCase{{"BtorzsModositasKulcs"},
                     "PROC_BTORZS_MODOSITAS_KULCS",
                     "MELYIK integer, BTORZSAZON integer, KULCS varchar(3)",
                     ""},
        ContractCase{
            {"BtorzsModositasReszlet"}, "PROC_BTORZS_MODOSITAS_RESZLET", "MELYIK integer, RESZLET integer", ""},
        ContractCase{{"BtorzsModositasSzunnap"},
                     "PROC_BTORZS_MODOSITAS_SZUNNAP",
                     "MELYIK integer, ALKALOM integer, LEJARNAP integer, ERVNAP integer, ERVNAPTOL integer, "
                     "SZUNNAPTOL date, SZUNNAPIG date",
                     ""},
        ContractCase{{"BtorzsTorles"}, "PROC_BTORZS_TORLES", "HIBAS varchar(1), ZOVOZA integer, MELYIK integer", ""},
        ContractCase{{"BtorzsVissza"}, "PROC_BTORZS_VISSZA", kMelyik, ""},
        ContractCase{{"DijszabasBeszuras"},
                     "PROC_DIJSZABAS_BESZURAS",
                     "MEGNEV varchar(100), MEGJEGY varchar(100), TOL time, IG time, AR numeric(18,4), "
                     "NAPOKAZON integer, BERLETEKAZON integer, TAGOKAZON integer, KAJAAZON integer, "
                     "OSSZEGTOL numeric(18,4), OSSZEGIG numeric(18,4), DATUMTOL date, DATUMIG date, "
                     "BERLETKEDVKAMATAZON integer, NAPIJEGYKEDVKAMATAZON integer, KAJAKEDVKAMATAZON integer, "
                     "BERLETKEDVOSSZEG numeric(18,4), NAPIJEGYKEDVOSSZEG numeric(18,4), "
                     "KAJAKEDVOSSZEG numeric(18,4), DIJSZABASCSOPAZON integer, NAPSZAM integer, "
                     "KUPONSZAM integer, ELADASTOL char(1), KUPONCSAKALKALOM char(1), "
                     "KUPONCSAKALKALOMKOR integer, ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"DijszabasTorles"}, "PROC_DIJSZABAS_TORLES", kMelyik, ""},
        ContractCase{{"EdzestipberletcsopB"},
                     "PROC_EDZESTIPBERLETCSOP_B",
                     "ALKAZON integer, BERLETCSOPAZON integer, EDZESTIPUSAZON integer",
                     ""},
        ContractCase{{"EdzestipberletcsopTorles"}, "PROC_EDZESTIPBERLETCSOP_TORLES", kMelyik, ""},
        ContractCase{{"FuggoberletBeszuras"},
                     "PROC_FUGGOBERLET_BESZURAS",
                     "BAZON integer, FBAZON integer, ALKAZON integer",
                     "BESZURVA char(1)"},
        ContractCase{{"FuggoberletTorles"}, "PROC_FUGGOBERLET_TORLES", kMelyik, ""},
        ContractCase{{"KuponokBeszuras"},
                     "PROC_KUPONOK_BESZURAS",
                     "BTORZSAZON integer, ERVDATUMTOL date, ERVDATUMIG date, BTORZSAZON2 integer, "
                     "MEGJEGY varchar(100), AKTIV char(1), EGYSEGAZON integer, KUPONCSAKALKALOM char(1), "
                     "KUPONCSAKALKALOMKOR integer, KTORZSAZON integer, KAJAAZON integer, BERLETEKAZON integer, "
                     "ALKAZON integer",
                     "AZONOSITO integer"},
        ContractCase{{"KuponokModositas"}, "PROC_KUPONOK_MODOSITAS", "MELYIK integer, BTORZSAZON2 integer", ""},
        ContractCase{{"KuponokTorles"}, "PROC_KUPONOK_TORLES", kMelyik, ""},
        ContractCase{{"ModositasokBeszuras"},
                     "PROC_MODOSITASOK_BESZURAS",
                     "KOMPNAME varchar(100), FORMNAME varchar(100), BTORZSAZON integer, ERTEK integer, "
                     "MEGJEGY varchar(100), ALKAZON integer",
                     ""}),
    CaseName());

}  // namespace
