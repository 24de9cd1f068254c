// The till reports over a small day of sales: passes, day tickets (one archived,
// one deleted in error), a split payment, a product receipt with its rounding,
// a single product sale, a course payment and cash-ledger entries of every kind.
// Sums are checked to the forint for the switch combinations the till window uses.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QTime>
#include <functional>

using testsupport::Row;
using testsupport::Rows;

namespace {

// A fixed day keeps the expected sums independent of the date the tests run on. Rows that a
// procedure dates itself must therefore be moved to this day afterwards.
const QDate kDay(2026, 3, 10);
// Key of the workstation row whose KASSZA columns steer the till report. The fixture inserts it,
// switches() rewrites it and the reports are given its key.
const int kDesk = 77;

// A null amount becomes the text "null", so a total that is missing cannot pass for one that is 0.
QString money(const QVariant& v) {
    return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(0).toString();
}
QDateTime at(int h, int m = 0) { return QDateTime(kDay, QTime(h, m)); }

// Fixture of the till tests. SetUp() writes one day of sales, switches() stores on the desk which
// of them to show, and report() runs the procedure with the desk's key. A test has to call
// switches() before report(), since the report's choices are not parameters of the call.
class TillDay : public ProcedureTest {
protected:
    // The base SetUp() has to run first, as each step below writes to the database. The amounts
    // are tied to the expected totals further down, so a change to one row here shifts many of
    // them.
    void SetUp() override {
        ProcedureTest::SetUp();
        eva = insert("ALK", {{"NEV", "Kovács Éva"}});
        other = insert("ALK", {{"NEV", "Nagy Péter"}});
        insert("IBINI", {{"AZON", kDesk}, {"MEGNEV", "Recepció"}});
        const int pass = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}});
        const int ticket = insert("BERLETEK", {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}});
        // Passes and archived day tickets have the same columns, so one helper fills both tables.
        // HIBAS is written only when a value is given; the pass rows leave it to the table.
        auto sold = [&](const char* table, int key, int type, int member, int mode, int price, int op, QDateTime when,
                        const char* hibas = nullptr) {
            Row r{{"AZON", key},        {"BERLETEKAZON", type}, {"TAGOKAZON", member},
                  {"FIZMODAZON", mode}, {"BERLETAR", price},    {"MENNYISEG", 1},
                  {"VASMODAZON", 1},    {"ALKAZON", op},        {"DATUM", when}};
            if (hibas) r.insert("HIBAS", hibas);
            insert(table, r);
        };
        sold("BTORZS", 9001, pass, 5, 1, 10000, eva, at(8));
        sold("BTORZS", 9002, pass, 6, 14, 12000, eva, at(9));
        // The other operator's cash pass: it must be missing from Éva's own report and appear once
        // all operators are switched on.
        sold("BTORZS", 9003, pass, 7, 1, 9000, other, at(10));
        // Two equal tickets that differ in the HIBAS flag. The "F" one counts, the "T" one does
        // not, so day tickets come to 2500; a total of 5000 would mean the flag was ignored.
        sold("BTOROL", 9004, ticket, 1, 1, 2500, eva, at(11), "F");
        sold("BTOROL", 9005, ticket, 1, 1, 2500, eva, at(11, 30), "T");
        // A split pass: mode 9 on the pass itself, with the real payments in two split lines. A
        // cash report must take 4000 from it, a bank card report 2000, and a report of every mode
        // the whole 6000 once.
        sold("BTORZS", 9006, pass, 8, 9, 6000, eva, at(12));
        call("PROC_EFTORZS_BESZURAS",
             {{"BTORZSAZON", 9006}, {"FIZMODAZON", 1}, {"OSSZEG", 4000}, {"VASMODAZON", 1}, {"ALKAZON", eva}});
        call("PROC_EFTORZS_BESZURAS",
             {{"BTORZSAZON", 9006}, {"FIZMODAZON", 14}, {"OSSZEG", 2000}, {"VASMODAZON", 1}, {"ALKAZON", eva}});
        // The procedure takes no date, so the lines are moved to the sale's time. The update has
        // no condition and hits any split line in the table, so it must stay ahead of lines that
        // need another time.
        exec("update EFTORZS set DATUM = :D", {{"D", at(12)}});
        // Sold just after the period: the till's next day.
        sold("BTORZS", 9007, pass, 9, 1, 7777, eva, QDateTime(kDay.addDays(1), QTime(0, 0)));

        const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
        const int sandwich = insert("KAJA", {{"MEGNEV", "Szendvics"}});
        const int water = insert("KAJA", {{"MEGNEV", "Ásványvíz"}});
        // The lines below come to 2 * 450 + 333 = 1233, which is OSSZESEN, while the payable in
        // OSSZEG is 1235. The reports must take the payable and show the difference of 2 on a line
        // of its own.
        receipt = insert("RENDJEGY", {{"AZON", 8001},
                                      {"OSSZEG", 1235},
                                      {"OSSZESEN", 1233},
                                      {"KEDV", 0},
                                      {"FIZMODAZON", 1},
                                      {"AKTIV", "F"},
                                      {"HIBAS", "F"},
                                      {"FIZDATUM", at(13)},
                                      {"ALKFIZ", eva},
                                      {"ALKAZON", eva},
                                      {"EGYSEGAZON", 1}});
        insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 2}, {"KAJAAR", 450}, {"RENDJEGYAZON", receipt}});
        insert("KMTORZS", {{"KAJAAZON", sandwich}, {"MENNYISEG", 1}, {"KAJAAR", 333}, {"RENDJEGYAZON", receipt}});
        // A product sold without a receipt: the movement itself is the sale. Its quantity is
        // negative because stock goes down, so -3 at 200 must count as 600 taken in.
        insert("KTORZS", {{"AZON", 7001},
                          {"KAJAAZON", water},
                          {"MENNYISEG", -3},
                          {"KAJAAR", 200},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", eva},
                          {"DATUM", at(14)},
                          {"EGYSEGAZON", 1},
                          {"RAKTARAZON", 1}});

        // Adds an entry the way the staff program does and then sets its time. An entry without a
        // receipt passes an invalid QVariant, which is bound as null.
        auto ledger = [&](int kind, const char* name, int amount, int op, const QVariant& receiptKey = {}) {
            const int key = call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", name},
                                                          {"OSSZEG", amount},
                                                          {"FIZMODAZON", 1},
                                                          {"BEKIFIZMODAZON", kind},
                                                          {"EGYSEGAZON", 1},
                                                          {"RENDJEGYAZON", receiptKey},
                                                          {"ALKAZON", op}})["AZONOSITO"]
                                .toInt();
            // Without this the entry would keep the date of the test run and fall outside the
            // reported day.
            exec("update TTORZS set DATUM = :D where AZON = :A", {{"D", at(15)}, {"A", key}});
        };
        // The six entries up to the employee's come to 5000 - 1500 + 20000 - 3000 - 8000 - 2000 =
        // 10500. They mix signs within kind 1 and cover five kinds, so sections and the income and
        // spending switches can be told apart.
        ledger(1, "Egyéb bevétel", 5000, eva);
        ledger(1, "Posta", -1500, eva);
        ledger(5, "Főkassza betét", 20000, eva);
        ledger(6, "Váltókassza kivét", -3000, eva);
        ledger(2, "Oktató", -8000, eva);
        ledger(7, "Dolgozó", -2000, eva);
        // The discount line of the receipt: its payable already holds it.
        ledger(1, "Termék fizetés kedvezmény (1)", -100, eva, receipt);

        // The payment reaches its course through the attendee row, so the three inserts have to
        // run in this order, each using the key of the one before.
        const int course = insert("TANFOLYAM", {{"MEGNEV", "Úszótanfolyam"}});
        const int attendee = insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course}});
        insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", attendee},
                                      {"OSSZEG", 15000},
                                      {"FIZMODAZON", 1},
                                      {"ALKAZON", eva},
                                      {"DATUM", at(16)}});
    }

    // Switches of the workstation: every section in S (letters as in the report), the rest off.
    void switches(const QString& sections, const char* in, const char* out, const QVariant& mode, const char* all) {
        // Turns a section letter into the "T" or "F" stored on the desk. A letter missing from the
        // string switches its section off, so nothing is left over from an earlier call.
        auto on = [&](QChar c) { return sections.contains(c) ? QStringLiteral("T") : QStringLiteral("F"); };
        // KASSZAOSSZESEN is set to 'F' each time. A test that wants the closing total line must
        // therefore switch it on after this call, not before.
        exec(
            "update IBINI set KASSZABERLET = :B, KASSZANAPIJEGY = :N, KASSZAKAJA = :K, KASSZATANFOLYAM = :T, "
            "KASSZAOKTATOK = :O, KASSZAEGYEB = :E, KASSZADOLGOZO = :D, KASSZAKASSZA = :F, KASSZAVALTOKASSZA = :V, "
            "KASSZABEVETEL = :BE, KASSZAKIADAS = :KI, KASSZAFIZMOD = :M, KASSZAMIND = :MI, KASSZAOSSZESEN = 'F' "
            "where AZON = :A",
            {{"B", on('B')},
             {"N", on('N')},
             {"K", on('K')},
             {"T", on('T')},
             {"O", on('O')},
             {"E", on('E')},
             {"D", on('D')},
             {"F", on('F')},
             {"V", on('V')},
             {"BE", in},
             {"KI", out},
             {"M", mode},
             {"MI", all},
             {"A", kDesk}});
    }
    // The end is the start of the next day and is not part of the period. The operator matters
    // when KASSZAMIND is 'F'; with 'T' the lines of others are taken too.
    Rows report(int op) {
        return select("PROC_KASSZA",
                      {{"DATUMTOL", kDay}, {"DATUMIG", kDay.addDays(1)}, {"IBINIAZON", kDesk}, {"ALKAZON", op}});
    }

    // Keys handed out during SetUp(). The tests pass the two operators to the reports; receipt
    // ties the discount entry to its receipt.
    int eva = 0;
    int other = 0;
    int receipt = 0;
};

