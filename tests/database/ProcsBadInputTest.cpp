// Values no caller can mean are refused by the procedures that write sales, money, occasions,
// stock and entries, with a named exception the program shows in Hungarian, and nothing is
// written; the till report sums what is stored without overflowing.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <functional>
#include <string>

using testsupport::Row;
using testsupport::Rows;

namespace {

struct BadInputCase : NamedCase {
    const char* procedure;
    std::function<void(Row&)> spoil;  // turns the fixture's sound call into a bad one
    const char* exception;
    const char* table;            // nothing is written here
    const char* state = nullptr;  // for a procedure that changes rows: what the refusal leaves as it was
};

class ProcsBadInputTest : public ProcedureTest, public ::testing::WithParamInterface<BadInputCase> {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        member = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"OSSZEG", 0}});
        otherMember = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"OSSZEG", 0}});
        customer = insert("VEVO", {{"NEV", "Minta Bt."}, {"CIM", "6720 Szeged, Kárász u. 1."}});
        receipt = insert("RENDJEGY", {{"AZON", kReceipt},
                                      {"AKTIV", "T"},
                                      {"HIBAS", "F"},
                                      {"RENDELES", "F"},
                                      {"OSSZEG", 1200},
                                      {"FIZMODAZON", 1},
                                      {"ALKAZON", 1},
                                      {"EGYSEGAZON", 1}});
        coupon = insert("KUPONOK", {{"AKTIV", "T"}});
        passType = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}});
        product = insert("KAJA", {{"MEGNEV", "Ásványvíz"}});
        article = insert("SZAMLACIKK", {{"MEGNEV", "Belépőjegy"}, {"AFAKULCSAZON", 3}, {"MERTEKEAZON", 1}});
        pass = call("PROC_BTORZS_BESZURAS", sound("PROC_BTORZS_BESZURAS"))["AZONOSITO"].toInt();
        call("PROC_SZAMLARA_BESZURAS", sound("PROC_SZAMLARA_BESZURAS"));  // the invoice's basket
    }
    static constexpr int kReceipt = 7001;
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
                    {"ALKAZON", 1},
                    {"RESZLET", 2},
                    {"OSSZESRESZLET", 3}};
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
        if (procedure == "PROC_SZAMLAT_ELKESZIT")
            return {{"FIZMODAZON", 1},
                    {"VEVOAZON", customer},
                    {"SZAMLATIPUSAZON", 1},
                    {"SZAMLAKELTE", day},
                    {"ALKAZON", 1}};
        if (procedure == "PROC_RENDJEGY_BESZURAS")
            return {{"OSSZEG", 1200}, {"FIZMODAZON", 1}, {"ALKAZON", 1}, {"EGYSEGAZON", 1}};
        if (procedure == "PROC_RENDJEGY_MODOSIT")
            return {{"MELYIK", 1}, {"RENDJEGYAZON", receipt}, {"OSSZEG", 1500}, {"FIZMODAZON", 2}};
        if (procedure == "PROC_KMTORZS_BESZURAS")
            return {{"KAJAAZON", product}, {"MENNYISEG", 2}, {"KAJAAR", 350},
                    {"PULTSZAM", 1},       {"ALKAZON", 1},   {"EGYSEGAZON", 1}};
        if (procedure == "PROC_HITEL_FELVETEL") return {{"TAGOKAZON", member}, {"OSSZEG", -100}};
        if (procedure == "PROC_HTORZS_BESZURAS")
            return {{"MEGNEV", "Ásványvíz"}, {"TAGOKAZON", member}, {"MENNYISEG", 1},
                    {"OSSZEG", 350},         {"ALKAZON", 1},        {"EGYSEGAZON", 1}};
        if (procedure == "PROC_KUPONOK_MODOSITAS") return {{"MELYIK", coupon}, {"BTORZSAZON2", pass}};
        if (procedure == "PROC_EFTORZS_BESZURAS")
            return {{"BTORZSAZON", pass}, {"FIZMODAZON", 1}, {"OSSZEG", 6000}, {"VASMODAZON", 1}, {"ALKAZON", 1}};
        if (procedure == "PROC_ASTAT_BESZURAS") return {{"ALKAZON", 1}, {"BELEPES", "T"}};
        if (procedure == "PROC_BTORZS_MODOSITAS_RESZLET") return {{"MELYIK", pass}, {"RESZLET", 1}};
        if (procedure == "PROC_BTORZS_MODOSITAS_ALKALOM")
            return {{"MELYIK", pass}, {"ALKALOM", 1}, {"LEJARNAP", 7}, {"ERVNAP", 7}, {"ERVNAPTOL", 0}};
        return {};
    }
    int member = 0, otherMember = 0, passType = 0, product = 0, pass = 0, article = 0, customer = 0, receipt = 0,
        coupon = 0;
};

