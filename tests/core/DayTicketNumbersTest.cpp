// Day-ticket numbers: the rule from the two maxima as a table, then against the database,
// including a number another desk sells first.
#include "core/DayTicketNumbers.h"
#include "database/ActionGuard.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>
#include <atomic>
#include <thread>
#include <vector>

using namespace kelvora;

namespace {

// Checks how a day ticket gets its number and what happens when that number is already gone. A
// table first tests the pure rule, which works from the type's code and serial and the next
// numbers after the entries and the archive. The database tests then fill those tables or sell
// tickets and ask for the next number. The rest drive sellWithFreshNumber, which hands a number to
// a sale callback and tries another when it is refused, against second connections, parallel
// threads and made-up errors.
struct NumberCase : NamedCase {
    QString code, serial;
    std::optional<qint64> entryNext, archiveNext, expected;
};
class DayTicketNumberRuleTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DayTicketNumberRuleTest, NumberFromTheMaxima) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(DayTicketNumberFrom({1, c.code, c.serial}, c.entryNext, c.archiveNext), c.expected);
}

// The start is the code followed by the serial, so "5" and "00001" give 500001. The result is the
// largest of the start and the two next numbers: 500043 loses to a start of 500100. A number that
// leaves the type's range falls back to the start, so 600000 gives 500001 even though the archive
// offers 500002. A serial that is no number gives no result.
INSTANTIATE_TEST_SUITE_P(Rows, DayTicketNumberRuleTest,
                         ::testing::Values(NumberCase{{"FirstTicketOfTheType"}, "5", "00001", {}, {}, 500001},
                                           NumberCase{{"TwoCharacterType"}, "12", "00001", {}, {}, 1200001},
                                           NumberCase{{"EntriesOnly"}, "5", "00001", 500043, {}, 500043},
                                           NumberCase{{"EntriesBelowTheStart"}, "5", "00100", 500043, {}, 500100},
                                           NumberCase{{"ArchiveOnly"}, "5", "00001", {}, 500777, 500777},
                                           NumberCase{{"LargerOfBoth"}, "5", "00001", 500043, 500777, 500777},
                                           NumberCase{{"WrapsToTheFirstNumber"}, "5", "00001", 600000, 500002, 500001},
                                           NumberCase{{"WrapsOutOfSevenDigits"}, "99", "99999", {}, 10000000, 9999999},
                                           NumberCase{{"SerialNotANumber"}, "5", "abc", {}, {}, std::nullopt}),
                         CaseName());

class DayTicketNumbersTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        typeId = insert("BERLETEK", {{"MEGNEV", "Napijegy"},
                                     {"EAN", "5"},
                                     {"SORSZAM", "00001"},
                                     {"NAPIJEGY", "T"},
                                     {"AKTIV", "T"},
                                     {"ALKALOM", 1},
                                     {"AR", 1500}});
    }
    // Serves both the live entries and the archive, which take the same columns here. The key is
    // set by hand from one counter, so rows in the two tables do not share one.
    void entry(const QString& table, const QString& number) {
        insert(table, {{"AZON", ++nextEntry},
                       {"TAGOKAZON", 1},
                       {"BERLETEKAZON", typeId},
                       {"EAN", number},
                       {"KIJELENTKEZVE", "F"},
                       {"DATUM", todayAt(0)},
                       {"ALKAZON", 1}});
    }
    // Sells the ticket as the day-ticket dialog does, in one action.
    static void sell(db::Connection& conn, int type, const QString& number) {
        db::ActionGuard guard(conn);
        db::StoredProc p(conn, QStringLiteral("Proc_Btorzs_Beszuras"));
        p.setParam("TAGOKAZON", 1);
        p.setParam("BERLETEKAZON", type);
        p.setParam("EAN", number);
        p.setParam("BERLETAR", 1500);
        p.setParam("ALKALOM", 1);
        p.setParam("ALKAZON", 1);
        p.setParam("EGYSEGAZON", 1);
        // If the number is taken this throws, and neither commit below is reached.
        p.execute();
        conn.commitRetaining();
        guard.commit();
    }
    int typeId = 0;
    int nextEntry = 1000;  // the archive keeps the keys of the entries
};

