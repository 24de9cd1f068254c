// The till: where each slot's pieces are stored, the totals the counts give by the
// currency's face values (inactive slots included), the Enter order of the count fields,
// and the report's machine revenue, discrepancy and warning over a small day of pass
// sales, day tickets, a product sale, a split payment and cash in and out, to the forint.
#include "core/TillReport.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "frontdesk/cashdesk/TillCounts.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QDateTime>

using namespace kelvora;
using testsupport::Row;

namespace {

// One fixed day for the whole file, so sales, ledger entries and report periods line up whatever
// the date on which the tests run.
const QDate kDay(2026, 3, 10);
QDateTime onTillDay(int h, int m = 0) { return QDateTime(kDay, QTime(h, m)); }
// A null column prints as "null" rather than "0", so a total that was never stored can't pass for
// a stored zero.
QString plain(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : PlainAmount(v.value<db::Decimal>()); }

// The NamedCase base holds the label in the inner braces of each case. The other three members are
// the slot, the kind of count and the column name expected for them.
struct ColumnCase : NamedCase {
    int slot;
    TillCount count;
    const char* column;
};
class TillColumns : public ::testing::TestWithParam<ColumnCase> {};

// The names share the prefix KASSZA. Then comes a marker for the kind of count: R for main
// opening, nothing for main closing, VN for change opening and VZ for change closing. The word for
// the face value ends it, so slot 3 with ChangeOpening gives KASSZA + VN + OT. Slots 0 and 16 lie
// just outside the valid range and must give an empty name.
TEST_P(TillColumns, NameTheSlotsPieces) {
    EXPECT_EQ(TillCountColumn(GetParam().slot, GetParam().count), QString::fromLatin1(GetParam().column));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, TillColumns,
    ::testing::Values(ColumnCase{{"MainOpeningOne"}, 1, TillCount::MainOpening, "KASSZAREGY"},
                      ColumnCase{{"MainClosingOne"}, 1, TillCount::MainClosing, "KASSZAEGY"},
                      ColumnCase{{"ChangeOpeningFive"}, 3, TillCount::ChangeOpening, "KASSZAVNOT"},
                      ColumnCase{{"ChangeClosingOneThousand"}, 10, TillCount::ChangeClosing, "KASSZAVZEZER"},
                      ColumnCase{{"MainClosingTwoHundred"}, 8, TillCount::MainClosing, "KASSZAKETTOSZAZ"},
                      ColumnCase{{"MainOpeningTwentyThousand"}, 14, TillCount::MainOpening, "KASSZARHUSZEZER"},
                      ColumnCase{{"ChangeClosingFiftyThousand"}, 15, TillCount::ChangeClosing, "KASSZAVZOTVENEZER"},
                      ColumnCase{{"NoSlotZero"}, 0, TillCount::MainClosing, ""},
                      ColumnCase{{"NoSlotSixteen"}, 16, TillCount::MainClosing, ""}),
    CaseName());

// Enter moves one slot down, 15 to 14 and so on to 1, then jumps back to 15.
TEST(TillEnterOrder, RunsDownTheSlotsAndWrapsFromOneToFifteen) {
    EXPECT_EQ(NextSlotOnEnter(15), 14);
    EXPECT_EQ(NextSlotOnEnter(2), 1);
    EXPECT_EQ(NextSlotOnEnter(1), 15);
    int slot = 15;
    // As many steps as there are slots must make one full round and end where it began.
    for (int i = 0; i < kTillSlots; ++i) slot = NextSlotOnEnter(slot);
    EXPECT_EQ(slot, 15);
}

// A row whose slot is outside the range is refused with false and leaves the table as it was.
// Clearing presence resets only the flag: slot 14 keeps its value of 20000 but no longer counts as
// present.
TEST(TillDenominationTable, SkipsRowsWithoutASlotAndKeepsEarlierEntries) {
    TillDenominations table;
    EXPECT_TRUE(table.apply(14, "20000 Ft", db::Decimal::fromInt(20000), true));
    EXPECT_FALSE(table.apply(16, "Zseton", db::Decimal::fromInt(1), true));
    EXPECT_FALSE(table.apply(0, "Zseton", db::Decimal::fromInt(1), true));
    table.clearPresence();
    EXPECT_EQ(table.slot(14).value, db::Decimal::fromInt(20000));
    EXPECT_FALSE(table.slot(14).present);
}

// Sets up a workstation, two operators and one open day row in ASTAT, plus the face values of
// currency 1. Derived tests write piece counts with counts(), then call storeTotals() and read the
// totals back.
class TillDayTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        frontdesktest::addWorkstation(harness(), 1, {{"VALUTAAZON", 1}});
        eva = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        other = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Péter"}});
        // The day row starts with all four till flags at "F" and no piece counts. Its key is kept
        // because counts() and storeTotals() address the row by it.
        dayRow = insert("ASTAT", {{"ALKAZON", eva},
                                  {"BELEPDATUM", kDay},
                                  {"EGYSEGAZON", 1},
                                  {"VALUTAAZON", 1},
                                  {"KASSZANYITVA", "F"},
                                  {"KASSZAVNYITVA", "F"},
                                  {"KASSZAZARVA", "F"},
                                  {"KASSZAVZARVA", "F"}});
        astat = std::make_unique<db::Dataset>(db(), QStringLiteral("Astat"),
                                              QStringLiteral("select * from ASTAT where AZON = :A"));
        // The parameter must be set before opening, and the dataset must be open before the table
        // loads from it. Currency 1 matches the VALUTAAZON of both the workstation and the day
        // row.
        denominations = std::make_unique<db::Dataset>(
            db(), QStringLiteral("ValutaBJ"),
            QStringLiteral("select * from VALUTABJ where Valutaazon=:Azon order by sorszam desc"));
        denominations->setParam(QStringLiteral("Azon"), 1);
        denominations->open();
        // The table holds loaded values, so a later change in VALUTABJ shows only after the
        // dataset is reopened and load() is called again.
        table.load(*denominations);
    }
    // The datasets were made on the fixture's database, so they are released before the base class
    // takes its environment down.
    void TearDown() override {
        astat.reset();
        denominations.reset();
        FrontDeskTest::TearDown();
    }
    // Each key of the row is a column name. It is put into the SQL text because a bound parameter
    // can stand for a value but not for a column.
    void counts(const Row& values) {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            exec(QStringLiteral("update ASTAT set %1 = :V where AZON = :A").arg(it.key()),
                 {{"V", it.value()}, {"A", dayRow}});
    }
    // The counts are written by direct SQL, so the day row is closed and reopened to make the
    // dataset read them before the totals are worked out. The two calls, one for each flag value,
    // together fill the opening and closing totals of both tills.
    void storeTotals() {
        astat->close();
        astat->setParam(QStringLiteral("A"), dayRow);
        astat->open();
        StoreTillTotals(*astat, true, table);
        StoreTillTotals(*astat, false, table);
        db().commitRetaining();
    }

    int eva = 0;
    int other = 0;
    int dayRow = 0;
    std::unique_ptr<db::Dataset> astat;
    std::unique_ptr<db::Dataset> denominations;
    TillDenominations table;
};

