// The day's figures the front desk shows, kept by the triggers as rows of +1 / -1: the entries
// window's count of today's entries (PROC_BSTAT_DARAB) and the main tab's cash totals of passes,
// day tickets and product lines (PROC_ELADAS_NAPI). After every change a line goes through they
// equal the lines summed one by one; a desk sees only what is committed, and two desks summing
// the piled-up rows at once neither lose nor double one.
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <functional>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

// Values of FIZMODAZON used throughout. Switching a line between the two must take it out of one
// mode's total and add it to the other's.
constexpr int kCash = 1;
constexpr int kCard = 3;

// The day's entries as the window counted them row by row, and as kept.
QString entriesCounted(ProcedureHarness& desk, const QVariant& inside) {
    // A null `inside` leaves the condition out and counts the whole of BSTAT whatever the day, "T"
    // counts rows without a leaving time, and anything else counts those with one. The kept figure
    // takes the same three values.
    const QString where = inside.isNull() ? QString()
                          : inside == "T" ? QStringLiteral(" where REGIDOKI is null")
                                          : QStringLiteral(" where REGIDOKI is not null");
    return desk.value("select count(*) from BSTAT" + where).toString();
}
QString entriesKept(ProcedureHarness& desk, const QVariant& inside) {
    return desk.value("select DARAB from PROC_BSTAT_DARAB(:B)", {{"B", inside}}).toString();
}

// A cash-total button's value and count ("value|count", an empty value as "null") as the main
// tab summed them line by line, from the day's midnight to the next one, and as kept.
QString totalSummed(ProcedureHarness& desk, char kind, int mode, const QDate& day) {
    // A sold product has a negative quantity, so the sum is negated: 450 at quantity -2 gives 900
    // and a count of 1. For passes, TAGOKAZON 1 separates day tickets ('N') from the rest ('B'); a
    // null TAGOKAZON satisfies neither comparison and drops out of both. `between` includes both
    // ends, so a line at exactly midnight belongs to the day that ends there and to the one that
    // begins.
    const QString sql = kind == 'E' ? QStringLiteral(
                                          "select -sum(KAJAAR*MENNYISEG), count(*) from KTORZS where FIZMODAZON = :M "
                                          "and MENNYISEG < 0 and DATUM between :F and :U")
                                    : QStringLiteral(
                                          "select sum(BERLETAR*MENNYISEG), count(*) from BTORZS where FIZMODAZON = :M "
                                          "and TAGOKAZON %1 1 and DATUM between :F and :U")
                                          .arg(kind == 'N' ? QStringLiteral("=") : QStringLiteral("<>"));
    // The sum is null with no lines or only unpriced ones, while count(*) still counts the latter,
    // so "null|0" and "null|1" are different answers. Comparing text also holds the kept total to
    // the same number of decimals.
    const Row r =
        desk.row("select coalesce(cast(S as varchar(40)), 'null') || '|' || N from (" + sql + ") as T(S, N)",
                 {{"M", mode}, {"F", QDateTime(day, QTime(0, 0))}, {"U", QDateTime(day.addDays(1), QTime(0, 0))}});
    // The joined expression has no alias, so the only column is taken by position instead of by
    // name.
    return r.begin().value().toString();
}
QString totalKept(ProcedureHarness& desk, char kind, int mode, const QDate& day) {
    return desk
        .value(
            "select coalesce(cast(OSSZEG as varchar(40)), 'null') || '|' || DARAB "
            "from PROC_ELADAS_NAPI(:D, :K, :M)",
            {{"D", day}, {"K", QString(QLatin1Char(kind))}, {"M", mode}})
        .toString();
}