// One switch combination with the total it must give. The members are filled by position in the
// list below, so their order must not change without it; total is text because it is compared with
// what money() returns.
struct TillCase : NamedCase {
    const char* sections;  // B passes, N day tickets, K products, T courses, O instructors, E other, D employees,
                           // F main till, V change till
    const char* in;
    const char* out;
    int mode;  // 0: every mode
    const char* allOperators;
    const char* total;
};

// Joins the day of sales with a switch combination. Google Test builds a new fixture for each
// case, so SetUp() runs again and one case's switches do not reach the next.
class TillReport : public TillDay, public ::testing::WithParamInterface<TillCase> {};

TEST_P(TillReport, AddsUpToTheForint) {
    const TillCase& c = GetParam();
    // Mode 0 is turned into an invalid QVariant, so the desk's KASSZAFIZMOD becomes null, which
    // stands for no filter by payment mode.
    switches(QString::fromLatin1(c.sections), c.in, c.out, c.mode ? QVariant(c.mode) : QVariant(), c.allOperators);
    const Rows rows = report(eva);
    // last() needs a row, so the test stops here when the report is empty.
    ASSERT_FALSE(rows.isEmpty());
    // OSSZESOSSZEG is a running total, so the last row holds the sum of the whole report and the
    // single lines need not be added up here.
    EXPECT_EQ(money(rows.last()["OSSZESOSSZEG"]), c.total);
}

