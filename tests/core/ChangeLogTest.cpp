// The change logs of credit lines, passes and product lines followed by one desk while two other
// desks write: a change another desk took its number for before a look and committed only after
// a hundred later changes had been committed and seen is still followed, once; one it undid
// leaves nothing waiting once every transaction that could have written it has ended.
#include "core/ChangeLog.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using kelvora::ChangeLogFollower;
using kelvora::ChangeLogTable;
using kelvora::LoggedChange;
using testsupport::ProcedureTest;
using testsupport::Row;

namespace {

struct LogCase {
    const char* name;
    const ChangeLogTable& log;
    const char* table;
    const char* column;  // a text column a change writes
};

class ChangeLogTest : public ProcedureTest {
protected:
    // Two rows per table: the first is changed at desk A and left open, the second is changed by
    // committedElsewhere. With a single row the second writer would run into A's uncommitted
    // update of the same record.
    void SetUp() override {
        ProcedureTest::SetUp();
        const int member = insert("TAGOK", {{"NEV", "Kovács Anna"}, {"AKTIV", "T"}});
        const int type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
        const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}, {"AKTIV", "T"}});
        for (int i = 0; i < 2; ++i) {
            rows_[QStringLiteral("HTORZS")] << insert("HTORZS", {{"TAGOKAZON", member},
                                                                 {"MEGNEV", "Kávé"},
                                                                 {"MENNYISEG", 1},
                                                                 {"OSSZEG", 450},
                                                                 {"HITELRENDEZVE", "F"},
                                                                 {"HITELRENDEZESALATT", "F"}});
            rows_[QStringLiteral("BTORZS")] << insert("BTORZS", {{"AZON", 9000 + i},
                                                                 {"TAGOKAZON", member},
                                                                 {"BERLETEKAZON", type},
                                                                 {"BERLETAR", 10000},
                                                                 {"MENNYISEG", 1},
                                                                 {"FIZMODAZON", 1},
                                                                 {"VASMODAZON", 1},
                                                                 {"ALKAZON", 1},
                                                                 {"ALKALOM", 8}});
            rows_[QStringLiteral("KTORZS")] << insert("KTORZS", {{"AZON", 9000 + i},
                                                                 {"KAJAAZON", coffee},
                                                                 {"MENNYISEG", -1},
                                                                 {"KAJAAR", 450},
                                                                 {"FIZMODAZON", 1},
                                                                 {"VASMODAZON", 1},
                                                                 {"ALKAZON", 1},
                                                                 {"MERTEKEAZON", 1},
                                                                 {"SZEKRENYAZON", 1},
                                                                 {"EGYSEGAZON", 1}});
        }
    }
    // A change of the case's first row at a desk, left in its transaction.
    static void change(db::Connection& desk, const LogCase& c, int row, const QString& text) {
        // Table and column are written into the text because a parameter can stand only for a
        // value. There is no commit here: the caller decides whether the change is committed or
        // rolled back.
        db::Query q(desk);
        q.setSql(QStringLiteral("update %1 set %2 = :V where AZON = :R").arg(c.table, c.column));
        q.setParam(QStringLiteral("V"), text);
        q.setParam(QStringLiteral("R"), row);
        q.execSql();
    }
    // Changes of the case's second row committed one by one at yet another desk.
    void committedElsewhere(const LogCase& c, int times) {
        for (int i = 0; i < times; ++i)
            exec(QStringLiteral("update %1 set %2 = :V where AZON = :R").arg(c.table, c.column),
                 {{"V", QStringLiteral("máshol %1").arg(i)}, {"R", rows_[c.table][1]}});
    }
    // Firebird's current_transaction is the number of the transaction that runs the query, so this
    // has to be called before the desk commits; afterwards it would name another transaction.
    static qint64 transactionOf(db::Connection& desk) {
        db::Query q(desk);
        q.setSql(QStringLiteral("select current_transaction from RDB$DATABASE"));
        q.open();
        return q.field(0).toLongLong();
    }
    // No value from LookAtLog means that the log has to be read whole. That is recorded as a
    // failure without ending the test, and an empty list is returned so that the size checks can
    // go on.
    static std::vector<LoggedChange> look(db::Connection& desk, const LogCase& c, ChangeLogFollower& follower) {
        const auto changes = kelvora::LookAtLog(desk, c.log, follower);
        EXPECT_TRUE(changes.has_value()) << "read whole instead of followed";
        return changes.value_or(std::vector<LoggedChange>());
    }
    // Keys of the inserted rows by table name, two for each table, in the order of insertion.
    QHash<QString, QList<int>> rows_;
};