class DayCountsTest : public ProcedureTest {
protected:
    // The three readings are all entries, those inside and those who left. An entry counted in the
    // wrong group shows up even when the overall count is right.
    void expectEntriesAsCounted(const char* after) {
        for (const QVariant& inside : {QVariant(), QVariant("T"), QVariant("F")})
            EXPECT_EQ(entriesKept(harness(), inside).toStdString(), entriesCounted(harness(), inside).toStdString())
                << after << ", inside: " << inside.toString().toStdString();
    }
    // Yesterday and tomorrow are read as well, because a line can move between days and a midnight
    // line counts in two of them. That makes 18 comparisons a call: three days, three kinds, two
    // modes.
    void expectTotalsAsSummed(const char* after) {
        for (const QDate& day : {today().addDays(-1), today(), today().addDays(1)})
            for (char kind : {'B', 'N', 'E'})
                for (int mode : {kCash, kCard})
                    EXPECT_EQ(totalKept(harness(), kind, mode, day).toStdString(),
                              totalSummed(harness(), kind, mode, day).toStdString())
                        << after << ": " << kind << ", mode " << mode << ", "
                        << day.toString(Qt::ISODate).toStdString();
    }
    // No REGIDOKI is given, so the row goes in without a leaving time.
    int entry(const QDateTime& when) {
        return insert("BSTAT", {{"TAGOKAZON", 1}, {"DATUM", when}, {"REGIDOBE", when.time()}, {"KIJELENTKEZVE", "F"}});
    }
    // Member 1 makes the line a day ticket, any other member a pass. The price is a QVariant so
    // that a test can hand in null.
    int pass(int member, int mode, const QVariant& price, const QDateTime& when, const QVariant& quantity = 1) {
        return insert("BTORZS", {{"AZON", ++key_},
                                 {"TAGOKAZON", member},
                                 {"FIZMODAZON", mode},
                                 {"BERLETAR", price},
                                 {"MENNYISEG", quantity},
                                 {"DATUM", when},
                                 {"ALKALOM", 10},
                                 {"ERVDATUM", when.date()},
                                 {"LEJARDATUM", when.date().addDays(30)}});
    }
    // Only a negative quantity counts as a sale; a positive one must leave the 'E' total alone.
    int productLine(int mode, const QVariant& price, const QVariant& quantity, const QDateTime& when) {
        return insert(
            "KTORZS",
            {{"AZON", ++key_}, {"FIZMODAZON", mode}, {"KAJAAR", price}, {"MENNYISEG", quantity}, {"DATUM", when}});
    }
    // Last key handed out. Passes and product lines share the counter, and so do both desks in the
    // later tests, so rows written on different connections never get the same AZON from here.
    int key_ = 9000;
};

// ---------------------------------------------------------------------------
// Today's entries.

TEST_F(DayCountsTest, KeptEntryCountFollowsEveryChangeOfTheEntries) {
    // The steps build on each other's rows, so their order matters. The label paired with each is
    // what a failed comparison prints.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"members came in",
         [&] {
             for (int h : {8, 9, 10}) entry(todayAt(h));
             entry(todayAt(9).addDays(-1));
         }},
        {"one left",
         [&] {
             // Leaving moves one entry from the "T" count to the "F" count and must not change the
             // count of all.
             call("PROC_BSTAT_MODOSITAS_REGIDOKI", {{"MELYIK", value("select min(AZON) from BSTAT")}});
         }},
        {"left again, and renamed",
         [&] {
             // This entry already has a leaving time, so a second leaving must not move it again.
             call("PROC_BSTAT_MODOSITAS_REGIDOKI", {{"MELYIK", value("select min(AZON) from BSTAT")}});
             // Touches every row but not REGIDOKI, so none of the three counts may change.
             exec("update BSTAT set KULCS = '12', TAGOKNEV = 'Más Név'");
         }},
        {"back inside", [&] { exec("update BSTAT set REGIDOKI = null where REGIDOKI is not null"); }},
        {"yesterday's archived", [&] { call("PROC_BSTATTOROL_BESZURAS_MIND"); }},
        {"one deleted",
         [&] {
             call("PROC_BSTAT_TORLES", {{"MELYIK", value("select max(AZON) from BSTAT")}});
         }},
        {"summed up", [&] { call("PROC_BSTAT_DARAB_TOMORIT"); }},
        {"summed up again as they piled up",
         [&] {
             const QVariant e = value("select min(AZON) from BSTAT");
             // Even rounds set a leaving time and odd ones clear it. The last round, 119, is odd,
             // so the entry ends inside, as it began.
             for (int i = 0; i < 120; ++i)
                 exec("update BSTAT set REGIDOKI = :R where AZON = :A",
                      {{"A", e}, {"R", i % 2 == 0 ? QVariant(QTime(11, 0)) : QVariant()}});
         }},
    };
    // With no rows yet, the kept count must read "0" like count(*), not null.
    expectEntriesAsCounted("an empty day");
    for (const auto& [after, step] : steps) {
        step();
        // These readings are part of the test, since reading is also what sums up piled-up rows.
        expectEntriesAsCounted(after);
    }
    // 120 changes to one entry went before this, so a count below 20 shows the rows were merged
    // and not just added up correctly.
    EXPECT_LT(count("BSTAT_DARAB"), 20) << "the rows were summed up";
}

// ---------------------------------------------------------------------------
// The cash totals of passes, day tickets and product lines.