TEST_P(ProcsBadInputTest, IsRefusedByNameAndWritesNothing) {
    const BadInputCase& c = GetParam();
    Row in = sound(c.procedure);
    const int before = count(c.table);
    call(c.procedure, in);  // the sound call goes through
    if (!c.state) {
        ASSERT_EQ(count(c.table), before + (QString(c.table) == "TAGOK" ? 0 : 1));
    }
    c.spoil(in);
    const int written = count(c.table);
    const QVariant was = c.state ? value(c.state) : QVariant();
    const db::DbError e = callRefused(c.procedure, in);
    EXPECT_EQ(e.exceptionName(), c.exception) << e.message().toStdString();
    EXPECT_FALSE(e.exceptionMessage().isEmpty());
    EXPECT_EQ(count(c.table), written);
    if (c.state) {
        EXPECT_EQ(value(c.state).toString(), was.toString());
    }
}

const auto set = [](const char* name, QVariant v) { return [=](Row& r) { r[name] = v; }; };
const auto money = [](const char* amount) { return QVariant::fromValue(*db::Decimal::parse(amount)); };
constexpr const char* kReceiptState = "select OSSZEG || '/' || FIZMODAZON from RENDJEGY where AZON = 7001";
constexpr const char* kPassesState =
    "select list(AZON || ':' || coalesce(ALKALOM, -1) || ':' || coalesce(LEJARDATUM, '-')) from BTORZS";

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
                     "SZAMLARA"},
        BadInputCase{{"InvoiceItemOfNineHundredThousandMillion"},
                     "PROC_SZAMLARA_BESZURAS",
                     set("BRUTTOAR", money("900000000000000")),
                     "E_OSSZEG_HIBAS",
                     "SZAMLARA"},
        BadInputCase{{"InvoiceItemAtNegativePrice"},
                     "PROC_SZAMLARA_BESZURAS",
                     set("BRUTTOAR", -2950),
                     "E_OSSZEG_HIBAS",
                     "SZAMLARA"},
        BadInputCase{{"InvoiceOfKind99"},
                     "PROC_SZAMLAT_ELKESZIT",
                     set("SZAMLATIPUSAZON", 99),
                     "E_SZAMLATIPUS_HIBAS",
                     "SZAMLAFEJ"},
        BadInputCase{{"InvoicePaidByUnknownMode"},
                     "PROC_SZAMLAT_ELKESZIT",
                     set("FIZMODAZON", 999),
                     "E_FIZMOD_NEM_LETEZIK",
                     "SZAMLAFEJ"},
        BadInputCase{{"InvoiceDatedInYear4765"},
                     "PROC_SZAMLAT_ELKESZIT",
                     set("SZAMLAKELTE", QDate(4765, 3, 1)),
                     "E_DATUM_HIBAS",
                     "SZAMLAFEJ"},
        BadInputCase{{"ReceiptHeadPayableOfNineHundredThousandMillion"},
                     "PROC_RENDJEGY_BESZURAS",
                     set("OSSZEG", money("900000000000000")),
                     "E_OSSZEG_HIBAS",
                     "RENDJEGY"},
        BadInputCase{{"ReceiptHeadPaidByUnknownMode"},
                     "PROC_RENDJEGY_BESZURAS",
                     set("FIZMODAZON", 999),
                     "E_FIZMOD_NEM_LETEZIK",
                     "RENDJEGY"},
        BadInputCase{{"ReceiptPayableOfNineHundredThousandMillion"},
                     "PROC_RENDJEGY_MODOSIT",
                     set("OSSZEG", money("900000000000000")),
                     "E_OSSZEG_HIBAS",
                     "RENDJEGY",
                     kReceiptState},
        BadInputCase{{"ReceiptPayableNegative"},
                     "PROC_RENDJEGY_MODOSIT",
                     set("OSSZEG", -1500),
                     "E_OSSZEG_HIBAS",
                     "RENDJEGY",
                     kReceiptState},
        BadInputCase{{"ReceiptPaidByUnknownMode"},
                     "PROC_RENDJEGY_MODOSIT",
                     set("FIZMODAZON", 999),
                     "E_FIZMOD_NEM_LETEZIK",
                     "RENDJEGY",
                     kReceiptState},
        BadInputCase{{"UnknownReceipt"},
                     "PROC_RENDJEGY_MODOSIT",
                     set("RENDJEGYAZON", 999999),
                     "E_RENDJEGY_NINCS",
                     "RENDJEGY",
                     kReceiptState},
        BadInputCase{{"CounterLineWithoutProduct"},
                     "PROC_KMTORZS_BESZURAS",
                     set("KAJAAZON", QVariant()),
                     "E_KAJA_NINCS",
                     "KMTORZS"},
        BadInputCase{
            {"CounterLineAtNegativePrice"}, "PROC_KMTORZS_BESZURAS", set("KAJAAR", -350), "E_OSSZEG_HIBAS", "KMTORZS"},
        BadInputCase{
            {"CounterLineOfNone"}, "PROC_KMTORZS_BESZURAS", set("MENNYISEG", 0), "E_MENNYISEG_HIBAS", "KMTORZS"},
        BadInputCase{
            {"CounterLineOfMinusFive"}, "PROC_KMTORZS_BESZURAS", set("MENNYISEG", -5), "E_MENNYISEG_HIBAS", "KMTORZS"},
        BadInputCase{{"CreditOfMinusNineHundredThousandMillion"},
                     "PROC_HITEL_FELVETEL",
                     set("OSSZEG", money("-900000000000000")),
                     "E_OSSZEG_HIBAS",
                     "TAGOK",
                     "select sum(HITELOSSZEG) from TAGOK"},
        BadInputCase{{"CreditItemOfMinusFiveThousand"},
                     "PROC_HTORZS_BESZURAS",
                     set("OSSZEG", -5000),
                     "E_OSSZEG_HIBAS",
                     "HTORZS"},
        BadInputCase{{"CouponSpentOnSaleThatIsNot"},
                     "PROC_KUPONOK_MODOSITAS",
                     set("BTORZSAZON2", 999999),
                     "E_BTORZS_NEM_LETEZIK",
                     "KUPONOK",
                     "select list(AZON || ':' || coalesce(BTORZSAZON2, 0)) from KUPONOK"},
        BadInputCase{{"EntryOfAnotherMemberOnThePass"},
                     "PROC_BSTAT_BESZURAS_REGIDOBE",
                     [](Row& r) { r["TAGOKAZON"] = r["TAGOKAZON"].toInt() + 1; },  // the fixture's second member
                     "E_BTORZS_MASIK_TAGE",
                     "BSTAT"},
        BadInputCase{{"LedgerEntryOfNoKind"},
                     "PROC_TTORZS_BESZURAS",
                     set("BEKIFIZMODAZON", QVariant()),
                     "E_TTORZS_FAJTA_HIBAS",
                     "TTORZS"},
        BadInputCase{{"LedgerEntryOfKind99"},
                     "PROC_TTORZS_BESZURAS",
                     set("BEKIFIZMODAZON", 99),
                     "E_TTORZS_FAJTA_HIBAS",
                     "TTORZS"},
        BadInputCase{{"LedgerEntryOfNoOperator"},
                     "PROC_TTORZS_BESZURAS",
                     set("ALKAZON", QVariant()),
                     "E_ALK_NEM_LETEZIK",
                     "TTORZS"},
        BadInputCase{
            {"ProductSaleWithoutPrice"}, "PROC_KTORZS_ELADAS", set("KAJAAR", QVariant()), "E_OSSZEG_HIBAS", "KTORZS"},
        BadInputCase{{"ProductSaleFromUnknownWarehouse"},
                     "PROC_KTORZS_ELADAS",
                     set("RAKTARAZON", 999),
                     "E_RAKTAR_NEM_LETEZIK",
                     "KTORZS"},
        BadInputCase{{"ProductSalePaidFromUnknownMembersCard"},
                     "PROC_KTORZS_ELADAS",
                     set("TAGSAGIAZON", 999999),
                     "E_TAGOK_NEM_LETEZIK",
                     "KTORZS"},
        BadInputCase{{"SplitPartOfUnknownSale"},
                     "PROC_EFTORZS_BESZURAS",
                     set("BTORZSAZON", 999999),
                     "E_EFTORZS_NINCS_ELADAS",
                     "EFTORZS"},
        BadInputCase{{"SplitPartOfNoSale"},
                     "PROC_EFTORZS_BESZURAS",
                     set("BTORZSAZON", QVariant()),
                     "E_EFTORZS_NINCS_ELADAS",
                     "EFTORZS"},
        BadInputCase{{"SplitPartOfUnknownMode"},
                     "PROC_EFTORZS_BESZURAS",
                     set("FIZMODAZON", 999),
                     "E_FIZMOD_NEM_LETEZIK",
                     "EFTORZS"},
        BadInputCase{{"ShiftOfNobody"},
                     "PROC_ASTAT_BESZURAS",
                     set("ALKAZON", 999999),
                     "E_ALK_NEM_LETEZIK",
                     "ASTAT",
                     "select count(*) from ASTAT"},
        BadInputCase{{"ShiftOfNoOperator"},
                     "PROC_ASTAT_BESZURAS",
                     set("ALKAZON", QVariant()),
                     "E_ALK_NEM_LETEZIK",
                     "ASTAT",
                     "select count(*) from ASTAT"},
        BadInputCase{
            {"SaleByUnknownOperator"}, "PROC_BTORZS_BESZURAS", set("ALKAZON", 999999), "E_ALK_NEM_LETEZIK", "BTORZS"},
        BadInputCase{
            {"SaleInUnknownUnit"}, "PROC_BTORZS_BESZURAS", set("EGYSEGAZON", 999999), "E_EGYSEG_NEM_LETEZIK", "BTORZS"},
        BadInputCase{{"SaleWithMinusFiveOfThreeInstalments"},
                     "PROC_BTORZS_BESZURAS",
                     set("RESZLET", -5),
                     "E_RESZLET_HIBAS",
                     "BTORZS"},
        BadInputCase{{"InstalmentsPaidMinusFiveOfThree"},
                     "PROC_BTORZS_MODOSITAS_RESZLET",
                     set("RESZLET", -5),
                     "E_RESZLET_HIBAS",
                     "BTORZS",
                     "select list(AZON || ':' || coalesce(RESZLET, -1)) from BTORZS"},
        BadInputCase{{"InstalmentsPaidMoreThanOpen"},
                     "PROC_BTORZS_MODOSITAS_RESZLET",
                     set("RESZLET", 5),
                     "E_RESZLET_HIBAS",
                     "BTORZS",
                     "select list(AZON || ':' || coalesce(RESZLET, -1)) from BTORZS"},
        BadInputCase{
            {"SaleWithoutPrice"}, "PROC_BTORZS_BESZURAS", set("BERLETAR", QVariant()), "E_OSSZEG_HIBAS", "BTORZS"},
        BadInputCase{{"OccasionChangeOfUnknownPass"},
                     "PROC_BTORZS_MODOSITAS_ALKALOM",
                     set("MELYIK", 999999),
                     "E_BTORZS_NEM_LETEZIK",
                     "BTORZS",
                     kPassesState},
        BadInputCase{{"ExpiryMovedThirtySixThousandDays"},
                     "PROC_BTORZS_MODOSITAS_ALKALOM",
                     set("LEJARNAP", 36000),
                     "E_DATUM_HIBAS",
                     "BTORZS",
                     kPassesState},
        BadInputCase{{"LedgerEntryWithoutAmount"},
                     "PROC_TTORZS_BESZURAS",
                     set("OSSZEG", QVariant()),
                     "E_OSSZEG_HIBAS",
                     "TTORZS"},
        BadInputCase{{"LedgerEntryOfUnknownMember"},
                     "PROC_TTORZS_BESZURAS",
                     set("TAGOKAZON", 999999),
                     "E_TAGOK_NEM_LETEZIK",
                     "TTORZS"},
        BadInputCase{{"BasketLineOfNoOperator"},
                     "PROC_SZAMLARA_BESZURAS",
                     set("ALKAZON", QVariant()),
                     "E_ALK_NEM_LETEZIK",
                     "SZAMLARA"},
        BadInputCase{{"CounterLineWithoutPrice"},
                     "PROC_KMTORZS_BESZURAS",
                     set("KAJAAR", QVariant()),
                     "E_OSSZEG_HIBAS",
                     "KMTORZS"},
        BadInputCase{{"CounterLineOfNoOperator"},
                     "PROC_KMTORZS_BESZURAS",
                     set("ALKAZON", QVariant()),
                     "E_ALK_NEM_LETEZIK",
                     "KMTORZS"},
        BadInputCase{{"CounterLineOfUnknownOperator"},
                     "PROC_KMTORZS_BESZURAS",
                     set("ALKAZON", 999999),
                     "E_ALK_NEM_LETEZIK",
                     "KMTORZS"},
        // A line stays below a thousand million forints: two at 999,999,999 Ft are beyond it.
        BadInputCase{{"ProductSaleOfTwoAtNineHundredNinetyNineMillion"},
                     "PROC_KTORZS_ELADAS",
                     set("KAJAAR", money("999999999")),
                     "E_OSSZEG_HIBAS",
                     "KTORZS"},
        BadInputCase{{"CounterLineOfTwoAtNineHundredNinetyNineMillion"},
                     "PROC_KMTORZS_BESZURAS",
                     set("KAJAAR", money("999999999")),
                     "E_OSSZEG_HIBAS",
                     "KMTORZS"}),
    CaseName());