TEST_F(DayTicketNumbersTest, TypeAndNextNumberFromTheDatabase) {
    DayTicketNumbers numbers(db());
    const auto type = numbers.findType("5");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->id, typeId);
    EXPECT_FALSE(numbers.findType("6"));
    EXPECT_FALSE(numbers.findType("123"));
    // With nothing sold or entered, the answer is the type's start.
    EXPECT_EQ(numbers.next(*type), 500001);
    entry("BSTAT", "500009");
    entry("BSTATTOROL", "500004");
    // The live maximum 500009 outranks the archived 500004, and the next number is one above it.
    EXPECT_EQ(numbers.next(*type), 500010);
}

TEST_F(DayTicketNumbersTest, NumbersOfAnotherLengthDoNotOutrankTheTypesOwn) {
    // "59999" is the larger text but the smaller number, from the days of a shorter serial.
    entry("BSTAT", "59999");
    entry("BSTAT", "500003");
    DayTicketNumbers numbers(db());
    // Picking the maximum as text would find "59999", whose successor 60000 lies below the start,
    // and the answer would be 500001 instead of 500004.
    EXPECT_EQ(numbers.next(*numbers.findType("5")), 500004);
}

TEST_F(DayTicketNumbersTest, NumberSoldButNotYetEnteredIsSteppedOver) {
    DayTicketNumbers numbers(db());
    // A sale writes no entry, so both maxima stay empty and the rule alone would offer 500001
    // again. The sales have to be looked at as well.
    sell(db(), typeId, "500001");
    EXPECT_EQ(numbers.next(*numbers.findType("5")), 500002);
}

TEST_F(DayTicketNumbersTest, WrappedNumberStartsAgainAtTheFirstFreeOne) {
    DayTicketNumbers numbers(db());
    // The successor of 599999 is 600000, outside the type's range, so numbering returns to 500001.
    // That one is in the archive too and is stepped over, leaving 500002.
    entry("BSTATTOROL", "599999");
    entry("BSTATTOROL", "500001");
    EXPECT_EQ(numbers.next(*numbers.findType("5")), 500002);
}

TEST_F(DayTicketNumbersTest, NumberTakenByAnotherDeskIsTakenAgainAndTheSaleRetried) {
    DayTicketNumbers numbers(db());
    const auto type = numbers.findType("5");
    // Read before the other desk sells, so the number is out of date by the time this desk uses
    // it.
    const QString first = QString::number(*numbers.next(*type));
    ASSERT_EQ(first, "500001");
    auto other = connectAgain();
    sell(*other, typeId, first);
    other->commit();
    QStringList tried;
    const QString sold = numbers.sellWithFreshNumber(*type, first, [&](const QString& n) {
        tried << n;
        sell(db(), typeId, n);
    });
    EXPECT_EQ(tried, QStringList({"500001", "500002"}));
    EXPECT_EQ(sold, "500002");
    EXPECT_EQ(count("BTORZS", "EAN = '500002' and TAGOKAZON = 1"), 1);
    // One sale from each desk; the refused try must not have left a third row.
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 2);
}

// Another desk is selling the number, not committed yet: this desk's sale waits for it on the
// number's row, finds the number sold once it commits, and sells the next one; nothing of the
// refused try stays.
TEST_F(DayTicketNumbersTest, ANumberAnotherDeskIsStillSellingIsWaitedForAndTheNextOneSold) {
    auto other = connectAgain();
    // The other desk's sale is left uncommitted on purpose, so the number is neither free nor
    // visibly sold when this desk asks for it.
    testsupport::ProcedureHarness(*other).callPending(QStringLiteral("PROC_BTORZS_BESZURAS"), {{"TAGOKAZON", 1},
                                                                                               {"BERLETEKAZON", typeId},
                                                                                               {"EAN", "500001"},
                                                                                               {"BERLETAR", 1500},
                                                                                               {"ALKALOM", 1},
                                                                                               {"ALKAZON", 1},
                                                                                               {"EGYSEGAZON", 1}});
    QStringList tried;
    QString sold;
    testsupport::DeskThread desk(connectAgain(), [&](db::Connection& conn) {
        DayTicketNumbers numbers(conn);
        sold = numbers.sellWithFreshNumber(*numbers.findType("5"), QStringLiteral("500001"), [&](const QString& n) {
            tried << n;
            sell(conn, typeId, n);
        });
        conn.commit();
    });
    // Must come before the commit below. Without it the other sale could be committed before this
    // desk tried the number, and the wait would not be tested.
    ASSERT_TRUE(desk.waitsInTheEngine());
    other->commit();
    // tried and sold are written on the desk's thread, so they are read only after it has
    // finished.
    const auto failed = desk.finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(tried, QStringList({"500001", "500002"}));
    EXPECT_EQ(sold, "500002");
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500001'"), 1);
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 2);
}