TEST_F(DayCountsTest, KeptCashTotalsFollowEverySaleAndChange) {
    const int member = insert("TAGOK", {{"NEV", "Tag Tamás"}});
    int sold = 0, ticket = 0, line = 0, old = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"sales",
         [&] {
             sold = pass(member, kCash, 12000, todayAt(9));
             ticket = pass(1, kCash, 1500, todayAt(10), 2);
             pass(member, kCard, 9000, todayAt(11));
             // Exactly at today's midnight, so it counts today and yesterday alike. Today's cash
             // passes come to 12000 + 3500.5 = 15500.5 with a count of 2, and yesterday's to
             // 3500.5 with a count of 1.
             pass(member, kCash, 3500.5, todayAt(0));
             line = productLine(kCash, 450, -2, todayAt(9));
             productLine(kCash, 300, 5, todayAt(9));  // received, not sold
             productLine(kCard, 200, -1, todayAt(12));
         }},
        {"other days and the midnights",
         [&] {
             old = pass(member, kCash, 7000, todayAt(15).addDays(-1));
             // Tomorrow's midnight closes today, so these 800 belong to both days; the ticket a
             // millisecond earlier belongs to today alone.
             pass(member, kCash, 800, QDateTime(today().addDays(1), QTime(0, 0)));
             pass(1, kCash, 900, QDateTime(today(), QTime(23, 59, 59, 999)));
             productLine(kCash, 120, -1, QDateTime(today().addDays(1), QTime(0, 0)));
             productLine(kCash, 130, -3, todayAt(8).addDays(-1));
         }},
        {"no value, no member",
         [&] {
             // A pass without a price raises the count but adds nothing to the value.
             pass(member, kCash, QVariant(), todayAt(13));
             const int nobodys = pass(member, kCash, 600, todayAt(13));
             // Without a TAGOKAZON the line is neither a pass nor a day ticket, so it has to leave
             // 'B' without turning up in 'N'.
             exec("update BTORZS set TAGOKAZON = null where AZON = :A", {{"A", nobodys}});
             productLine(kCash, QVariant(), -1, todayAt(13));
         }},
        {"modes changed",
         [&] {
             exec("update BTORZS set FIZMODAZON = :M where AZON = :A", {{"A", sold}, {"M", kCard}});
             exec("update KTORZS set FIZMODAZON = :M where AZON = :A", {{"A", line}, {"M", kCard}});
             // The pass returns to cash while the product line stays on card, so one change is
             // undone and the other is not.
             exec("update BTORZS set FIZMODAZON = :M where AZON = :A", {{"A", sold}, {"M", kCash}});
         }},
        {"prices, quantities, buyers and days changed",
         [&] {
             exec("update BTORZS set BERLETAR = 13000 where AZON = :A", {{"A", sold}});
             // The ticket's value goes from 2 × 1500 = 3000 to 3 × 1500 = 4500, but it is still
             // one line in the count.
             exec("update BTORZS set MENNYISEG = 3 where AZON = :A", {{"A", ticket}});
             // First the buyer changes, moving the line from yesterday's 'B' to yesterday's 'N';
             // the next statement then moves it to today.
             exec("update BTORZS set TAGOKAZON = 1 where AZON = :A", {{"A", old}});
             exec("update BTORZS set DATUM = :D where AZON = :A", {{"A", old}, {"D", todayAt(16)}});
             // A positive quantity takes the line out of the sales. The next update brings it back
             // with a new price as well, worth 5 × 460 = 2300 on card.
             exec("update KTORZS set MENNYISEG = 4 where AZON = :A", {{"A", line}});
             exec("update KTORZS set MENNYISEG = -5, KAJAAR = 460 where AZON = :A", {{"A", line}});
             // Changes every pass in columns the totals don't use, so nothing may move.
             exec("update BTORZS set ALKALOM = 9, MEGJEGY = 'x'");
         }},
        {"deleted as sold in error",
         [&] {
             call("PROC_BTORZS_TORLES", {{"HIBAS", "T"}, {"ZOVOZA", 1}, {"MELYIK", sold}});
         }},
        {"restored",
         [&] {
             call("PROC_BTORZS_VISSZA", {{"MELYIK", sold}});
         }},
        {"deleted, not in error",
         [&] {
             call("PROC_BTORZS_TORLES", {{"HIBAS", "F"}, {"ZOVOZA", 1}, {"MELYIK", ticket}});
         }},
        {"archived",
         [&] {
             // Passes here are made to expire 30 days ahead, so this one is given an expiry in the
             // past before the archiving runs.
             exec("update BTORZS set LEJARDATUM = :D where AZON = :A", {{"A", sold}, {"D", today().addDays(-1)}});
             call("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", "N"}});
             call("PROC_KTOROL_BESZURAS_MIND");
         }},
        {"a line deleted",
         [&] {
             exec("delete from KTORZS where AZON = :A", {{"A", line}});
         }},
        {"summed up by hand",
         [&] {
             // Summing up is asked for once with a day and once with a null day; neither may alter
             // a total.
             call("PROC_ELADAS_NAPI_TOMORIT", {{"NAP", today()}});
             call("PROC_ELADAS_NAPI_TOMORIT", {{"NAP", QVariant()}});
         }},
        {"summed up again as they piled up",
         [&] {
             const int p = pass(member, kCash, 100, todayAt(14));
             for (int i = 0; i < 120; ++i)
                 exec("update BTORZS set FIZMODAZON = :M where AZON = :A",
                      {{"A", p}, {"M", i % 2 == 0 ? kCard : kCash}});
         }},
    };
    expectTotalsAsSummed("an empty day");
    for (const auto& [after, step] : steps) {
        step();
        expectTotalsAsSummed(after);
    }
    EXPECT_LT(count("ELADAS_NAPI", "NAP = :D", {{"D", today()}}), 40) << "the rows were summed up";
}