TEST_F(TillDayTest, TotalsAreCountsTimesTheCurrencysFaceValues) {
    // Slot 1 (1 Ft) is an inactive coin of the seeded forint: stored pieces still count.
    counts({{"KASSZAHUSZEZER", 3},
            {"KASSZAOTSZAZ", 1},
            {"KASSZAEGY", 7},
            {"KASSZAVZEGY", 4},
            {"KASSZAVZTIZ", 2},
            {"KASSZAREZER", 20},
            {"KASSZAVNOTVEN", 10}});
    storeTotals();
    const Row r = row("select * from ASTAT where AZON = :A", {{"A", dayRow}});
    // Main closing: 3 × 20000 + 1 × 500 + 7 × 1 = 60507. Leaving out the inactive slot 1 would
    // give 60500.
    EXPECT_EQ(plain(r["KASSZAZARO"]), "60507");
    // Change closing: 4 × 1 + 2 × 10 = 24. The two opening totals follow as 20 × 1000 = 20000 and
    // 10 × 50 = 500.
    EXPECT_EQ(plain(r["KASSZAVZARO"]), "24");
    EXPECT_EQ(plain(r["KASSZANYITO"]), "20000");
    EXPECT_EQ(plain(r["KASSZAVNYITO"]), "500");
    // Active and present are separate facts: slot 1 has a row in the currency, yet is switched
    // off.
    EXPECT_FALSE(table.slot(1).active);
    EXPECT_TRUE(table.slot(1).present);
    EXPECT_TRUE(table.slot(3).active);
}

// Slot 5 is stored in a column named for twenty, but its face value is changed to 25 here. Four
// pieces must therefore give 100, not 80.
TEST_F(TillDayTest, FaceValuesComeFromTheCurrencyNotFromTheColumnNames) {
    exec("update VALUTABJ set ERTEK = 25 where VALUTAAZON = 1 and SORSZAM = 5");
    denominations->close();
    denominations->open();
    table.load(*denominations);
    counts({{"KASSZAHUSZ", 4}});
    storeTotals();
    EXPECT_EQ(plain(value("select KASSZAZARO from ASTAT where AZON = :A", {{"A", dayRow}})), "100");
}