// A receipt is settled at the counter (0), at a table (1) or as a pre-order (2): any other
// way is refused and leaves the receipt as it was.
TEST_F(ProcsBadInputTest, ReceiptSettledInAnUnknownWayIsRefused) {
    const QVariant was = value(kReceiptState);
    const db::DbError e = callRefused("PROC_KMTORZS_ELADAS", {{"MELYIK", 7},
                                                              {"ASZTALSZAM", 0},
                                                              {"RENDJEGYAZON", kReceipt},
                                                              {"RAKTARAZON", 1},
                                                              {"EGYSEGAZON", 1},
                                                              {"FIZMODAZON", 1},
                                                              {"ALKAZON", 1}});
    EXPECT_EQ(e.exceptionName(), "E_RENDEZES_MOD_HIBAS") << e.message().toStdString();
    EXPECT_EQ(value(kReceiptState).toString(), was.toString());
}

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

// The till's product and receipt reports over the largest lines the writers accept (a thousand
// million forints less a little each) and over rows no writer accepts, stored before the checks.
class TillReportsTest : public ProcsBadInputTest {
protected:
    // Settled receipt of `lines` lines and `lines` single sales from warehouse 1, each line worth `each`.
    void storeLines(int lines, const char* quantity, const char* price) {
        insert("RAKTARKESZLET", {{"KAJAAZON", product}, {"RAKTARAZON", 1}, {"MENNYISEG", 0}, {"AR", money(price)}});
        const int paid = insert("RENDJEGY", {{"AKTIV", "F"},
                                             {"HIBAS", "F"},
                                             {"RENDELES", "F"},
                                             {"FIZMODAZON", 1},
                                             {"ALKAZON", 1},
                                             {"ALKFIZ", 1},
                                             {"FIZDATUM", todayAt(10)},
                                             {"OSSZEG", 0}});
        for (int i = 0; i < lines; ++i) {
            insert("KMTORZS", {{"KAJAAZON", product},
                               {"RENDJEGYAZON", paid},
                               {"MENNYISEG", money(quantity)},
                               {"KAJAAR", money(price)},
                               {"ALKAZON", 1},
                               {"DATUM", todayAt(10)}});
            insert("KTORZS", {{"KAJAAZON", product},
                              {"RAKTARAZON", 1},
                              {"MENNYISEG", money(("-" + std::string(quantity)).c_str())},
                              {"KAJAAR", money(price)},
                              {"FIZMODAZON", 1},
                              {"VASMODAZON", 1},
                              {"ALKAZON", 1},
                              {"DATUM", todayAt(11)}});
        }
    }
    Rows productReport(int desk) {
        return select("PROC_KASSZA_KAJA", {{"DATUMTOL", today()},
                                           {"DATUMIG", today().addDays(1)},
                                           {"RAKTARAZON", 1},
                                           {"IBINIAZON", desk},
                                           {"ALKAZON", 1}});
    }
    Rows receiptReport(int desk) {
        return select(
            "PROC_KASSZA_RENDJEGY",
            {{"MELYIK", 1}, {"DATUMTOL", today()}, {"DATUMIG", today()}, {"IBINIAZON", desk}, {"ALKAZON", 1}});
    }
    int desk() { return insert("IBINI", {{"AZON", 903}, {"KASSZAMIND", "T"}, {"KASSZAOSSZESEN", "T"}}); }
};