// A value too large to keep is read line by line, and the button says what it said before.
TEST_F(DayCountsTest, AValueTooLargeToKeepIsSummedAsBefore) {
    const int member = insert("TAGOK", {{"NEV", "Tag Tamás"}});
    pass(member, kCash, 1000, todayAt(9));
    // 90000000000 × 100000 is 9 × 10^15, and with the eight decimals the totals carry that is far
    // beyond a 64-bit integer.
    const int huge = pass(member, kCash, QVariant(qint64(90000000000)), todayAt(10), 100000);
    // The kept total has to fail just where the line-by-line sum fails, not return a wrong figure.
    EXPECT_THROW(totalKept(harness(), 'B', kCash, today()), db::DbError);
    EXPECT_THROW(totalSummed(harness(), 'B', kCash, today()), db::DbError);
    exec("delete from BTORZS where AZON = :A", {{"A", huge}});
    // Once the huge line is gone the total reads normally again, so it must leave nothing behind
    // in the kept rows.
    EXPECT_EQ(totalKept(harness(), 'B', kCash, today()).toStdString(), "1000.00000000|1");
}

// ---------------------------------------------------------------------------
// Two desks.

class DayCountsTwoDesksTest : public DayCountsTest {
protected:
    void SetUp() override {
        // The base fixture comes first, as the second connection and the insert rely on it. The
        // harness holds on to *deskB_, so the connection must exist before it.
        DayCountsTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<ProcedureHarness>(*deskB_);
        member_ = insert("TAGOK", {{"NEV", "Tag Tamás"}});
    }
    void TearDown() override {
        // The reverse of SetUp: the harness goes before the connection it uses, and both before
        // the base fixture is torn down.
        b_.reset();
        deskB_.reset();
        DayCountsTest::TearDown();
    }
    // Only builds the row, so that the caller decides which desk writes it and whether it stays
    // uncommitted. Each call uses up a key.
    Row sale(int price) {
        return {{"AZON", ++key_},    {"TAGOKAZON", member_}, {"FIZMODAZON", kCash},
                {"BERLETAR", price}, {"MENNYISEG", 1},       {"DATUM", todayAt(9)},
                {"ALKALOM", 10},     {"ERVDATUM", today()},  {"LEJARDATUM", today().addDays(30)}};
    }
    Row inside() const { return {{"TAGOKAZON", 1}, {"DATUM", todayAt(9)}, {"KIJELENTKEZVE", "F"}}; }
    // Enough rows of +1 / -1 at desk `desk` that the next reading sums them up.
    static void pileUp(ProcedureHarness& desk, int pass, int entry) {
        // Round 219, the last, is odd and puts the pass back on cash and the entry back inside.
        // The figures are therefore the same before and after; only the number of kept rows grows.
        for (int i = 0; i < 220; ++i) {
            desk.exec("update BTORZS set FIZMODAZON = :M where AZON = :A",
                      {{"A", pass}, {"M", i % 2 == 0 ? kCard : kCash}});
            desk.exec("update BSTAT set REGIDOKI = :R where AZON = :A",
                      {{"A", entry}, {"R", i % 2 == 0 ? QVariant(QTime(11, 0)) : QVariant()}});
        }
    }
    // What desk `desk` shows: "B" of today and the count of those inside.
    QString shown(ProcedureHarness& desk) const {
        return totalKept(desk, 'B', kCash, today()) + " " + entriesKept(desk, "T");
    }
    QString summed() { return totalSummed(harness(), 'B', kCash, today()) + " " + entriesCounted(harness(), "T"); }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
    int member_ = 0;
};