// The cases check each other. Leaving out the change till lifts 43835 by its 3000 pay-out to
// 46835, and income 58335 with spending -14500 gives 43835 again. The bank card case is the 12000
// pass plus the 2000 part of the split one. The day ticket case uses every mode and operator, so
// the ticket deleted in error could only be missing because of its flag.
INSTANTIATE_TEST_SUITE_P(
    Switches, TillReport,
    ::testing::Values(
        // 10000 + 4000 (cash part of the split) + 2500 + 1235 + 600 + 15000 + 5000 - 1500 - 8000 - 2000
        // + 20000 - 3000
        TillCase{{"EveryLineOfTheOperatorInCash"}, "BNKTOEDFV", "T", "T", 1, "F", "43835"},
        TillCase{{"MainTillDiscrepancyFilters"}, "BNKTOEDF", "T", "T", 1, "F", "46835"},
        TillCase{{"ChangeTillDiscrepancyFilters"}, "V", "T", "T", 1, "F", "-3000"},
        // 37000 passes (the split one whole) + 2500 + 1235 + 600 + 15000 + 10500 ledger
        TillCase{{"EveryModeOfEveryOperator"}, "BNKTOEDFV", "T", "T", 0, "T", "66835"},
        TillCase{{"IncomeOnly"}, "BNKTOEDFV", "T", "F", 1, "F", "58335"},
        TillCase{{"SpendingOnly"}, "BNKTOEDFV", "F", "T", 1, "F", "-14500"},
        TillCase{{"PassesInCashWithTheSplitPart"}, "B", "T", "T", 1, "F", "14000"},
        TillCase{{"BankCardPartsOnly"}, "BN", "T", "T", 14, "F", "14000"},
        TillCase{{"ProductsByTheirPayable"}, "K", "T", "T", 1, "F", "1835"},
        TillCase{{"DayTicketsSoldNotThoseDeletedInError"}, "N", "T", "T", 0, "T", "2500"}),
    CaseName());

