// Values no caller can mean are refused by the procedures that write sales, money, occasions,
// stock and entries, with a named exception the program shows in Hungarian, and nothing is
// written; the till report sums what is stored without overflowing.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <functional>

using testsupport::Row;

namespace {

struct BadInputCase : NamedCase {
    const char* procedure;
    std::function<void(Row&)> spoil;  // turns the fixture's sound call into a bad one
    const char* exception;
    const char* table;  // nothing is written here
};

class ProcsBadInputTest : public ProcedureTest, public ::testing::WithParamInterface<BadInputCase> {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        member = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"OSSZEG", 0}});
        passType = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}});
        product = insert("KAJA", {{"MEGNEV", "Ásványvíz"}});
        article = insert("SZAMLACIKK", {{"MEGNEV", "Belépőjegy"}, {"AFAKULCSAZON", 3}, {"MERTEKEAZON", 1}});
        pass = call("PROC_BTORZS_BESZURAS", sound("PROC_BTORZS_BESZURAS"))["AZONOSITO"].toInt();
    }
    // A call each procedure accepts.
    Row sound(const QString& procedure) const {
        const QDate day = today();
        if (procedure == "PROC_BTORZS_BESZURAS")
            return {{"MENNYISEG", 1},
                    {"BERLETEKAZON", passType},
                    {"ALKALOM", 10},
                    {"FIZMODAZON", 1},
                    {"BERLETAR", 12000},
                    {"ERVDATUM", day},
                    {"ERVDATUMIG", day.addDays(30)},
                    {"LEJARDATUM", day.addDays(30)},
                    {"TAGOKAZON", member},
                    {"VASMODAZON", 1},
                    {"EGYSEGAZON", 1},
                    {"ALKAZON", 1}};
        if (procedure == "PROC_BSTAT_BESZURAS_REGIDOBE")
            return {{"TAGOKAZON", member}, {"BERLETEKAZON", passType},      {"BTORZSAZON", pass}, {"ALKALOM", 1},
                    {"ERVDATUM", day},     {"LEJARDATUM", day.addDays(30)}, {"EGYSEGAZON", 1},    {"ALKAZON", 1}};
        if (procedure == "PROC_KTORZS_ELADAS")
            return {{"MENNYISEG", -2}, {"KAJAAZON", product}, {"KAJAAR", 350},
                    {"FIZMODAZON", 1}, {"EGYSEGAZON", 1},     {"ALKAZON", 1}};
        if (procedure == "PROC_TTORZS_BESZURAS")
            return {{"OSSZEG", 5000}, {"FIZMODAZON", 1}, {"BEKIFIZMODAZON", 6}, {"EGYSEGAZON", 1}, {"ALKAZON", 1}};
        if (procedure == "PROC_TAGSAGI_OSSZEG") return {{"TAGOKAZON", member}, {"OSSZEG", 3000}};
        if (procedure == "PROC_SZAMLARA_BESZURAS")
            return {{"SZAMLACIKKAZON", article}, {"BRUTTOAR", 2950}, {"MENNYISEG", 2}, {"ALKAZON", 1}};
        return {};
    }
    int member = 0, passType = 0, product = 0, pass = 0, article = 0;
};

TEST_P(ProcsBadInputTest, IsRefusedByNameAndWritesNothing) {
    const BadInputCase& c = GetParam();
    Row in = sound(c.procedure);
    const int before = count(c.table);
    call(c.procedure, in);  // the sound call goes through
    ASSERT_EQ(count(c.table), before + (QString(c.table) == "TAGOK" ? 0 : 1));
    c.spoil(in);
    const int written = count(c.table);
    const db::DbError e = callRefused(c.procedure, in);
    EXPECT_EQ(e.exceptionName(), c.exception) << e.message().toStdString();
    EXPECT_FALSE(e.exceptionMessage().isEmpty());
    EXPECT_EQ(count(c.table), written);
}

const auto set = [](const char* name, QVariant v) { return [=](Row& r) { r[name] = v; }; };