TEST_F(TillReportsTest, LargestAcceptedLinesSumToTheForint) {
    // A hundred lines of 999,999,990 Ft: their sum passes what a line's unrounded product can sum to.
    call("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", product},
                                   {"MENNYISEG", 100000},
                                   {"KAJAAR", money("9999.9999")},
                                   {"PULTSZAM", 1},
                                   {"ALKAZON", 1}});  // the writers accept such a line
    storeLines(100, "100000", "9999.9999");
    const int till = desk();
    const Rows products = productReport(till);
    ASSERT_FALSE(products.isEmpty());
    EXPECT_EQ(products.last()["OSSZESOSSZEG"].value<db::Decimal>().rescaled(2).toString(), "99999999000.00");
    const Rows receipts = receiptReport(till);
    bool found = false;
    for (const Row& r : receipts)
        if (r["MEGNEV"].toString() == "Ásványvíz") {
            found = true;
            EXPECT_EQ(r["OSSZEG"].value<db::Decimal>().rescaled(2).toString(), "99999999000.00");
        }
    EXPECT_TRUE(found);
}

TEST_F(TillReportsTest, ImpossibleStoredLinesAreNamedNotOverflowed) {
    storeLines(2, "1", "900000000000000");
    const int till = desk();
    for (const auto& report :
         {std::function<void()>([&] { productReport(till); }), std::function<void()>([&] { receiptReport(till); })}) {
        try {
            report();
            ADD_FAILURE() << "a report summed two rows of 9e14 Ft";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.exceptionName(), "E_KASSZA_TUL_NAGY") << e.message().toStdString();
        }
    }
}