// With no pieces entered the totals are still written, as zero and not as null.
TEST_F(TillDayTest, EmptyCountsGiveZeroTotals) {
    storeTotals();
    const Row r = row("select * from ASTAT where AZON = :A", {{"A", dayRow}});
    EXPECT_EQ(plain(r["KASSZAZARO"]), "0");
    EXPECT_EQ(plain(r["KASSZAVNYITO"]), "0");
}

// The day: Éva sells a pass in cash (10 000), one by card (12 000, not cash), a split
// pass of 6 000 (4 000 cash, 2 000 card), a day ticket in cash (2 500), three waters
// (600), deposits 20 000 into and takes 5 000 out of the main till, and 3 000 out of the
// change till. Péter sells a cash pass of 9 000.
class TillReportTest : public TillDayTest {
protected:
    // Builds the day on top of the base fixture's operators and day row. Each entry gets an
    // explicit time on the test day, so that a period of that single day covers them all.
    void SetUp() override {
        TillDayTest::SetUp();
        const int pass = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}});
        const int ticket = insert("BERLETEK", {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}});
        int key = 9000;
        // Keys are given by hand, counting up from 9001, and the key of the inserted sale is
        // returned so that a split payment can refer to it.
        auto sold = [&](int type, int member, int mode, int price, int op, QDateTime when) {
            return insert("BTORZS", {{"AZON", ++key},
                                     {"BERLETEKAZON", type},
                                     {"TAGOKAZON", member},
                                     {"FIZMODAZON", mode},
                                     {"BERLETAR", price},
                                     {"MENNYISEG", 1},
                                     {"VASMODAZON", 1},
                                     {"ALKAZON", op},
                                     {"DATUM", when}});
        };
        sold(pass, 5, 1, 10000, eva, onTillDay(8));
        sold(pass, 6, 14, 12000, eva, onTillDay(9));
        sold(pass, 7, 1, 9000, other, onTillDay(10));
        sold(ticket, 1, 1, 2500, eva, onTillDay(11));
        // The split sale itself carries payment mode 9. Its real modes and amounts are in the two
        // EFTORZS parts added next, 4000 in mode 1 and 2000 in mode 14, which add up to the price
        // of 6000.
        const int split = sold(pass, 8, 9, 6000, eva, onTillDay(12));
        call("PROC_EFTORZS_BESZURAS",
             {{"BTORZSAZON", split}, {"FIZMODAZON", 1}, {"OSSZEG", 4000}, {"VASMODAZON", 1}, {"ALKAZON", eva}});
        call("PROC_EFTORZS_BESZURAS",
             {{"BTORZSAZON", split}, {"FIZMODAZON", 14}, {"OSSZEG", 2000}, {"VASMODAZON", 1}, {"ALKAZON", eva}});
        // The procedure is given no date, so the parts are moved to the test day afterwards.
        // Otherwise they could fall outside the reported period.
        exec("update EFTORZS set DATUM = :D", {{"D", onTillDay(12)}});
        const int water = insert("KAJA", {{"MEGNEV", "Ásványvíz"}});
        // A sale is stored with a negative quantity: −3 pieces at 200 must appear in the report as
        // takings of +600.
        insert("KTORZS", {{"KAJAAZON", water},
                          {"MENNYISEG", -3},
                          {"KAJAAR", 200},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", eva},
                          {"DATUM", onTillDay(14)},
                          {"EGYSEGAZON", 1},
                          {"RAKTARAZON", 1}});
        // Kind 5 books to the main till and kind 6 to the change till. The sign of the amount
        // tells a deposit from a withdrawal. The procedure returns the new key, which is used to
        // move the entry to the test day.
        auto ledger = [&](int kind, const char* name, int amount) {
            const int key = call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", name},
                                                          {"OSSZEG", amount},
                                                          {"FIZMODAZON", 1},
                                                          {"BEKIFIZMODAZON", kind},
                                                          {"EGYSEGAZON", 1},
                                                          {"ALKAZON", eva}})["AZONOSITO"]
                                .toInt();
            exec("update TTORZS set DATUM = :D where AZON = :A", {{"D", onTillDay(15)}, {"A", key}});
        };
        ledger(5, "Főkassza betét", 20000);
        ledger(5, "Főkassza kivét", -5000);
        ledger(6, "Váltókassza kivét", -3000);
        // What the operator ticked: passes only, any payment mode.
        exec(
            "update IBINI set KASSZABEVETEL='T', KASSZAKIADAS='F', KASSZABERLET='T', KASSZANAPIJEGY='F', "
            "KASSZAKAJA='F', KASSZAOKTATOK='F', KASSZATANFOLYAM='F', KASSZAEGYEB='F', KASSZADOLGOZO='F', "
            "KASSZAKASSZA='F', KASSZAVALTOKASSZA='F', KASSZAMIND='F', KASSZAOSSZESEN='T', KASSZAFIZMOD=14 "
            "where AZON = 1");
        report = std::make_unique<db::Dataset>(db(), QStringLiteral("KasszaQuery1"), kTillReportSql);
    }
    void TearDown() override {
        report.reset();
        TillDayTest::TearDown();
    }
    Row workstation() { return row("select * from IBINI where AZON = 1"); }
    // The period starts and ends on the same day, so the end day is included. The operator's key
    // limits the report to that operator, which keeps the colleague's 9000 pass out of the sums.
    TillPeriod period() const { return {kDay, kDay, 1, eva}; }

    std::unique_ptr<db::Dataset> report;
};

