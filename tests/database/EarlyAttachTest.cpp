// A connection made on a worker thread with the coming statements prepared ahead: handed
// over attached with nothing begun, a refused statement left for its owner to report, and an
// attach that fails reported at the hand-over as Connection::attach reports it.
#include "database/DbError.h"
#include "database/EarlyAttach.h"
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using EarlyAttachTest = DatabaseTest;

TEST_F(EarlyAttachTest, HandsOverAnAttachedConnectionWithTheGoodStatementsPreparedAndNothingBegun) {
    db::Connection conn;
    db::EarlyAttach early(conn, testsupport::paramsFor(databasePath()),
                          {"select * from TAGOK where AZON = :AZON order by NEV", "select * from NINCS_ILYEN_TABLA",
                           "select count(*) from ALK"});
    early.finish();
    EXPECT_NO_THROW(early.rethrowAttachError());
    ASSERT_TRUE(conn.isAttached());
    EXPECT_EQ(early.prepared(), 2);
    EXPECT_FALSE(conn.inTransaction()) << "the program begins its one transaction itself";
    conn.startTransaction();
    db::Query q(conn);
    q.setSql(QStringLiteral("select count(*) from ALK where AZON = 1"));
    q.open();
    EXPECT_EQ(q.field(0).toInt(), 1);
}

TEST_F(EarlyAttachTest, AFailedAttachIsReportedAtTheHandOverAsAnAttachReportsIt) {
    db::ConnectionParams params = testsupport::paramsFor(databasePath());
    params.database = databasePath() + QStringLiteral(".nincs");
    QString direct;
    try {
        db::Connection conn;
        conn.attach(params);
    } catch (const db::DbError& e) {
        direct = db::errorDetail(e);
    }
    ASSERT_FALSE(direct.isEmpty());
    db::Connection conn;
    db::EarlyAttach early(conn, params, {"select count(*) from ALK"});
    early.finish();
    EXPECT_FALSE(conn.isAttached());
    EXPECT_EQ(early.prepared(), 0);
    try {
        early.rethrowAttachError();
        FAIL() << "the failed attach was not reported";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::errorDetail(e), direct);
    }
}

}  // namespace