// A course pass bought from the course payments ("Tanfolyam") is listed apart at 0: the course
// payments it came from are the takings. A pass sold in instalments and paid from the card took
// its whole price from the card, and the card's mode shows that price.
TEST_F(TillDay, CoursePaidPassIsNoTakingsAndACardInstalmentPassShowsItsPrice) {
    const int pass = value("select AZON from BERLETEK where MEGNEV = 'Havi bérlet'").toInt();
    switches(QStringLiteral("BNKTOEDFV"), "T", "T", 0, "T");
    // The total before the new pass is kept as text; the check after the insert asks for the same
    // total, not for a fixed sum.
    const QString before = money(report(eva).last()["OSSZESOSSZEG"]);
    // Mode 5 marks the pass as bought from course payments. Its price of 8000 must not reach the
    // total, because the 15000 course payment already stands for that money.
    insert("BTORZS", {{"AZON", 9011},
                      {"BERLETEKAZON", pass},
                      {"TAGOKAZON", 5},
                      {"FIZMODAZON", 5},
                      {"BERLETAR", 8000},
                      {"MENNYISEG", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", at(16, 30)}});
    const Rows rows = report(eva);
    EXPECT_EQ(money(rows.last()["OSSZESOSSZEG"]), before);
    // The loop alone would pass if the line were missing, so the flag proves that the pass is
    // listed, with quantity 1 and amount 0, and not just left out.
    bool listed = false;
    for (const Row& r : rows)
        if (r["VASARLASIMOD"].toString() == QLatin1String("Tanfolyam")) {
            listed = true;
            EXPECT_EQ(money(r["OSSZEG"]), "0");
            EXPECT_EQ(money(r["MENNYISEG"]), "1");
        }
    EXPECT_TRUE(listed);

    // The row itself carries the instalment's 1666; the price taken from the card, 20000, is
    // stored by the call that follows it.
    insert("BTORZS", {{"AZON", 9012},
                      {"BERLETEKAZON", pass},
                      {"TAGOKAZON", 6},
                      {"FIZMODAZON", 3},
                      {"BERLETAR", 1666},
                      {"EBERLETAR", 1666},
                      {"OSSZESRESZLET", 12},
                      {"RESZLET", 11},
                      {"TAGSAGIAZON", 6},
                      {"MENNYISEG", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", at(16, 40)}});
    call("PROC_BTORZS_KARTYAAR", {{"MELYIK", 9012}, {"AR", 20000}});
    // With passes alone and mode 3 no other sale of the day qualifies: those are in modes 1, 14
    // and 5 or split into 1 and 14. The total is thus this pass by itself, and 1666 would mean
    // that the card price was not used.
    switches(QStringLiteral("B"), "T", "T", 3, "T");
    EXPECT_EQ(money(report(eva).last()["OSSZESOSSZEG"]), "20000");
}

TEST_F(TillDay, HeadingsThenLinesWithRunningTotalsAndAClosingTotalLine) {
    switches(QStringLiteral("BNKTOEDFV"), "T", "T", 1, "F");
    // Must follow switches(), which has just set this column to 'F'.
    exec("update IBINI set KASSZAOSSZESEN = 'T' where AZON = :A", {{"A", kDesk}});
    const Rows rows = report(eva);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.first()["MEGNEV"].toString(), "BÉRLETEK");
    // VASMODAZON 0 marks rows that are not sales: the headings and the closing total. Pay-outs
    // have null there, so the two must not be mixed up.
    EXPECT_EQ(rows.first()["VASMODAZON"].toInt(), 0);
    EXPECT_EQ(rows.last()["MEGNEV"].toString(), "Összesen");
    EXPECT_EQ(rows.last()["VASMODAZON"].toInt(), 0);
    // The closing line has the total in OSSZEG, where ordinary lines have their own amount. It
    // equals the 43835 of the same switches without that line.
    EXPECT_EQ(money(rows.last()["OSSZEG"]), "43835");
    QStringList headings;
    // isNull() is asked first because toInt() gives 0 for null as well, and pay-out lines would
    // otherwise be collected as headings. The closing line is also a 0 row and is left out by its
    // name.
    for (const Row& r : rows)
        if (!r["VASMODAZON"].isNull() && r["VASMODAZON"].toInt() == 0 && r["MEGNEV"] != "Összesen")
            headings << r["MEGNEV"].toString();
    // The list comparison checks the order of the sections and that a heading comes once, not just
    // that the texts occur.
    EXPECT_EQ(headings, (QStringList{"BÉRLETEK", "NAPIJEGYEK", "TERMÉKEK", "TANFOLYAMOK", "OKTATÓK",
                                     "EGYÉB BE/KIFIZETÉSEK", "DOLGOZÓI BE/KIFIZETÉSEK", "FŐKASSZA", "VÁLTÓKASSZA"}));
    // The receipt's lines, and what its payable adds to them.
    bool coffee = false, rounding = false;
    // The receipt is listed by its products: 2 coffees at 450 give 900, and the payable 1235 less
    // the lines' 1233 gives the rounding line of 2. The flags stay false when a line is missing,
    // so the checks after the loop catch that too.
    for (const Row& r : rows) {
        if (r["MEGNEV"] == "Kávé") coffee = money(r["OSSZEG"]) == "900" && money(r["MENNYISEG"]) == "2";
        if (r["MEGNEV"] == "Kedvezmény, kerekítés") rounding = money(r["OSSZEG"]) == "2";
        if (r["MEGNEV"] == "Posta") {
            EXPECT_TRUE(r["VASMODAZON"].isNull()) << "pay-outs stand out";
        }
        // The split pass has the same name, and in a cash report its cash part must also be
        // labelled "Készpénz", not by the mixed mode of the pass.
        if (r["MEGNEV"] == "Havi bérlet") {
            EXPECT_EQ(r["VASARLASIMOD"].toString(), "Készpénz");
        }
    }
    EXPECT_TRUE(coffee);
    EXPECT_TRUE(rounding);
}

TEST_F(TillDay, OtherOperatorsLinesOnlyWithAllOperators) {
    switches(QStringLiteral("B"), "T", "T", 1, "F");
    // The other operator sold a single pass, 9000. With all operators on, the same call adds Éva's
    // 10000 and the 4000 cash part of her split pass, which makes 23000.
    EXPECT_EQ(money(report(other).last()["OSSZESOSSZEG"]), "9000");
    switches(QStringLiteral("B"), "T", "T", 1, "T");
    EXPECT_EQ(money(report(other).last()["OSSZESOSSZEG"]), "23000");
}

TEST_F(TillDay, PeriodWithoutLinesHasNoRows) {
    switches(QStringLiteral("BNKTOEDFV"), "T", "T", 1, "T");
    // The closing line is switched on as well, so an empty result shows that neither headings nor
    // a total of 0 are written for a period without sales.
    exec("update IBINI set KASSZAOSSZESEN = 'T' where AZON = :A", {{"A", kDesk}});
    EXPECT_TRUE(
        select("PROC_KASSZA",
               {{"DATUMTOL", kDay.addDays(-5)}, {"DATUMIG", kDay.addDays(-4)}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}})
            .isEmpty());
}

// Unlike the till report, this summary is called with the same day as start and end, and the end
// day counts in full: the receipt paid at 13:00 is in it. Variant 2 takes the given operator's
// receipts, variant 1 those of all operators.
TEST_F(TillDay, ClosingSummaryByReceipts) {
    const Rows one =
        select("PROC_KASSZA_RENDJEGY",
               {{"MELYIK", 2}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}});
    ASSERT_GE(one.size(), 2);
    EXPECT_EQ(one.first()["VASMODAZON"].toInt(), 0);
    // The summary ends with two fixed rows, the total takings and then the closing cash, so they
    // are found by counting from the end.
    const Row total = one[one.size() - 2];
    const Row cash = one.last();
    EXPECT_EQ(total["MEGNEV"].toString(), "Összes Bevétel");
    // Receipts alone are summed here: passes, courses and the 600 sale without a receipt stay out.
    // The -100 discount entry linked to the receipt is not taken off again either.
    EXPECT_EQ(money(total["FIZETVEOSSZEG"]), "1235");
    EXPECT_EQ(money(total["MENNYISEG"]), "1");
    EXPECT_EQ(cash["MEGNEV"].toString(), "Záró Készpénz");
    EXPECT_EQ(money(cash["FIZETVEOSSZEG"]), "1235");

    // Another operator took no payment that day; all operators sum the same receipt.
    const Rows none =
        select("PROC_KASSZA_RENDJEGY",
               {{"MELYIK", 2}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", other}});
    EXPECT_EQ(money(none.last()["FIZETVEOSSZEG"]), "0");
    // The operator is still the one without payments, so the 1235 can only come from variant 1
    // ignoring that parameter.
    const Rows all =
        select("PROC_KASSZA_RENDJEGY",
               {{"MELYIK", 1}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", other}});
    EXPECT_EQ(money(all.last()["FIZETVEOSSZEG"]), "1235");
}

// A split receipt is one receipt: counted once under "Vegyes" with its total before rounding and
// its discount, paid by its parts under their modes.
TEST_F(TillDay, SplitReceiptCountsByItsPartsAndDepositsJoinTheCash) {
    // Mode 9 says the receipt was paid in parts. The payable of 3000 is what the parts add up to,
    // and 2998 is the total before rounding.
    const int split = insert("RENDJEGY", {{"AZON", 8002},
                                          {"OSSZEG", 3000},
                                          {"OSSZESEN", 2998},
                                          {"KEDV", 0},
                                          {"FIZMODAZON", 9},
                                          {"AKTIV", "F"},
                                          {"HIBAS", "F"},
                                          {"FIZDATUM", at(17)},
                                          {"ALKFIZ", eva},
                                          {"EGYSEGAZON", 1}});
    // The parts are not moved to the day as the split lines in SetUp() are. The cash checked below
    // still holds the 1000, so the summary has to reach them through the receipt and its payment
    // time.
    call("PROC_EFTORZS_BESZURAS", {{"RENDJEGYAZON", split}, {"FIZMODAZON", 1}, {"OSSZEG", 1000}, {"ALKAZON", eva}});
    call("PROC_EFTORZS_BESZURAS", {{"RENDJEGYAZON", split}, {"FIZMODAZON", 14}, {"OSSZEG", 2000}, {"ALKAZON", eva}});
    // A deposit is a ledger entry of kind 8 tied to the receipt. It has to raise both the takings
    // and the cash by 500 without counting as another receipt.
    const int advance = call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", "Előleg"},
                                                      {"OSSZEG", 500},
                                                      {"FIZMODAZON", 1},
                                                      {"BEKIFIZMODAZON", 8},
                                                      {"RENDJEGYAZON", split},
                                                      {"ALKAZON", eva}})["AZONOSITO"]
                            .toInt();
    exec("update TTORZS set DATUM = :D where AZON = :A", {{"D", at(17)}, {"A", advance}});

    const Rows rows =
        select("PROC_KASSZA_RENDJEGY",
               {{"MELYIK", 2}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}});
    EXPECT_EQ(money(rows[rows.size() - 2]["FIZETVEOSSZEG"]), "4735");  // 1235 + 3000 + 500
    EXPECT_EQ(money(rows[rows.size() - 2]["MENNYISEG"]), "2");         // two receipts
    EXPECT_EQ(money(rows.last()["FIZETVEOSSZEG"]), "2735");            // 1235 + 1000 + 500
    QMap<int, Row> byMode;
    // The mode rows are looked for after their heading, because rows of earlier sections can carry
    // the same mode name and would be taken for them.
    bool modes = false;
    for (const Row& r : rows) {
        if (r["MEGNEV"].toString() == QStringLiteral("FIZETÉSI MÓDOK")) modes = true;
        if (modes && r["VASARLASIMOD"].toString() == QLatin1String("Vegyes")) byMode[9] = r;
        if (modes && r["VASARLASIMOD"].toString() == QStringLiteral("Bankkártya")) byMode[14] = r;
    }
    // operator[] on the map would insert an empty row for a missing key, so its presence is
    // asserted first.
    ASSERT_TRUE(byMode.contains(9));
    EXPECT_EQ(money(byMode[9]["MENNYISEG"]), "1");
    EXPECT_EQ(money(byMode[9]["OSSZEG"]), "2998");
    // The mixed row carries the count of 1 and the total of 2998 but no money, and the bank card
    // row has the money but a count of 0. Otherwise the receipt would be counted twice or its 3000
    // summed twice.
    EXPECT_EQ(money(byMode[9]["FIZETVEOSSZEG"]), "0");
    ASSERT_TRUE(byMode.contains(14));
    EXPECT_EQ(money(byMode[14]["MENNYISEG"]), "0");
    EXPECT_EQ(money(byMode[14]["FIZETVEOSSZEG"]), "2000");
}

// Stock is kept only as of now, so the report has to work backwards: from today's quantity to the
// end of the period, and from there to its start. The movements below cover each step of that way
// once.
TEST_F(TillDay, ProductsOfAWarehouseWithOpeningAndClosingStock) {
    const int water = value("select AZON from KAJA where MEGNEV = 'Ásványvíz'").toInt();
    // The stock now. The movements are inserted straight into KTORZS and are taken as already
    // contained in these 40 pieces.
    insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", water}, {"MENNYISEG", 40}, {"AR", 200}});
    // Received during the period, and sold after it (today's stock already lacks those).
    insert("KTORZS", {{"AZON", 7002},
                      {"KAJAAZON", water},
                      {"MENNYISEG", 24},
                      {"KAJAAR", 120},
                      {"BEVJEGYAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", at(7)},
                      {"RAKTARAZON", 1}});
    // Lies after the period, so it must not count as sold in it, but it has to be added back to
    // the stock: 40 + 5 = 45 at closing.
    insert("KTORZS", {{"AZON", 7003},
                      {"KAJAAZON", water},
                      {"MENNYISEG", -5},
                      {"KAJAAR", 200},
                      {"FIZMODAZON", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", QDateTime(kDay.addDays(2), QTime(9, 0))},
                      {"RAKTARAZON", 1}});
    // Moved to another warehouse during the period.
    insert("KTORZS", {{"AZON", 7004},
                      {"KAJAAZON", water},
                      {"MENNYISEG", 10},
                      {"KAJAAR", 200},
                      {"ALKAZON", eva},
                      {"DATUM", at(8)},
                      {"RAKTARAZON", 1},
                      {"RAKTARAZON2", 2}});
    const Rows rows = select(
        "PROC_KASSZA_KAJA",
        {{"DATUMTOL", kDay}, {"DATUMIG", kDay.addDays(1)}, {"RAKTARAZON", 1}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}});
    // One row is expected because the coffee and the sandwich have neither stock nor movements in
    // this warehouse; they were sold through receipt lines.
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows.first();
    EXPECT_EQ(r["MEGNEV"].toString(), "Ásványvíz");
    EXPECT_EQ(money(r["ZAROMENNYISEG"]), "45");  // 40 now, 5 sold since
    EXPECT_EQ(money(r["ELADOTTMENNYISEG"]), "3");
    EXPECT_EQ(money(r["OSSZEG"]), "600");
    EXPECT_EQ(money(r["BEVETELEZETTMENNYISEG"]), "24");
    EXPECT_EQ(money(r["RAKTARMOZGASMENNYISEG"]), "-10");
    // Opening stock undoes the period's movements: the 3 sold and the 10 moved away are added
    // back, the 24 received are taken off.
    EXPECT_EQ(money(r["NYITOMENNYISEG"]), "34");  // 45 + 3 - 24 + 10
    EXPECT_EQ(money(r["OSSZESOSSZEG"]), "600");
}

// What one sale adds to the till report (every mode and cash only) and to the closing
// summary (its total and its cash): each must be the money taken, to the forint.
struct Takings {
    // takings() and added() fill these by position, so the order of the members must match the
    // order of their return lists.
    QString tillAll, tillCash, summaryAll, summaryCash;
};

// Measures one sale by what it changes in both reports, so the day from SetUp() need not be known
// here. The helpers write the rows of a sale, and added() runs them between two readings.
class TillAgreement : public TillDay {
protected:
    // Rewrites the desk's switches as it goes. The braces evaluate from left to right, so the desk
    // is left on cash only, and a test that reads the report afterwards must set its own switches
    // first.
    Takings takings() {
        // Sets the mode and reads the report in one step, because the second call changes the same
        // desk row.
        auto till = [&](const QVariant& mode) {
            switches(QStringLiteral("BNKTOEDFV"), "T", "T", mode, "F");
            return report(eva).last()["OSSZESOSSZEG"].value<db::Decimal>();
        };
        const Rows summary =
            select("PROC_KASSZA_RENDJEGY",
                   {{"MELYIK", 2}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}});
        return {till(QVariant()).rescaled(0).toString(), till(1).rescaled(0).toString(),
                money(summary[summary.size() - 2]["FIZETVEOSSZEG"]), money(summary.last()["FIZETVEOSSZEG"])};
    }
    // What the sale added: the takings after it less those before.
    Takings added(const std::function<void()>& sale) {
        // The sale has to run between the two readings. What was there before cancels out: a till
        // going from 43835 to 44835 gives "1000".
        const Takings before = takings();
        sale();
        const Takings after = takings();
        auto diff = [](const QString& a, const QString& b) {
            return (*db::Decimal::parse(a) - *db::Decimal::parse(b)).rescaled(0).toString();
        };
        return {diff(after.tillAll, before.tillAll), diff(after.tillCash, before.tillCash),
                diff(after.summaryAll, before.summaryAll), diff(after.summaryCash, before.summaryCash)};
    }
    // Writes a receipt paid at 18:00. The payable goes to OSSZEG and the sum of the lines to
    // OSSZESEN, and the two differ when there is rounding or a deposit.
    int paidReceipt(int key, int mode, const char* payable, const char* lines, const Row& more = {}) {
        Row r{{"AZON", key},
              {"OSSZEG", amountOf(payable)},
              {"OSSZESEN", amountOf(lines)},
              {"KEDV", 0},
              {"FIZMODAZON", mode},
              {"AKTIV", "F"},
              {"HIBAS", "F"},
              {"FIZDATUM", at(18)},
              {"ALKFIZ", eva},
              {"ALKAZON", eva},
              {"EGYSEGAZON", 1}};
        // The extra columns come last, so a column given in more replaces the default set above.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert("RENDJEGY", r);
    }
    int product(const char* name) { return insert("KAJA", {{"MEGNEV", name}}); }
    void lineOf(int receiptKey, int kaja, int qty, const char* price) {
        insert("KMTORZS",
               {{"KAJAAZON", kaja}, {"MENNYISEG", qty}, {"KAJAAR", amountOf(price)}, {"RENDJEGYAZON", receiptKey}});
    }
    // Like the ledger helper in SetUp(), but with a free time and extra links, so an entry can be
    // put on the day before and tied to an order.
    int ledgerRow(int kind, const char* name, const char* amount, int mode, const QDateTime& when,
                  const Row& links = {}) {
        Row in{{"EGYEBMEGNEV", name}, {"OSSZEG", amountOf(amount)},
               {"FIZMODAZON", mode},  {"BEKIFIZMODAZON", kind},
               {"EGYSEGAZON", 1},     {"ALKAZON", eva}};
        for (auto it = links.constBegin(); it != links.constEnd(); ++it) in.insert(it.key(), it.value());
        const int key = call("PROC_TTORZS_BESZURAS", in)["AZONOSITO"].toInt();
        exec("update TTORZS set DATUM = :D where AZON = :A", {{"D", when}, {"A", key}});
        return key;
    }
    // The fee goes through its own procedure, which ties it to a stock movement, so the movement's
    // key must exist. The amount is 100 in each case, and the tests count on it.
    void depositFee(int move, int mode) {
        const int key = call("PROC_TTORZS_BESZURAS_BETET", {{"EGYEBMEGNEV", "Betétdíj"},
                                                            {"OSSZEG", amountOf("100")},
                                                            {"FIZMODAZON", mode},
                                                            {"KTORZSAZON", move},
                                                            {"EGYSEGAZON", 1},
                                                            {"ALKAZON", eva}})["AZONOSITO"]
                            .toInt();
        exec("update TTORZS set DATUM = :D where AZON = :A", {{"D", at(18)}, {"A", key}});
    }
    // The update moves the parts of this receipt together, including those added earlier; they
    // share one time, so repeating it changes nothing.
    void part(int receiptKey, int mode, const char* amount) {
        call("PROC_EFTORZS_BESZURAS",
             {{"RENDJEGYAZON", receiptKey}, {"FIZMODAZON", mode}, {"OSSZEG", amountOf(amount)}, {"ALKAZON", eva}});
        exec("update EFTORZS set DATUM = :D where RENDJEGYAZON = :R", {{"D", at(18)}, {"R", receiptKey}});
    }
    // Makes an exact Decimal from text instead of going through a floating-point number. The
    // result of parse() is dereferenced unchecked, so the text must be a valid number.
    static QVariant amountOf(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
};

// An option of a sold line is sold goods: a product line of the reports, never a discount.
TEST_F(TillAgreement, OptionsAreProductLinesOfBothReports) {
    // 2 coffees at 450 and one option of 100 make the receipt's 1000. If the reports left out the
    // option, the missing 100 would turn up in the discount and rounding line instead.
    const Takings t = added([&] {
        const int r = paidReceipt(8101, 1, "1000", "1000");
        const int line = insert(
            "KMTORZS",
            {{"KAJAAZON", product("Kávé latte")}, {"MENNYISEG", 2}, {"KAJAAR", amountOf("450")}, {"RENDJEGYAZON", r}});
        // The option hangs on the product line by KMTORZSAZON and counts once with its own amount,
        // not once for each of the two coffees.
        insert("KMOTORZS", {{"KMTORZSAZON", line},
                            {"MEGNEV", "Tejhab"},
                            {"MENNYISEG", 1},
                            {"OSSZEG", amountOf("100")},
                            {"TEMP", "F"},
                            {"RENDJEGYAZON", r}});
    });
    EXPECT_EQ(t.tillAll, "1000");
    EXPECT_EQ(t.summaryAll, "1000");
    // added() has left the desk on cash only with all sections on; here the product section alone
    // is needed.
    switches(QStringLiteral("K"), "T", "T", QVariant(), "F");
    // Keyed by name, so a later row with the same name replaces an earlier one. The names checked
    // below belong to a single product each.
    QMap<QString, QString> till;
    for (const Row& r : report(eva)) till[r["MEGNEV"].toString()] = money(r["OSSZEG"]);
    EXPECT_EQ(till.value("Tejhab"), "100");
    EXPECT_EQ(till.value("Kedvezmény, kerekítés"), "2");  // the morning receipt's rounding only
    QMap<QString, QString> summary;
    for (const Row& r :
         select("PROC_KASSZA_RENDJEGY",
                {{"MELYIK", 2}, {"DATUMTOL", kDay}, {"DATUMIG", kDay}, {"IBINIAZON", kDesk}, {"ALKAZON", eva}}))
        summary[r["MEGNEV"].toString()] = money(r["FIZETVEOSSZEG"]);
    EXPECT_EQ(summary.value("Tejhab"), "100");
    EXPECT_EQ(summary.value("Kávé latte"), "900");
}

// A 5000 order with a 2000 deposit taken the day before is paid with 3000, in cash or split
// (1000 cash, 2000 bank card): that day's reports take 3000, not 1000, their cash what came in
// cash.
TEST_F(TillAgreement, PaidPreOrderTakesItsDepositOffOnce) {
    struct Case {
        int key;
        int mode;
        const char* cash;
    };
    // The second case runs on top of the first one's rows; this does no harm because added()
    // compares before and after.
    for (const Case& c : {Case{8102, 1, "3000"}, Case{8103, 9, "1000"}}) {
        const Takings t = added([&] {
            // The lines come to 5000 and the deposit of 2000 stands in ELOLEG with a minus sign,
            // so the payable is already 3000. A report that also takes off the deposit's return
            // below would come to 1000.
            const int order =
                paidReceipt(c.key, c.mode, "3000", "5000", {{"RENDELES", "T"}, {"ELOLEG", amountOf("-2000")}});
            lineOf(order, product("Torta"), 1, "5000");
            if (c.mode == 9) {
                part(order, 1, "1000");
                part(order, 14, "2000");
            }
            // Dated the day before, so this 2000 belongs to that day's takings and must not appear
            // in the reported one.
            ledgerRow(8, "Előleg", "2000", 1, at(9).addDays(-1), {{"RENDJEGYAZON", order}});
            // The return has the receipt's own mode, so in the cash case it is a cash entry of
            // -2000 inside the period. This is the row that could take the deposit off a second
            // time.
            ledgerRow(9, "Termék rendelés előleg vissza", "-2000", c.mode, at(18), {{"RENDJEGYAZON", order}});
        });
        // The mode is added to the message because both cases share these checks.
        EXPECT_EQ(t.tillAll, "3000") << "mode " << c.mode;
        EXPECT_EQ(t.tillCash, c.cash) << "mode " << c.mode;
        EXPECT_EQ(t.summaryAll, "3000") << "mode " << c.mode;
        EXPECT_EQ(t.summaryCash, c.cash) << "mode " << c.mode;
    }
}

// A single product sale of 700 with its 100 deposit fee, by card and "Vegyes" (300 cash, the
// rest by bank card): both reports take 800, the cash only what came in cash.
TEST_F(TillAgreement, SingleSaleWithDepositFeeCountsWholeInBothReports) {
    const int cola = product("Kóla");
    // One sale leaves three traces: a receipt with its line, a stock movement tied to the receipt,
    // and the fee tied to the movement. Receipt and movement describe the same 700, so it must
    // count once, and the fee's 100 comes on top.
    auto single = [&](int key, int mode) {
        const int r = paidReceipt(key, mode, "700", "700");
        lineOf(r, cola, 1, "700");
        const int move = insert("KTORZS", {{"KAJAAZON", cola},
                                           {"MENNYISEG", -1},
                                           {"KAJAAR", amountOf("700")},
                                           {"FIZMODAZON", mode},
                                           {"VASMODAZON", 1},
                                           {"ALKAZON", eva},
                                           {"DATUM", at(18)},
                                           {"EGYSEGAZON", 1},
                                           {"RAKTARAZON", 1},
                                           {"RENDJEGYAZON", r}});
        depositFee(move, mode);
        return r;
    };
    // Mode 3 is neither cash nor split, so the whole 800 has to show up in the totals and nothing
    // in the cash of either report.
    const Takings card = added([&] { single(8103, 3); });
    EXPECT_EQ(card.tillAll, "800");
    EXPECT_EQ(card.tillCash, "0");
    EXPECT_EQ(card.summaryAll, "800");
    EXPECT_EQ(card.summaryCash, "0");
    // The parts come to 300 + 500 = 800, which is the 700 payable and the 100 fee together. The
    // fee has mode 9 itself, so its money is found in these parts: adding it again would give 900,
    // and leaving it out of the totals 700.
    const Takings mixed = added([&] {
        const int r = single(8104, 9);
        part(r, 1, "300");
        part(r, 14, "500");
    });
    EXPECT_EQ(mixed.tillAll, "800");
    EXPECT_EQ(mixed.tillCash, "300");
    EXPECT_EQ(mixed.summaryAll, "800");
    EXPECT_EQ(mixed.summaryCash, "300");
}

}  // namespace