// Eight busy desks selling day tickets of one type at once, each numbering from what is sold: they
// keep meeting on the same next number, and every sale still gets a number of its own.
TEST_F(DayTicketNumbersTest, EightDesksSellingAtOnceAreNeverRefusedANumber) {
    constexpr int kDesks = 8;
    constexpr int kSalesADesk = 40;
    // Atomic because all the desk threads count into it.
    std::atomic<int> refused{0};
    // Each desk has its own connection, opened before any thread starts and kept until after they
    // are joined.
    std::vector<std::unique_ptr<db::Connection>> desks;
    for (int d = 0; d < kDesks; ++d) desks.push_back(connectAgain());
    {
        std::vector<std::thread> threads;
        // The connection pointer is copied into each thread's lambda, since the loop variable has
        // moved on to the next desk by the time the thread may run.
        for (auto& desk : desks)
            threads.emplace_back([&, conn = desk.get()] {
                DayTicketNumbers numbers(*conn);
                const auto type = numbers.findType("5");
                for (int i = 0; i < kSalesADesk; ++i) {
                    const QString first = QString::number(*numbers.next(*type));
                    const QString sold =
                        numbers.sellWithFreshNumber(*type, first, [&](const QString& n) { sell(*conn, typeId, n); });
                    // An empty result means the tries ran out without a sale.
                    if (sold.isEmpty()) ++refused;
                }
                conn->commit();
            });
        for (std::thread& t : threads) t.join();
    }
    EXPECT_EQ(refused.load(), 0);
    // Each sale once, with a number of its own.
    QStringList twice;
    // Returns a row for a number sold more than once or missing, with the keys and notes of its
    // sales, so that a failure shows which sales collided.
    for (const testsupport::Row& r : harness().rows(
             "select EAN, count(*) as N, list(AZON) as K, list(MEGJEGY) as M from BTORZS where TAGOKAZON = 1 "
             "group by EAN having count(*) > 1 or EAN is null"))
        twice << r["EAN"].toString() + '/' + r["N"].toString() + '/' + r["K"].toString() + '/' + r["M"].toString();
    // Eight desks with 40 sales each must leave 320 rows.
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), kDesks * kSalesADesk - refused.load())
        << twice.join(", ").toStdString();
    EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
}

// The unique index of the numbers refusing a number is the number taken, as the procedure's own
// refusal is: the next number is sold.
TEST_F(DayTicketNumbersTest, TheIndexRefusingTheNumberIsANumberTaken) {
    DayTicketNumbers numbers(db());
    QStringList tried;
    const QString sold = numbers.sellWithFreshNumber(*numbers.findType("5"), "500001", [&](const QString& n) {
        tried << n;
        // Nothing is written to the database, so it would still offer 500001. Expecting 500002
        // means that the refused number itself is stepped over, not just looked up again.
        if (n == "500001")
            throw db::DbError(
                "attempt to store duplicate value (visible to active transactions) in unique index "
                "\"UX_BTORZS_NAPIJEGY\"",
                -803, 335544349L);
    });
    EXPECT_EQ(sold, "500002");
    EXPECT_EQ(tried, QStringList({"500001", "500002"}));
}

TEST_F(DayTicketNumbersTest, RetriesAreBoundedAndOtherErrorsPassThrough) {
    DayTicketNumbers numbers(db());
    const auto type = numbers.findType("5");
    int calls = 0;
    // The callback refuses every number, so the limit of 3 passed at the end is what stops the
    // loop. It counts all calls including the first, and running out gives an empty number and one
    // message instead of an exception.
    const QString sold = numbers.sellWithFreshNumber(
        *type, "500001",
        [&](const QString&) {
            ++calls;
            db::DbError taken("exception E_NAPIJEGY_SORSZAM_FOGLALT", -836, 335544517L);
            taken.setException("E_NAPIJEGY_SORSZAM_FOGLALT", "Ez a napijegy sorszám már foglalt!");
            throw taken;
        },
        3);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(sold.isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QStringLiteral("Nem sikerült szabad napijegy sorszámot kapni, kérem próbálja újra!")}));
    // This error carries neither the exception name nor the index text used above, so it is not
    // taken for a used number and reaches the caller.
    EXPECT_THROW(numbers.sellWithFreshNumber(*type, "500001", [](const QString&) { throw db::DbError("lost"); }),
                 db::DbError);
}

}  // namespace