TEST_F(ChangeLogTest, AChangeCommittedLateIsFollowedOnceAndOneUndoneLeavesNothingWaiting) {
    const LogCase cases[] = {
        {"credit lines", kelvora::CreditChangeLog(), "HTORZS", "MEGNEV"},
        {"passes", kelvora::PassChangeLog(), "BTORZS", "MEGJEGY"},
        {"product lines", kelvora::ProductLineChangeLog(), "KTORZS", "MEGJEGY"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto deskA = connectAgain();
        auto deskB = connectAgain();
        deskB->commit();  // B holds no transaction of its own open: its looks are snapshots
        ChangeLogFollower b;
        // Started before A changes anything, so A's change gets its log number after the start and
        // has to be found by a look.
        kelvora::StartFollowing(*deskB, c.log, b);
        const int row = rows_[c.table][0];

        change(*deskA, c, row, QStringLiteral("A"));
        const qint64 writer = transactionOf(*deskA);
        EXPECT_TRUE(look(*deskB, c, b).empty());
        committedElsewhere(c, 100);
        // The hundred commits carry the highest number seen past the one A has taken, which stays
        // a gap below it.
        const std::vector<LoggedChange> hundred = look(*deskB, c, b);
        EXPECT_EQ(hundred.size(), 100U);
        deskA->commit();
        // A's row has a lower number than the hundred already seen, so a look that asked only for
        // numbers above the highest would miss it.
        const std::vector<LoggedChange> late = look(*deskB, c, b);
        ASSERT_EQ(late.size(), 1U);
        EXPECT_EQ(late[0].transaction, writer);
        EXPECT_TRUE(look(*deskB, c, b).empty()) << "followed twice";

        change(*deskA, c, row, QStringLiteral("B"));
        EXPECT_TRUE(look(*deskB, c, b).empty());
        committedElsewhere(c, 100);
        EXPECT_EQ(look(*deskB, c, b).size(), 100U);
        // The gap may still be filled while A's transaction is open, so its number has to stay in
        // missing().
        EXPECT_FALSE(b.missing().isEmpty()) << "A's number is not waited for";
        deskA->rollback();
        EXPECT_TRUE(look(*deskB, c, b).empty());
        // One more commit and look after A's end show that no transaction which could have written
        // the number is left, so it is no longer waited for; the start is dropped for the same
        // reason.
        committedElsewhere(c, 1);
        EXPECT_EQ(look(*deskB, c, b).size(), 1U);
        EXPECT_TRUE(b.missing().isEmpty()) << "the undone number is still waited for";
        EXPECT_FALSE(b.followsStart());
    }
}

// A pass deleted as sold in error and restored at desk A brings back its credit line and its
// product line: desk B's lists of credit, passes and product lines see nothing while the restore
// is open and each sees it once A commits, the credit list by its member.
TEST_F(ChangeLogTest, APassRestoredAtOneDeskIsFollowedByEveryOtherDesksLists) {
    const int pass = rows_[QStringLiteral("BTORZS")][0];
    // Read now because the deletion below takes the row away.
    const int member = value("select TAGOKAZON from BTORZS where AZON = :B", {{"B", pass}}).toInt();
    // Both rows are tied to the pass through BTORZSAZON, so the restore has to bring back one
    // credit line and one product line with it. The second rows of SetUp stay untied and must not
    // be counted at the end.
    exec("update HTORZS set BTORZSAZON = :B where AZON = :H", {{"B", pass}, {"H", rows_[QStringLiteral("HTORZS")][0]}});
    exec("update KTORZS set BTORZSAZON = :B, RAKTARAZON = 1 where AZON = :K",
         {{"B", pass}, {"K", rows_[QStringLiteral("KTORZS")][0]}});
    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    ASSERT_EQ(value("select count(*) from BTORZS where AZON = :B", {{"B", pass}}).toInt(), 0);

    auto deskA = connectAgain();
    auto deskB = connectAgain();
    deskB->commit();
    // The order matters: index i joins a log with its follower, and index 0 has to be the credit
    // log for the member check below.
    const ChangeLogTable* logs[] = {&kelvora::CreditChangeLog(), &kelvora::PassChangeLog(),
                                    &kelvora::ProductLineChangeLog()};
    ChangeLogFollower followers[3];
    // Following starts after the deletion, so only the restore is left to be seen.
    for (int i = 0; i < 3; ++i) kelvora::StartFollowing(*deskB, *logs[i], followers[i]);

    testsupport::ProcedureHarness a(*deskA);
    // Leaves the restore uncommitted in A's transaction, so the first round of looks has to come
    // back empty.
    a.callPending("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    const qint64 restorer = transactionOf(*deskA);
    for (int i = 0; i < 3; ++i) {
        const auto changes = kelvora::LookAtLog(*deskB, *logs[i], followers[i]);
        ASSERT_TRUE(changes.has_value()) << logs[i]->table.toStdString();
        EXPECT_TRUE(changes->empty()) << logs[i]->table.toStdString();
    }
    deskA->commit();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(logs[i]->table.toStdString());
        const auto changes = kelvora::LookAtLog(*deskB, *logs[i], followers[i]);
        ASSERT_TRUE(changes.has_value());
        ASSERT_FALSE(changes->empty()) << "the restore is not followed";
        // The restore is one transaction, so a row with another number would be a change from
        // outside it, such as the deletion's.
        for (const LoggedChange& change : *changes) EXPECT_EQ(change.transaction, restorer);
        if (i == 0) {
            // A set, because the number of log rows is left open; whatever it is, they must all
            // name the pass's member.
            QSet<int> members;
            for (const LoggedChange& change : *changes) members << change.member;
            EXPECT_EQ(members, QSet<int>({member}));
        }
    }
    // Exactly one each: the rows tied to the pass at the beginning, the credit line with
    // HITELRENDEZVE still 'F'.
    EXPECT_EQ(value("select count(*) from HTORZS where BTORZSAZON = :B and HITELRENDEZVE = 'F'", {{"B", pass}}).toInt(),
              1);
    EXPECT_EQ(value("select count(*) from KTORZS where BTORZSAZON = :B", {{"B", pass}}).toInt(), 1);
}

}  // namespace