TEST_F(TillReportTest, RunsTheOperatorsOwnFilters) {
    // This run uses the filters as stored on the workstation: passes ticked and payment mode 14.
    // The result is 12000 + 2000 = 14000, so a split sale is counted by its parts and not by its
    // full price.
    const TillReportTotals t = RunTillReport(*report, period());
    ASSERT_TRUE(t.amount);
    // The pass paid by card and the card part of the split one.
    EXPECT_EQ(PlainAmount(*t.amount), "14000");
    // After the run the dataset stands on the total line, from which the amount is taken.
    EXPECT_EQ(report->field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Összesen"));
}

TEST_F(TillReportTest, MainTillDiscrepancyCountsTheCashOfEveryKind) {
    counts({{"KASSZAREZER", 20}, {"KASSZATIZEZER", 5}, {"KASSZAOTEZER", 0}, {"KASSZAKETTOEZER", 1}, {"KASSZAEZER", 1}});
    storeTotals();
    // The stored filters would admit only passes in mode 14, so this report has to apply its own.
    // The card payments, the colleague's sale and the change till's −3000 all stay out.
    const TillReportTotals t = RunDiscrepancyReport(*report, period(), false);
    ASSERT_TRUE(t.amount);
    // 10 000 + 4 000 (cash part of the split) + 2 500 + 600 + 20 000 − 5 000
    EXPECT_EQ(PlainAmount(*t.amount), "32100");
    const Row r = row("select * from ASTAT where AZON = :A", {{"A", dayRow}});
    const TillDiscrepancy d =
        ComputeDiscrepancy(r["KASSZANYITO"].value<db::Decimal>(), r["KASSZAZARO"].value<db::Decimal>(), t);
    // Opening is 20 × 1000 = 20000 and closing is 5 × 10000 + 2000 + 1000 = 53000, so takings are
    // 33000. Less the machine revenue of 32100, that leaves a surplus of 900.
    EXPECT_EQ(PlainAmount(d.takings), "33000");
    EXPECT_EQ(PlainAmount(d.discrepancy), "900");
    // The limit is compared with the takings, not with the closing total of 53000. The warning
    // comes only above the limit: 30000 triggers it, exactly 33000 does not, and a false first
    // argument turns it off whatever the amount.
    EXPECT_EQ(TillEmptyingWarning(true, db::Decimal::fromInt(30000), d.takings).value_or(QString()),
              QStringLiteral("A kasszában 33000 Ft. van és ez több mint 30000 Ft., ezét üríteni kell a kasszát!"));
    EXPECT_FALSE(TillEmptyingWarning(true, db::Decimal::fromInt(33000), d.takings));
    EXPECT_FALSE(TillEmptyingWarning(false, db::Decimal::fromInt(100), d.takings));
}

// Passing true selects the change till. None of the cash sales reach it, so only the withdrawal of
// 3000 remains, with its negative sign.
TEST_F(TillReportTest, ChangeTillDiscrepancyCountsOnlyItsOwnMovements) {
    const TillReportTotals t = RunDiscrepancyReport(*report, period(), true);
    ASSERT_TRUE(t.amount);
    EXPECT_EQ(PlainAmount(*t.amount), "-3000");
}

// The discrepancy report needs other filters than the stored ones. The entire workstation row is
// compared, so a single column left altered would fail the test.
TEST_F(TillReportTest, TheOperatorsFiltersAreBackAfterTheDiscrepancy) {
    const Row before = workstation();
    RunDiscrepancyReport(*report, period(), false);
    EXPECT_EQ(workstation(), before);
}

TEST_F(TillReportTest, TheOperatorsFiltersAreBackWhenTheReportFails) {
    // A sale so large that the report's sums overflow.
    insert("BTORZS", {{"AZON", 9100},
                      {"BERLETEKAZON", 1},
                      {"TAGOKAZON", 9},
                      {"FIZMODAZON", 1},
                      {"BERLETAR", 900000000000000LL},
                      {"MENNYISEG", 1000},
                      {"VASMODAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", onTillDay(16)}});
    // The snapshot is taken before the failing run, and the row is compared twice after it: once
    // straight after the exception and once after a commit. The second check shows that no altered
    // filter was waiting to be made permanent.
    const Row before = workstation();
    EXPECT_ANY_THROW(RunDiscrepancyReport(*report, period(), false));
    EXPECT_EQ(workstation(), before);
    db().commitRetaining();
    EXPECT_EQ(workstation(), before);
}

TEST_F(TillReportTest, APeriodWithoutLinesGivesNoMachineRevenue) {
    TillPeriod empty = period();
    // Thirty days earlier nothing was sold, so the report has no amount at all, which differs from
    // an amount of zero.
    empty.from = empty.to = kDay.addDays(-30);
    const TillReportTotals t = RunDiscrepancyReport(*report, empty, false);
    EXPECT_FALSE(t.amount);
    // A missing amount counts as zero revenue, so the whole takings, 95000 − 20000 = 75000, become
    // the discrepancy.
    const TillDiscrepancy d = ComputeDiscrepancy(db::Decimal::fromInt(20000), db::Decimal::fromInt(95000), t);
    EXPECT_EQ(PlainAmount(d.machineRevenue), "0");
    EXPECT_EQ(PlainAmount(d.discrepancy), "75000");
}

TEST_F(TillDayTest, PreviousClosingComesFromTheSameUnitsRowOnly) {
    const QDateTime closed(kDay, QTime(20, 0));
    insert("ASTAT", {{"ALKAZON", other},
                     {"BELEPDATUM", kDay},
                     {"EGYSEGAZON", 1},
                     {"KASSZAZARO", 50000},
                     {"KASSZAZARODATUM", closed},
                     {"KASSZAVZARO", 3000},
                     {"KASSZAVZARODATUM", closed}});
    // Another unit closed at the very same moment with other amounts.
    insert("ASTAT", {{"ALKAZON", other},
                     {"BELEPDATUM", kDay.addDays(-1)},
                     {"EGYSEGAZON", 2},
                     {"KASSZAZARO", 70000},
                     {"KASSZAZARODATUM", closed},
                     {"KASSZAVZARO", 9000},
                     {"KASSZAVZARODATUM", closed}});
    // The last argument picks the till: false reads KASSZAZARO, true reads KASSZAVZARO. Both units
    // closed at the same moment, so only the filter on the unit can tell 50000 from 70000. Unit 3
    // has no rows and gives "0".
    EXPECT_EQ(PreviousClosingAmount(db(), 1, false), "50000");
    EXPECT_EQ(PreviousClosingAmount(db(), 1, true), "3000");
    EXPECT_EQ(PreviousClosingAmount(db(), 2, false), "70000");
    EXPECT_EQ(PreviousClosingAmount(db(), 3, false), "0");
}

TEST_F(TillDayTest, PreviousClosingIsTheNewestRowOfTheLatestClosingTime) {
    const QDateTime latest(kDay, QTime(20, 0));
    // Only the main till's closing is filled in, so the change till of these rows stays unclosed,
    // which the last check relies on.
    const auto closedRow = [&](int daysBack, const QVariant& amount, const QVariant& at) {
        insert("ASTAT", {{"ALKAZON", other},
                         {"BELEPDATUM", kDay.addDays(-daysBack)},
                         {"EGYSEGAZON", 1},
                         {"KASSZAZARO", amount},
                         {"KASSZAZARODATUM", at}});
    };
    // The closing time decides first and the row's day only breaks a tie.
    closedRow(5, 40000, latest.addDays(-1));
    closedRow(4, 50000, latest);
    closedRow(3, 55000, latest);      // the same moment, a newer row
    closedRow(2, 90000, QVariant());  // never closed: no closing time
    // This is the newest of the rows added here but has the earliest closing time, so choosing by
    // the row's day alone would wrongly return 10000.
    closedRow(1, 10000, latest.addDays(-2));
    EXPECT_EQ(PreviousClosingAmount(db(), 1, false), "55000");
    // A unit whose rows were never closed has no previous closing.
    EXPECT_EQ(PreviousClosingAmount(db(), 1, true), "0");
}

}  // namespace
