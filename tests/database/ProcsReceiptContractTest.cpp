// Names and types of the inputs and outputs of the receipt, order and production
// procedures as the sale, payment, order and production windows set them by name
// and read them back (the selectable ones by position, so their result columns
// keep their order).
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using testsupport::ProcContractCase;

namespace {

// Empty fixture: the check and the parameter type come from ProcContractTest, and this class only
// gives the receipt, order and production cases a suite name of their own. GoogleTest ties the
// parts together by that name, so the TEST_P below and the INSTANTIATE_TEST_SUITE_P after it must
// both use this class; rename all three together. Since nothing is stored here and GoogleTest
// builds a new fixture object for every case, no case can depend on what an earlier one left in
// the fixture.
class ProcsReceiptContractTest : public testsupport::ProcContractTest {};

// The body runs once for each row of the table below, with GetParam() returning that row, and
// hands it unchanged to the inherited expectContract. No procedure is named here, so covering
// another one, or following a changed parameter or column, means editing a row and not this body.
// Each row is reported as a test of its own, so a mismatch in one procedure does not keep the
// remaining rows from running.
TEST_P(ProcsReceiptContractTest, TakesAndGivesWhatTheCallersUse) { expectContract(GetParam()); }

// Each row holds a short case label in its own inner braces, the database name of the procedure,
// its inputs and its outputs, the last two as comma-separated "NAME type" lists. An empty string
// stands for an empty list: KmotorzsModosit has inputs but no outputs, RendjegytBeszurasMind has
// neither. Adjacent literals are joined by the compiler without a separator, so a piece that
// continues must end in ", ", or two entries fuse. Seven rows share one output list, while
// KmtorzsGyartasLekerdez has STATUS after UZLET, which moves GYARTASROVIDNEV from zero-based
// position 20 to 21. CaseName() supplies the test name suffixes, which GoogleTest requires to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Receipts, ProcsReceiptContractTest,
    ::testing::Values(
        ProcContractCase{{"KajagycsopBeszuras"},
                         "PROC_KAJAGYCSOP_BESZURAS",
                         "MEGNEV varchar(100), MEGJEGY varchar(100), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"KajagycsopLekerdez"},
                         "PROC_KAJAGYCSOP_LEKERDEZ",
                         "MELYIK integer, KAJAGYCSOPAZON integer, RAKTARAZON integer, OSSZETEVOAZON integer, "
                         "MENNYISEG numeric(18,4)",
                         "MENNYS numeric(18,2), MERTEK varchar(30), MEGNEV varchar(100), KAJAAZON integer, "
                         "SORSZAM integer"},
        ProcContractCase{{"KajagycsopTorles"}, "PROC_KAJAGYCSOP_TORLES", "MELYIK integer", "TOROLVE char(1)"},
        ProcContractCase{{"KajagyposztBeszuras"},
                         "PROC_KAJAGYPOSZT_BESZURAS",
                         "MEGNEV varchar(100), MEGJEGY varchar(100), ALKAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"KajagyposztTorles"}, "PROC_KAJAGYPOSZT_TORLES", "MELYIK integer", "TOROLVE char(1)"},
        ProcContractCase{{"KmotorzsBeszuras"},
                         "PROC_KMOTORZS_BESZURAS",
                         "MEGNEV varchar(100), KMTORZSAZON integer, MENNYISEG numeric(18,4), OSSZEG numeric(18,4), "
                         "ASZTALSZAM integer, RENDJEGYAZON integer, TEMP char(1), KAJARARAFIZETAZON integer, "
                         "KAJAAZON integer, EGYSEGAZON integer, DOLGOZOAZON integer, PULTSZAM integer, "
                         "ALKAZON integer, IBINIAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"KmotorzsModosit"},
                         "PROC_KMOTORZS_MODOSIT",
                         "MELYIK integer, KMTORZSAZON integer, MENNYISEG numeric(18,4), ALKAZON integer, "
                         "IBINIAZON integer",
                         ""},
        ProcContractCase{{"KmotorzsTorles"},
                         "PROC_KMOTORZS_TORLES",
                         "MELYIK integer, KMOTORZSAZON integer, ALKAZON integer, IBINIAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsAfa"},
                         "PROC_KMTORZS_AFA",
                         "MELYIK integer, RENDJEGYAZON integer, EGYSEGAZON integer, ASZTALSZAM integer, "
                         "PULTSZAM integer, ALKAZON integer",
                         "AFAERTEK1 integer, AFAMEGNEV1 varchar(15), AFAERTEK2 integer, AFAMEGNEV2 varchar(15), "
                         "AFAERTEK3 integer, AFAMEGNEV3 varchar(15), AFAERTEK4 integer, AFAMEGNEV4 varchar(15), "
                         "ALKFELVETTE varchar(30)"},
        ProcContractCase{{"KmtorzsAr"},
                         "PROC_KMTORZS_AR",
                         "ALKAZON integer, ASZTALSZAM integer, DATUMIG date, DATUMTOL date, EGYSEGAZON integer, "
                         "MELYIK integer, RENDJEGYAZON integer",
                         "EGYSEGAR numeric(18,4), KAJAAR numeric(18,4)"},
        ProcContractCase{{"KmtorzsAsztalcsere"},
                         "PROC_KMTORZS_ASZTALCSERE",
                         "ALKAZON integer, ASZTALRA integer, ASZTALROL integer, MELYIK integer, EGYSEGAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsBeszuras"},
                         "PROC_KMTORZS_BESZURAS",
                         "ALKAZON integer, ASZTALSZAM integer, DOLGOZOAZON integer, EGYSEGAZON integer, "
                         "KAJAAR numeric(18,4), KAJAAZON integer, MENNYISEG numeric(18,4), PULTSZAM integer, "
                         "RENDELES varchar(1), RENDJEGYAZON integer",
                         "AZONOSITO integer"},
        ProcContractCase{{"KmtorzsEladas"},
                         "PROC_KMTORZS_ELADAS",
                         "MELYIK integer, ASZTALSZAM integer, RENDJEGYAZON integer, RAKTARAZON integer, "
                         "EGYSEGAZON integer, FIZMODAZON integer, ALKAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsGyartasLekerdez"},
                         "PROC_KMTORZS_GYARTAS_LEKERDEZ",
                         "MELYIK integer, RENDJEGYAZON integer, DATUMTOL timestamp, DATUMIG timestamp",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), STATUS integer, "
                         "GYARTASROVIDNEV varchar(4), EGYSEGROVIDMEGNEV varchar(2), ATVEVOROVIDNEV varchar(4), "
                         "RENDJEGYNEV varchar(80), ATVETELDATUM timestamp, GYARTASDATUM timestamp, "
                         "KAJAPOSZTAZON integer, EGYSEGAZON integer, SZALLITODATUM timestamp, "
                         "SZALLITOROVIDNEV varchar(4), KELLEK char(1)"},
        ProcContractCase{{"KmtorzsGyartasMind"},
                         "PROC_KMTORZS_GYARTAS_MIND",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsGyartasModosit"},
                         "PROC_KMTORZS_GYARTAS_MODOSIT",
                         "MELYIK integer, KMTORZSAZON integer, MENNYISEG numeric(18,4), DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, DATUM timestamp, ALKAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsGyartasMunkalap"},
                         "PROC_KMTORZS_GYARTAS_MUNKALAP",
                         "MELYIK integer, KAJAGYPOSZTAZON integer, EGYSEGAZON1 integer, EGYSEGAZON2 integer, "
                         "EGYSEGAZON3 integer, EGYSEGAZON4 integer, EGYSEGAZON5 integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp",
                         "MEGNEV varchar(100), OSSZESEN varchar(10), MENNYISEGR1 varchar(10), "
                         "MENNYISEGK1 varchar(10), MENNYISEGR2 varchar(10), MENNYISEGK2 varchar(10), "
                         "MENNYISEGR3 varchar(10), MENNYISEGK3 varchar(10), MENNYISEGR4 varchar(10), "
                         "MENNYISEGK4 varchar(10), MENNYISEGR5 varchar(10), MENNYISEGK5 varchar(10)"},
        ProcContractCase{{"KmtorzsGyartasNMind"},
                         "PROC_KMTORZS_GYARTAS_N_MIND",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsGyartasNUzlet"},
                         "PROC_KMTORZS_GYARTAS_N_UZLET",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsGyartasNVevo"},
                         "PROC_KMTORZS_GYARTAS_N_VEVO",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsGyartasUzlet"},
                         "PROC_KMTORZS_GYARTAS_UZLET",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsGyartasVevo"},
                         "PROC_KMTORZS_GYARTAS_VEVO",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsLekerdez"},
                         "PROC_KMTORZS_LEKERDEZ",
                         "MELYIK integer, RENDJEGYAZON integer, ASZTALSZAM integer, DATUMTOL timestamp, "
                         "DATUMIG timestamp, EGYSEGAZON integer, ALKAZON integer",
                         "MEGNEV varchar(100), MENNYISEG numeric(18,4), KAJAAR numeric(18,4), OPCIO char(1), "
                         "HONNAN integer, KMTORZSAZON integer, KMOTORZSAZON integer, EGYSEGAR numeric(18,4), "
                         "AFAOSSZEG numeric(18,4), AFAMEGNEV varchar(15), RJEGYAZON integer, NYOMTATVA char(1), "
                         "KAJAGYPOSZTAZON integer, GYARTASNAL char(1), GYARTOTTMENNYISEG numeric(18,4), "
                         "ATVETTMENNYISEG numeric(18,4), GYARTOTTPOTMENNYISEG numeric(18,4), "
                         "ATVETTPOTMENNYISEG numeric(18,4), KAJAAZON integer, UZLET char(1), "
                         "GYARTASROVIDNEV varchar(4), ATVEVOROVIDNEV varchar(4), ATVETELDATUM timestamp, "
                         "RENDELES char(1), RAKTARMENNYISEG numeric(18,4), NYOMTATNI char(1), DATUM timestamp"},
        ProcContractCase{{"KmtorzsNyomtatva"},
                         "PROC_KMTORZS_NYOMTATVA",
                         "MELYIK integer, KMTORZSAZON integer, ASZTAL integer, ALKAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsTorles"},
                         "PROC_KMTORZS_TORLES",
                         "MELYIK integer, KMTORZSAZON integer, RENDJEGYAZON integer, EGYSEGAZON integer, "
                         "ALKAZON integer",
                         ""},
        ProcContractCase{{"KmtorzsVisszaru"},
                         "PROC_KMTORZS_VISSZARU",
                         "MELYIK integer, RENDJEGYAZON integer, RAKTARAZON1 integer, RAKTARAZON2 integer, "
                         "EGYSEGAZON integer, ALKAZON integer",
                         ""},
        ProcContractCase{{"RendjegyBeszuras"},
                         "PROC_RENDJEGY_BESZURAS",
                         "AKTIV char(1), ALKAZON integer, ALKFELVETTE integer, ALKFIZ integer, CIM varchar(80), "
                         "DOLGOZOAZON integer, EGYSEGAZON integer, ELADASHONNAN integer, ELOLEG numeric(18,4), "
                         "EMAIL varchar(40), FAX varchar(15), FELIRAT varchar(100), FELIRAT2 varchar(100), "
                         "FELIRAT3 varchar(100), FIZDATUM timestamp, FIZMODAZON integer, FIZMODAZONE integer, "
                         "FIZMODAZONH integer, FIZMODAZONK integer, HATDATUM timestamp, HATRALEK numeric(18,4), "
                         "INTRENDSZAM varchar(20), IRANYITO varchar(4), KAMATAZON integer, KEDV numeric(18,4), "
                         "KEDVEAN varchar(14), KEDVNEV varchar(80), KEDVSZAZALEK varchar(5), KISZIDO varchar(20), "
                         "MEGJEGY varchar(500), MINTAEGYSEGAZON integer, MOBIL varchar(15), NEV varchar(80), "
                         "NTAKKASSZA varchar(1), OSSZEG numeric(18,4), RENDELES char(1), ROVIDNEV varchar(4), "
                         "SABLON char(1), "
                         "TAGOKAZON integer, TEL varchar(15), TELJESCIM varchar(136), UZLET char(1), "
                         "VAROS varchar(50)",
                         "AZONOSITO integer"},
        ProcContractCase{{"RendjegyLekerdez"},
                         "PROC_RENDJEGY_LEKERDEZ",
                         "RENDJEGYAZON integer",
                         "NEV varchar(80), IRANYITO varchar(4), VAROS varchar(50), CIM varchar(80), "
                         "TELJESCIM varchar(136), TEL varchar(15), MOBIL varchar(15), FAX varchar(15), "
                         "EMAIL varchar(40), OSSZEG numeric(18,4), FIZMODAZON integer, ELOLEG numeric(18,4), "
                         "FIZMODAZONE integer, HATRALEK numeric(18,4), FIZMODAZONH integer, MEGJEGY varchar(500), "
                         "EGYSEGAZON integer, TAGOKAZON integer, KAMATAZON integer, FELIRAT varchar(100), "
                         "FELIRAT2 varchar(100), HATDATUM timestamp, FIZDATUM timestamp, ALKFIZ integer, "
                         "ALKFELVETTE integer, RENDELES char(1), KEDV numeric(18,4), FIZMODAZONK integer, "
                         "ELADASHONNAN integer, AKTIV char(1), KEDVSZAZALEK varchar(5), KEDVNEV varchar(80), "
                         "KEDVEAN varchar(14), FELIRAT3 varchar(100), ROVIDNEV varchar(4), DOLGOZOAZON integer, "
                         "ALKAZON integer, AZON integer, FIZMODMEGNEV varchar(30), EGYSEGMEGNEV varchar(30), "
                         "TAGOKNEV varchar(80), KAMATMEGNEV varchar(30), ALKFIZNEV varchar(30), "
                         "ALKFELVETTENEV varchar(30), DOLGOZONEV varchar(80), ALKNEV varchar(30), "
                         "OSSZESEN numeric(18,4)"},
        ProcContractCase{{"RendjegyModosit"},
                         "PROC_RENDJEGY_MODOSIT",
                         "MELYIK integer, RENDJEGYAZON integer, AKTIV char(1), HIBAS char(1), ELOLEG numeric(18,4), "
                         "FIZMODAZONE integer, ALKFIZ integer, OSSZEG numeric(18,4), FIZMODAZON integer, "
                         "KEDV numeric(18,4), KEDVSZAZALEK varchar(5), KEDVNEV varchar(80), KEDVEAN varchar(14), "
                         "FIZMODAZONK integer, DOLGOZOAZON integer, TAGOKAZON integer, KAMATAZON integer",
                         ""},
        ProcContractCase{{"RendjegyModosit2"},
                         "PROC_RENDJEGY_MODOSIT2",
                         "RENDJEGYAZON integer, NEV varchar(80), IRANYITO varchar(4), VAROS varchar(50), "
                         "CIM varchar(80), TELJESCIM varchar(136), TEL varchar(15), HATDATUM timestamp, "
                         "ROVIDNEV varchar(4), MEGJEGY varchar(500), FELIRAT varchar(100), FELIRAT2 varchar(100), "
                         "FELIRAT3 varchar(100), EGYSEGAZON integer, UZLET char(1), KISZIDO varchar(20), "
                         "INTRENDSZAM varchar(20), KEDV numeric(18,4), KEDVSZAZALEK varchar(5), "
                         "KEDVNEV varchar(80), KEDVEAN varchar(14), FIZMODAZONK integer, TAGOKAZON integer, "
                         "KAMATAZON integer",
                         ""},
        ProcContractCase{{"RendjegyModositNtak"},
                         "PROC_RENDJEGY_MODOSIT_NTAK",
                         "NTAKJSON char(1), NTAKKASSZA varchar(1), NTAKUPLOAD char(1), RENDJEGYAZON integer",
                         ""},
        ProcContractCase{{"RendjegytBeszurasMind"}, "PROC_RENDJEGYT_BESZURAS_MIND", "", ""}),
    CaseName());

}  // namespace
