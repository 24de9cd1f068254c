// Names and types of the inputs and outputs of the facility, booking, course and
// instructor procedures as the boards, entry dialogs and course and instructor
// windows set them by name and read them back (the two selectable ones by
// position, so their arguments and result columns keep their order).
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using testsupport::ProcContractCase;

namespace {

// Runs one parameterised GoogleTest body over a table of stored procedure signatures, so every
// procedure in the table is a separate test case. Each row carries a braced case label, the
// procedure's name, its input list and its output list, both lists written as comma-separated name
// and type pairs. GoogleTest hands a row to the test body, which passes it on to the shared
// harness. The fixture adds no state or setup of its own; it exists as a distinct type so that the
// table at the end is bound to this suite alone. A new procedure therefore needs only a new row.
class ProcsFacilityContractTest : public testsupport::ProcContractTest {};

// GetParam() returns the row of the current case, so this body runs once per row with a fresh
// fixture object, and a mismatch is reported against that one procedure while the other rows still
// run. For the AgyTorles row, for example, it passes on PROC_AGY_TORLES with the single input
// MELYIK integer and an empty output list. Whatever a procedure needs checked has to be expressed
// in its row, since nothing here branches on the procedure.
TEST_P(ProcsFacilityContractTest, TakesAndGivesWhatTheCallersUse) { expectContract(GetParam()); }

// Adjacent string literals join into one list, so a line that continues must end in a comma and
// space, or two entries fuse into one. An empty last string means no outputs are listed. Similar
// rows are not interchangeable: AgyZseton lists DATUMIG before DATUMTOL and puts SORSZAM last,
// while FallZseton and SzoliZseton put SORSZAM second and DATUMTOL before DATUMIG. Likewise the
// booking Beszuras rows name the flag KUPONOS, but the Modositas rows name it KUPON. CaseName()
// supplies the test name suffixes, which GoogleTest requires to be unique within the suite, so
// each label must differ from the others.
INSTANTIATE_TEST_SUITE_P(
    Facilities, ProcsFacilityContractTest,
    ::testing::Values(
        ProcContractCase{{"AerobicBeszuras"},
                         "PROC_AEROBIC_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "OKTATOKAZON integer, EDZESTIPUSAZON integer, TEREMAZON integer, BSTATAZON integer, "
                         "BERLETEKAZON integer, SORSZAM integer, ALKALOM integer, TEL varchar(15), KUPONOS char(1), "
                         "INGYENES char(1), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"AerobicModositas"},
                         "PROC_AEROBIC_MODOSITAS",
                         "MELYIK integer, BSTATAZON integer, TEL varchar(15), KUPON char(1), INGYENES char(1)",
                         ""},
        ProcContractCase{{"AerobicTorles"}, "PROC_AEROBIC_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"AgyakBeszuras"},
                         "PROC_AGYAK_BESZURAS",
                         "CSOPMEGNEV varchar(30), CSOPMEGJEGY varchar(30), CSOPAKTIV char(1), MEGNEV1 varchar(30), "
                         "MEGJEGY1 varchar(30), AKTIV1 char(1), MEGNEV2 varchar(30), MEGJEGY2 varchar(30), "
                         "AKTIV2 char(1), MEGNEV3 varchar(30), MEGJEGY3 varchar(30), AKTIV3 char(1), "
                         "MEGNEV4 varchar(30), MEGJEGY4 varchar(30), AKTIV4 char(1), EGYSEGAZON integer, "
                         "ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"AgyBeszuras"},
                         "PROC_AGY_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "AGYAKAZON integer, AGYAKCSOPAZON integer, BSTATAZON integer, BERLETEKAZON integer, "
                         "SORSZAM integer, ALKALOM integer, TEL varchar(15), KUPONOS char(1), INGYENES char(1), "
                         "ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"AgyModositas"},
                         "PROC_AGY_MODOSITAS",
                         "MELYIK integer, BSTATAZON integer, TEL varchar(15), KUPON char(1), INGYENES char(1)",
                         ""},
        ProcContractCase{{"AgyTorles"}, "PROC_AGY_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"AgyZseton"},
                         "PROC_AGY_ZSETON",
                         "AGYAKCSOPAZON integer, DATUMIG date, DATUMTOL date, SORSZAM integer",
                         "ZSETON integer"},
        ProcContractCase{{"BertablafejBeszuras"},
                         "PROC_BERTABLAFEJ_BESZURAS",
                         "ALKAZON integer, MEGJEGY varchar(40), MEGNEV varchar(40)",
                         ""},
        ProcContractCase{{"BertablafejTorles"}, "PROC_BERTABLAFEJ_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"BertablaBeszuras"},
                         "PROC_BERTABLA_BESZURAS",
                         "ALKAZON integer, BERTABLAFEJAZON integer, FOIG integer, FOTOL integer, KAMATAZON integer, "
                         "OKTATOBER numeric(18,4)",
                         ""},
        ProcContractCase{{"BertablaTorles"}, "PROC_BERTABLA_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"EdzestipusBeszuras"},
                         "PROC_EDZESTIPUS_BESZURAS",
                         "MEGNEV varchar(30), MEGJEGY varchar(30), MAXLETSZAM integer, AKTIV char(1), "
                         "ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"EdzestipusEngedely"},
                         "PROC_EDZESTIPUS_ENGEDELY",
                         "EDZESTIPUSAZON integer, BERLETEKAZON integer",
                         "MEHET char(1)"},
        ProcContractCase{{"EmailkiBeszuras"},
                         "PROC_EMAILKI_BESZURAS",
                         "ALKAZON integer, CSATOLMANY varchar(100), SZOVEG varchar(5000), TARGY varchar(100)",
                         ""},
        ProcContractCase{{"EmailkiTorles"}, "PROC_EMAILKI_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"FallBeszuras"},
                         "PROC_FALL_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "PALYAKAZON integer, PALYAKCSOPAZON integer, BSTATAZON integer, BERLETEKAZON integer, "
                         "SORSZAM integer, ALKALOM integer, TEL varchar(15), KUPONOS char(1), INGYENES char(1), "
                         "ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"FallModositas"},
                         "PROC_FALL_MODOSITAS",
                         "MELYIK integer, BSTATAZON integer, TEL varchar(15), KUPON char(1), INGYENES char(1)",
                         ""},
        ProcContractCase{{"FallTorles"}, "PROC_FALL_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"FallZseton"},
                         "PROC_FALL_ZSETON",
                         "PALYAKCSOPAZON integer, SORSZAM integer, DATUMTOL date, DATUMIG date",
                         "ZSETON integer"},
        ProcContractCase{{"GepekBeszuras"},
                         "PROC_GEPEK_BESZURAS",
                         "CSOPMEGNEV varchar(30), CSOPMEGJEGY varchar(30), CSOPAKTIV char(1), MEGNEV1 varchar(30), "
                         "MEGJEGY1 varchar(30), AKTIV1 char(1), MEGNEV2 varchar(30), MEGJEGY2 varchar(30), "
                         "AKTIV2 char(1), MEGNEV3 varchar(30), MEGJEGY3 varchar(30), AKTIV3 char(1), "
                         "MEGNEV4 varchar(30), MEGJEGY4 varchar(30), AKTIV4 char(1), EGYSEGAZON integer, "
                         "ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"Lekerdezo4"},
                         "PROC_LEKERDEZO4",
                         "MELYIK integer, OKTATOKAZON integer, DATUMTOL date, DATUMIG date",
                         "ORADATUMTOL date, ORADATUMIG date, ORAMEGNEV varchar(30), TEREMMEGNEV varchar(30), "
                         "LETSZAM integer, OSSZEG numeric(18,4), FIZMODMEGNEV varchar(30), ORATIPUS varchar(30), "
                         "MEGJEGY2 varchar(100), ALKNEV varchar(30), DATUM timestamp, MEGJEGY varchar(30), "
                         "ELLENORIZVE char(1)"},
        ProcContractCase{{"MedencecsopBeszuras"},
                         "PROC_MEDENCECSOP_BESZURAS",
                         "ALKAZON integer, MEGJEGY varchar(30), MEGNEV varchar(30)",
                         ""},
        ProcContractCase{{"MedenceBeszuras"},
                         "PROC_MEDENCE_BESZURAS",
                         "MEGNEV varchar(30), MEGJEGY varchar(30), AKTIV char(1), MEDENCECSOPAZON integer, "
                         "EGYSEGAZON integer, ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"OktatokberBeszuras"},
                         "PROC_OKTATOKBER_BESZURAS",
                         "OKTATOKAZON integer, EDZESTIPUSAZON integer, BERTABLAFEJAZON integer, JUTALEK char(1), "
                         "JUTALEKTIPUSAZON integer, ALKAZON integer",
                         ""},
        ProcContractCase{{"OktatokberTorles"}, "PROC_OKTATOKBER_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"OktatokkifizBeszuras"},
                         "PROC_OKTATOKKIFIZ_BESZURAS",
                         "MEGJEGY varchar(30), TEREMAZON integer, ORADATUM date, SORSZAM integer, "
                         "OKTATOKAZON integer, TAGLETSZAM integer, EDZESTIPUSAZON integer, OSSZEG numeric(18,4), "
                         "FIZMODAZON integer, ORATIPUS varchar(30), MEGJEGY2 varchar(100), ALKAZON integer",
                         ""},
        ProcContractCase{{"OktatokkifizLekerdez"},
                         "PROC_OKTATOKKIFIZ_LEKERDEZ",
                         "DATUMTOL date, DATUMIG date, OKTATOKAZON integer, KUPONTBESZAMOL char(1), "
                         "INGYENESTBESZAMOL char(1)",
                         "OKTATONEV varchar(30), LETSZAM integer, TEREMMEGNEV varchar(80), ORAMEGNEV varchar(30), "
                         "ORADATUM date, OSSZEG numeric(18,4), TEREMAZON integer, EDZESTIPUSAZON integer, "
                         "SORSZAM integer, OKTAZON integer, ORATIPUS varchar(30), MEGJEGY varchar(100)"},
        ProcContractCase{{"OktatokkifizRendezes"},
                         "PROC_OKTATOKKIFIZ_RENDEZES",
                         "OKTATOKAZON integer, EGYSEGAZON integer, MOST timestamp, ALKAZON integer",
                         "DARAB integer"},
        ProcContractCase{{"OktatokkifizTorles"}, "PROC_OKTATOKKIFIZ_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"OktatokBeszuras"},
                         "PROC_OKTATOK_BESZURAS",
                         "NEV varchar(30), CIM varchar(80), TEL varchar(30), TELJESNEV varchar(100), "
                         "EMAIL varchar(40), MEGJEGY varchar(30), AKTIV char(1), ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"OrarendzarBeszuras"},
                         "PROC_ORARENDZAR_BESZURAS",
                         "NAPOKAZON integer, ERVDATUM date, ALKAZON integer",
                         ""},
        ProcContractCase{{"PalyakBeszuras"},
                         "PROC_PALYAK_BESZURAS",
                         "CSOPMEGNEV varchar(30), CSOPMEGJEGY varchar(30), CSOPAKTIV char(1), MEGNEV1 varchar(30), "
                         "MEGJEGY1 varchar(30), AKTIV1 char(1), MEGNEV2 varchar(30), MEGJEGY2 varchar(30), "
                         "AKTIV2 char(1), MEGNEV3 varchar(30), MEGJEGY3 varchar(30), AKTIV3 char(1), "
                         "MEGNEV4 varchar(30), MEGJEGY4 varchar(30), AKTIV4 char(1), EGYSEGAZON integer, "
                         "ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"Panelek"},
                         "PROC_PANELEK",
                         "MELYIK integer, DATUM date, TEREMAZON integer, SORSZAM integer",
                         "BELEPVE integer, ELOJEGYEZVE integer, KUPONOS integer, INGYENES integer"},
        ProcContractCase{{"SzolicsoBeszuras"},
                         "PROC_SZOLICSO_BESZURAS",
                         "CSEREDATUM date, GEPEKAZON integer, ALKAZON integer, MEGJEGY varchar(30)",
                         ""},
        ProcContractCase{{"SzolicsoTorles"}, "PROC_SZOLICSO_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"SzoliBeszuras"},
                         "PROC_SZOLI_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "GEPEKAZON integer, GEPEKCSOPAZON integer, BSTATAZON integer, BERLETEKAZON integer, "
                         "SORSZAM integer, ALKALOM integer, TEL varchar(15), KUPONOS char(1), INGYENES char(1), "
                         "ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"SzoliModositas"},
                         "PROC_SZOLI_MODOSITAS",
                         "MELYIK integer, BSTATAZON integer, TEL varchar(15), KUPON char(1), INGYENES char(1)",
                         ""},
        ProcContractCase{{"SzoliTorles"}, "PROC_SZOLI_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"SzoliZseton"},
                         "PROC_SZOLI_ZSETON",
                         "GEPEKCSOPAZON integer, SORSZAM integer, DATUMTOL date, DATUMIG date",
                         "ZSETON integer"},
        ProcContractCase{{"TanfolyambefizetesB"},
                         "PROC_TANFOLYAMBEFIZETES_B",
                         "TANFOLYAMTAGOKAZON integer, OSSZEG numeric(18,4), FIZMODAZON integer, "
                         "MEGJEGY varchar(100), ALKALMATFIZET char(1), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyambelepesBeszuras"},
                         "PROC_TANFOLYAMBELEPES_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "OKTATOKAZON integer, EDZESTIPUSAZON integer, TEREMAZON integer, BSTATAZON integer, "
                         "BERLETEKAZON integer, TANFOLYAMIDOPONTAZON integer, ALKALOM integer, TEL varchar(15), "
                         "KUPONOS char(1), INGYENES char(1), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyambelepesTorles"}, "PROC_TANFOLYAMBELEPES_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"TanfolyamberletBeszuras"},
                         "PROC_TANFOLYAMBERLET_BESZURAS",
                         "TANFOLYAMAZON integer, BERLETEKAZON integer, ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyamcsopBeszuras"},
                         "PROC_TANFOLYAMCSOP_BESZURAS",
                         "ALKAZON integer, MEGJEGY varchar(30), MEGNEV varchar(30)",
                         ""},
        ProcContractCase{{"TanfolyamcsopTorles"}, "PROC_TANFOLYAMCSOP_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"TanfolyamidopontBeszuras"},
                         "PROC_TANFOLYAMIDOPONT_BESZURAS",
                         "DATUMTOL date, IDOTOL time, IDOIG time, TANFOLYAMAZON integer, TEREMAZON integer, "
                         "OKTATOKAZON integer, EDZESTIPUSAZON integer, OKTATOBER numeric(18,4), KAMATAZON integer, "
                         "JUTALEK char(1), EGYSEGAZON integer, ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{
            {"TanfolyamidopontTolas"}, "PROC_TANFOLYAMIDOPONT_TOLAS", "NAPSZAM integer, TANFOLYAMAZON integer", ""},
        ProcContractCase{{"TanfolyamidopontTorles"}, "PROC_TANFOLYAMIDOPONT_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"TanfolyamtagokBeszuras"},
                         "PROC_TANFOLYAMTAGOK_BESZURAS",
                         "TANFOLYAMAZON integer, TAGOKAZON integer, NEV varchar(80), EAN varchar(14), "
                         "CIM varchar(80), TEL varchar(15), MOBIL varchar(15), FAX varchar(15), EMAIL varchar(40), "
                         "MEGJEGY varchar(30), ADOSZAM varchar(20), ADOAZONOSITO varchar(20), NEME char(1), "
                         "SZULDATUM date, KULFOLDI char(1), DIAK char(1), DIAKIGSZAM varchar(20), DIAKDATUM date, "
                         "TAJ varchar(11), ANYJANEVE varchar(80), DOLGOZO char(1), TESIIGAZOLAS char(1), "
                         "SULIKAR varchar(80), SULIEVF varchar(80), SULISZAK varchar(80), SULIEHAKOD varchar(80), "
                         "SULISPORTAG varchar(80), KEDVEZMENYES char(1), ALTALANOSHIRLEVEL char(1), "
                         "SPECIALISHIRLEVEL char(1), JELENTKEZESILAP char(1), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyamtagokModositas"},
                         "PROC_TANFOLYAMTAGOK_MODOSITAS",
                         "MELYIK integer, BTORZSAZON integer, TAGOKAZON integer, VNK varchar(14), AKCIOS char(1), "
                         "ALKAZON integer",
                         ""},
        ProcContractCase{{"TanfolyamtagokModositas2"}, "PROC_TANFOLYAMTAGOK_MODOSITAS2", "MELYIK integer", ""},
        ProcContractCase{{"TanfolyamtagokTorles"}, "PROC_TANFOLYAMTAGOK_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"TanfolyamBeszuras"},
                         "PROC_TANFOLYAM_BESZURAS",
                         "MEGNEV varchar(40), MEGJEGY varchar(40), LETSZAM integer, DIJ numeric(18,4), "
                         "KEDVDIJ numeric(18,4), AFASDIJ numeric(18,4), EGYEBDIJ numeric(18,4), "
                         "BERLETEKAZON integer, KEDVBERLETEKAZON integer, AFASBERLETEKAZON integer, "
                         "EGYEBBERLETEKAZON integer, NAPSZAM integer, DATUMTOL date, IDOTOL time, IDOIG time, "
                         "TEREMAZON integer, OKTATOKAZON integer, EDZESTIPUSAZON integer, OKTATOBER numeric(18,4), "
                         "KAMATAZON integer, JUTALEK char(1), POTOLHATO char(1), ALAPBERLET char(1), "
                         "KEDVBERLET char(1), AFASBERLET char(1), EGYEBBERLET char(1), TANFOLYAMCSOPAZON integer, "
                         "EGYSEGAZON integer, ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyamKlonozas"},
                         "PROC_TANFOLYAM_KLONOZAS",
                         "MEGNEV varchar(40), MEGJEGY varchar(40), NAPSZAM integer, TANFOLYAMAZON integer, "
                         "EGYSEGAZON integer, ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"TanfolyamTorles"}, "PROC_TANFOLYAM_TORLES", "MELYIK integer", ""},
        ProcContractCase{{"TeremcsopBeszuras"},
                         "PROC_TEREMCSOP_BESZURAS",
                         "MEGNEV varchar(30), MEGJEGY varchar(30), ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"TeremBeszuras"},
                         "PROC_TEREM_BESZURAS",
                         "MEGNEV varchar(30), MEGJEGY varchar(30), AKTIV char(1), TEREMCSOPAZON integer, "
                         "EGYSEGAZON integer, ALKAZON integer",
                         "BESZURVA char(1)"},
        ProcContractCase{{"UszasBeszuras"},
                         "PROC_USZAS_BESZURAS",
                         "NEV varchar(80), EAN varchar(14), TAGOKAZON integer, ERVDATUM date, TOL time, IG time, "
                         "OKTATOKAZON integer, EDZESTIPUSAZON integer, MEDENCEAZON integer, BSTATAZON integer, "
                         "BERLETEKAZON integer, SORSZAM integer, ALKALOM integer, TEL varchar(15), KUPONOS char(1), "
                         "INGYENES char(1), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"UszasModositas"},
                         "PROC_USZAS_MODOSITAS",
                         "MELYIK integer, BSTATAZON integer, TEL varchar(15), KUPON char(1), INGYENES char(1)",
                         ""},
        ProcContractCase{{"UszasTorles"}, "PROC_USZAS_TORLES", "MELYIK integer", ""}),
    CaseName());

}  // namespace