INSTANTIATE_TEST_SUITE_P(
    Writers, ProcsBadInputTest,
    ::testing::Values(
        BadInputCase{{"SaleWithEveryKeyNull"},
                     "PROC_BTORZS_BESZURAS",
                     [](Row& r) {
                         for (const char* k : {"TAGOKAZON", "BERLETEKAZON", "FIZMODAZON", "EGYSEGAZON", "ALKAZON"})
                             r[k] = QVariant();
                     },
                     "E_TAGOK_NEM_LETEZIK",
                     "BTORZS"},
        BadInputCase{
            {"SaleToUnknownMember"}, "PROC_BTORZS_BESZURAS", set("TAGOKAZON", 999999), "E_TAGOK_NEM_LETEZIK", "BTORZS"},
        BadInputCase{{"SaleOfUnknownPassType"},
                     "PROC_BTORZS_BESZURAS",
                     set("BERLETEKAZON", 999999),
                     "E_BERLETEK_NEM_LETEZIK",
                     "BTORZS"},
        BadInputCase{{"SaleByUnknownPaymentMode"},
                     "PROC_BTORZS_BESZURAS",
                     set("FIZMODAZON", 999),
                     "E_FIZMOD_NEM_LETEZIK",
                     "BTORZS"},
        BadInputCase{
            {"SaleAtNegativePrice"}, "PROC_BTORZS_BESZURAS", set("BERLETAR", -12000), "E_OSSZEG_HIBAS", "BTORZS"},
        BadInputCase{
            {"SaleWithNegativeOccasions"}, "PROC_BTORZS_BESZURAS", set("ALKALOM", -5), "E_ALKALOM_HIBAS", "BTORZS"},
        BadInputCase{{"SaleOfNone"}, "PROC_BTORZS_BESZURAS", set("MENNYISEG", 0), "E_MENNYISEG_HIBAS", "BTORZS"},
        BadInputCase{{"SaleValidFromAfterExpiry"},
                     "PROC_BTORZS_BESZURAS",
                     [](Row& r) { r["ERVDATUM"] = r["ERVDATUMIG"].toDate().addDays(30); },
                     "E_ERVENYESSEG_HIBAS",
                     "BTORZS"},
        BadInputCase{{"SaleExpiringInYear4765"},
                     "PROC_BTORZS_BESZURAS",
                     set("LEJARDATUM", QDate(4765, 1, 1)),
                     "E_DATUM_HIBAS",
                     "BTORZS"},
        BadInputCase{{"EntryWithoutMember"},
                     "PROC_BSTAT_BESZURAS_REGIDOBE",
                     set("TAGOKAZON", QVariant()),
                     "E_TAGOK_NEM_LETEZIK",
                     "BSTAT"},
        BadInputCase{{"EntryOnUnknownPass"},
                     "PROC_BSTAT_BESZURAS_REGIDOBE",
                     set("BTORZSAZON", 999999),
                     "E_BTORZS_NEM_LETEZIK",
                     "BSTAT"},
        BadInputCase{{"EntryWithNegativeOccasions"},
                     "PROC_BSTAT_BESZURAS_REGIDOBE",
                     set("ALKALOM", -1),
                     "E_ALKALOM_HIBAS",
                     "BSTAT"},
        BadInputCase{{"ProductSaleOfNone"}, "PROC_KTORZS_ELADAS", set("MENNYISEG", 0), "E_MENNYISEG_HIBAS", "KTORZS"},
        BadInputCase{{"ProductSaleWorthMoreThanAnyTill"},
                     "PROC_KTORZS_ELADAS",
                     [](Row& r) {
                         r["MENNYISEG"] = -20;
                         r["KAJAAR"] = QVariant::fromValue(*db::Decimal::parse("900000000000000"));
                     },
                     "E_OSSZEG_HIBAS",
                     "KTORZS"},
        BadInputCase{
            {"ProductSaleAtNegativePrice"}, "PROC_KTORZS_ELADAS", set("KAJAAR", -350), "E_OSSZEG_HIBAS", "KTORZS"},
        BadInputCase{{"LedgerEntryOfTenThousandMillion"},
                     "PROC_TTORZS_BESZURAS",
                     set("OSSZEG", QVariant::fromValue(*db::Decimal::parse("10000000000"))),
                     "E_OSSZEG_HIBAS",
                     "TTORZS"},
        BadInputCase{{"CardTopUpOfUnknownMember"},
                     "PROC_TAGSAGI_OSSZEG",
                     set("TAGOKAZON", 999999),
                     "E_TAGOK_NEM_LETEZIK",
                     "TAGOK"},
        BadInputCase{{"InvoiceItemOfUnknownArticle"},
                     "PROC_SZAMLARA_BESZURAS",
                     set("SZAMLACIKKAZON", 999999),
                     "E_SZAMLACIKK_NEM_LETEZIK",
                     "SZAMLARA"},
        BadInputCase{
            {"InvoiceItemOfNone"}, "PROC_SZAMLARA_BESZURAS", set("MENNYISEG", 0), "E_MENNYISEG_HIBAS", "SZAMLARA"},
        BadInputCase{{"InvoiceItemWithoutPrice"},
                     "PROC_SZAMLARA_BESZURAS",
                     set("BRUTTOAR", QVariant()),
                     "E_OSSZEG_HIBAS",
                     "SZAMLARA"}),
    CaseName());