TEST_F(DayCountsTwoDesksTest, AnotherDesksSaleCountsOnceItCommitsHoweverLate) {
    insert("BTORZS", sale(1000));
    insert("BSTAT", inside());
    const QString before = shown(*b_);
    ASSERT_EQ(before.toStdString(), summed().toStdString());
    // Left open on purpose: desk B must go on showing 1000 and one person inside until desk A
    // commits.
    harness().insertPending("BTORZS", sale(250));
    harness().insertPending("BSTAT", inside());
    EXPECT_EQ(shown(*b_).toStdString(), before.toStdString()) << "a sale and an entry not yet committed";
    // Desk B sells and lets in too, and sums the piled-up rows while desk A's are still open.
    const int p = b_->insert("BTORZS", sale(500));
    const int e = b_->insert("BSTAT", inside());
    pileUp(*b_, p, e);
    // 1000 + 500 from two passes, and two people inside; desk A's open 250 is missing. The second
    // reading must give the same after the rows were merged.
    EXPECT_EQ(shown(*b_).toStdString(), "1500.00000000|2 2") << "desk B's own";
    EXPECT_EQ(shown(*b_).toStdString(), "1500.00000000|2 2") << "summed up";
    EXPECT_LT(b_->value("select count(*) from ELADAS_NAPI").toInt(), 20) << "the rows were summed up";
    EXPECT_LT(b_->value("select count(*) from BSTAT_DARAB").toInt(), 20) << "the rows were summed up";
    db().commitRetaining();
    deskB_->commitRetaining();
    // Desk A's rows were invisible when desk B summed. They must have survived that, adding 250
    // and one entry exactly once.
    EXPECT_EQ(shown(*b_).toStdString(), "1750.00000000|3 3") << "desk A's, committed after the sum";
    EXPECT_EQ(shown(harness()).toStdString(), summed().toStdString());
}

TEST_F(DayCountsTwoDesksTest, TwoDesksSummingAtOnceNeitherLoseNorDoubleARow) {
    const int p = insert("BTORZS", sale(1000));
    insert("BTORZS", sale(300));
    const int e = insert("BSTAT", inside());
    insert("BSTAT", inside());
    pileUp(harness(), p, e);
    // Taken before any summing, as the yardstick for both desks: 1300 from two passes, and two
    // inside.
    const QString expected = summed();
    // Desk A sums the rows and has not committed; desk B's reading meets the same rows.
    harness().callPending("PROC_ELADAS_NAPI_TOMORIT", {{"NAP", today()}});
    harness().callPending("PROC_BSTAT_DARAB_TOMORIT");
    // Desk B needs a thread and a connection of its own, because its reading blocks until this
    // thread commits.
    testsupport::DeskThread deskB(connectAgain(), [this, expected](db::Connection& desk) {
        ProcedureHarness b(desk);
        const QString seen = shown(b);
        // Committed before the comparison, so that whatever the reading summed is kept even if the
        // figure turns out wrong. The throw then carries the figure back through finish().
        desk.commit();
        if (seen != expected) throw db::DbError(QStringLiteral("desk B read %1").arg(seen));
    });
    // Desk A commits only after desk B is seen waiting; otherwise the two might run one after the
    // other and never meet.
    deskB.waitsInTheEngine(3000);
    db().commitRetaining();
    const auto failed = deskB.finish();
    EXPECT_FALSE(failed) << failed->message().toStdString();
    EXPECT_EQ(shown(harness()).toStdString(), expected.toStdString());
    EXPECT_EQ(shown(*b_).toStdString(), expected.toStdString());
    pileUp(harness(), p, e);
    // The roles are swapped: desk A piled the rows up and desk B's reading merges them, after
    // which desk A must read the same figures.
    EXPECT_EQ(shown(*b_).toStdString(), summed().toStdString()) << "summed again by the other desk";
    EXPECT_LT(b_->value("select count(*) from ELADAS_NAPI").toInt(), 20) << "the rows were summed up";
    EXPECT_EQ(shown(harness()).toStdString(), summed().toStdString());
}

}  // namespace
