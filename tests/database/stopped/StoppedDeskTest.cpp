// A desk frozen (SIGSTOP) while it holds a member's row in an unfinished write: another desk's
// save of that row waits only the lock time-out, is refused naming the frozen desk and keeps
// its edit; the other rows go on being written; once the frozen desk is gone the retry lands.
// Runs on the server stopped_desk_test.sh names (CLUB_SERVER_TEST_DATABASE, CLUB_DB_USER,
// CLUB_DB_PASSWORD). The shared embedded file: StoppedEmbeddedDeskTest.
#include "database/Connection.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "tests/database/stopped/FrozenDesk.h"

#include <gtest/gtest.h>
#include <QThread>

namespace {

db::ConnectionParams deskDatabase() {
    const QString server = qEnvironmentVariable("CLUB_SERVER_TEST_DATABASE");
    db::ConnectionParams p;
    p.database = server;
    p.user = qEnvironmentVariable("CLUB_DB_USER");
    p.password = qEnvironmentVariable("CLUB_DB_PASSWORD");
    return p;
}

void run(db::Connection& desk, const QString& sql) {
    db::Query q(desk);
    q.setSql(sql);
    q.execSql();
    desk.commitRetaining();
}

TEST(StoppedDeskTest, AFrozenDeskHoldsOnlyItsRowForTheLockTimeOutAndIsNamed) {
    const db::ConnectionParams params = deskDatabase();
    if (params.database.isEmpty()) GTEST_SKIP() << "needs a server (stopped_desk_test.sh)";
    db::Connection desk;
    desk.setLockTimeout(2);
    // A server just started may take a moment to take its first client.
    for (int attempt = 1;; ++attempt) {
        try {
            desk.attach(params);
            break;
        } catch (const db::DbError&) {
            if (attempt == 10) throw;
            QThread::sleep(1);
        }
    }
    run(desk, "insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (91, 'Kovács Anna', 'T', 1)");
    run(desk, "insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (92, 'Nagy Béla', 'T', 1)");

    db::Dataset members(desk, QStringLiteral("Tagok"), QStringLiteral("select * from TAGOK where AZON = 91"));
    members.open();
    members.edit();
    members.setField(QStringLiteral("CIM"), QStringLiteral("Fő utca 1."));

    FrozenDesk frozen(params, {QStringLiteral("update TAGOK set TEL = '1234' where AZON = 91")});
    ASSERT_TRUE(frozen.held());
    try {
        members.post();
        FAIL() << "the frozen desk's row cannot be written";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isLockTimeout()) << e.message().toStdString();
        EXPECT_TRUE(e.lockHolder().contains(QStringLiteral("folyamat: %1").arg(frozen.pid())))
            << e.lockHolder().toStdString();
    }
    EXPECT_EQ(members.state(), db::Dataset::State::Edit);  // the edit waits for a retry
    desk.rollbackRetaining();

    // The other rows go on being written while the desk is frozen.
    run(desk, "update TAGOK set CIM = 'Kossuth tér 2.' where AZON = 92");

    frozen.end();
    members.post();
    desk.commitRetaining();
    db::Query stored(desk);
    stored.setSql(QStringLiteral("select CIM, TEL from TAGOK where AZON = 91"));
    stored.open();
    EXPECT_EQ(stored.field(0).toString(), "Fő utca 1.");
    EXPECT_TRUE(stored.field(1).isNull());
}

}  // namespace