// A row stored before the writers checked their input: the till report names the fault
// instead of failing every desk with an arithmetic overflow.
TEST_F(ProcsBadInputTest, TillReportOfAnImpossibleStoredRowIsRefusedByName) {
    const int desk = insert(
        "IBINI",
        {{"AZON", 901}, {"KASSZAKAJA", "T"}, {"KASSZABEVETEL", "T"}, {"KASSZAKIADAS", "T"}, {"KASSZAMIND", "T"}});
    insert("KTORZS", {{"KAJAAZON", product},
                      {"MENNYISEG", -20},
                      {"KAJAAR", QVariant::fromValue(*db::Decimal::parse("900000000000000"))},
                      {"FIZMODAZON", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", 1},
                      {"DATUM", todayAt(0)}});
    try {
        select("PROC_KASSZA",
               {{"DATUMTOL", today()}, {"DATUMIG", today().addDays(1)}, {"IBINIAZON", desk}, {"ALKAZON", 1}});
        FAIL() << "the till report summed an impossible row";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.exceptionName(), "E_KASSZA_TUL_NAGY") << e.message().toStdString();
    }
}

// The largest sales the writers accept sum in the till report to the forint.
TEST_F(ProcsBadInputTest, TillReportSumsTheLargestAcceptedSales) {
    const int desk = insert("IBINI", {{"AZON", 902},
                                      {"KASSZAKAJA", "T"},
                                      {"KASSZABEVETEL", "T"},
                                      {"KASSZAKIADAS", "T"},
                                      {"KASSZAMIND", "T"},
                                      {"KASSZAOSSZESEN", "T"}});
    Row big = sound("PROC_KTORZS_ELADAS");
    big["MENNYISEG"] = -100000;
    big["KAJAAR"] = QVariant::fromValue(*db::Decimal::parse("9999.9999"));
    for (int i = 0; i < 3; ++i) call("PROC_KTORZS_ELADAS", big);
    const auto till = select(
        "PROC_KASSZA", {{"DATUMTOL", today()}, {"DATUMIG", today().addDays(1)}, {"IBINIAZON", desk}, {"ALKAZON", 1}});
    ASSERT_FALSE(till.isEmpty());
    EXPECT_EQ(till.last()["MEGNEV"].toString(), "Összesen");
    EXPECT_EQ(till.last()["OSSZESOSSZEG"].value<db::Decimal>().rescaled(2).toString(), "2999999970.00");
}

}  // namespace
