// An action's end commits, so a desk open all day holds back no record version for the garbage
// collector: a list not read through parks its cursor and later goes on where it stopped, with
// no row shown twice or left out; only a plain cursor with rows left keeps the transaction.
#include "database/Dataset.h"
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using db::Dataset;
using db::Query;

namespace {

class ActionEndCommitTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ddl("create table NEVSOR (AZON integer not null primary key, NEV varchar(40))");
        db().executeImmediate(
            QStringLiteral("execute block as declare i integer = 1; begin while (i <= 300) do begin "
                           "insert into NEVSOR values (:i * 10, 'Tag ' || lpad(:i * 10, 5, '0')); i = i + 1; end end"));
        db().commit();
    }
    // The oldest snapshot the engine keeps record versions for, seen from a desk of its own.
    qint64 oldestSnapshot() const {
        const auto probe = connectAgain();
        Query q(*probe);
        q.setSql(QStringLiteral("select MON$OLDEST_SNAPSHOT from MON$DATABASE"));
        q.open();
        return q.field(0).toLongLong();
    }
    qint64 nextTransaction() const {
        const auto probe = connectAgain();
        Query q(*probe);
        q.setSql(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"));
        q.open();
        return q.field(0).toLongLong();
    }
    static QList<int> keys(Dataset& ds) {
        QList<int> out;
        ds.first();
        while (!ds.eof()) {
            out << ds.field(QStringLiteral("AZON")).toInt();
            ds.next();
        }
        return out;
    }
};

TEST_F(ActionEndCommitTest, AListNotReadThroughDoesNotKeepTheTransaction) {
    Dataset list(db(), QStringLiteral("Nevsor"), QStringLiteral("select * from NEVSOR order by NEV"));
    list.open();
    ASSERT_EQ(list.recordCount(), 1) << "only a screen of the list is read";
    exec("update NEVSOR set NEV = NEV where AZON = 3000");
    const qint64 before = nextTransaction();
    db().commitRetaining();
    EXPECT_FALSE(db().inTransaction());
    // A retained chain would keep the oldest snapshot where the desk's first transaction began.
    exec("update NEVSOR set NEV = NEV where AZON = 3000");
    db().commitRetaining();
    EXPECT_GT(oldestSnapshot(), before);

    QList<int> expected;
    for (int i = 1; i <= 300; ++i) expected << i * 10;
    EXPECT_EQ(keys(list), expected);
}

TEST_F(ActionEndCommitTest, AParkedListGoesOnPastItsLastRowWhenOtherDesksChangedRowsAboveIt) {
    Dataset list(db(), QStringLiteral("Nevsor"), QStringLiteral("select * from NEVSOR order by NEV"));
    list.open();
    list.fetchMore(99);  // 100 rows taken: up to AZON 1000
    db().commitRetaining();
    {
        const auto other = connectAgain();
        Query q(*other);
        q.setSql(QStringLiteral("insert into NEVSOR values (5, 'Tag 00005')"));  // above, new
        q.execSql();
        q.setSql(QStringLiteral("delete from NEVSOR where AZON in (20, 30, 40)"));  // above, gone
        q.execSql();
        other->commit();
    }
    const QList<int> seen = keys(list);
    QList<int> expected;
    for (int i = 1; i <= 300; ++i) expected << i * 10;
    EXPECT_EQ(seen, expected) << "the rows read stay; the rest follows the last one read, each once";
}

TEST_F(ActionEndCommitTest, APlainCursorWithRowsLeftKeepsTheTransactionAndReadsOn) {
    Query q(db());
    q.setSql(QStringLiteral("select AZON from NEVSOR order by AZON"));
    q.open();
    q.next();
    exec("update NEVSOR set NEV = NEV where AZON = 10");
    db().commitRetaining();
    EXPECT_TRUE(db().inTransaction());
    int read = 2;
    while (q.next()) ++read;
    EXPECT_EQ(read, 300);
    q.close();
    db().commitRetaining();
    EXPECT_FALSE(db().inTransaction()) << "with the cursor read, the next action's end commits";
}

}  // namespace
