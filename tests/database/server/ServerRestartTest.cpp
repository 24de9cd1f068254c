// A desk whose server is restarted: its attachment is gone (a lost connection, not a refusal),
// and it attaches again at a growing distance while the server comes back, telling the operator
// once that it reconnects and once that it is back, however long the server takes. Runs on the
// server restart_test.sh names (CLUB_SERVER_TEST_DATABASE, CLUB_DB_USER, CLUB_DB_PASSWORD) and
// restarts it with the script it names (CLUB_SERVER_SH).
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/Reconnect.h"
#include "tests/database/server/ServerDatabase.h"

#include <gtest/gtest.h>
#include <QProcess>

namespace {

int serverScript(const QString& command) {
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(qEnvironmentVariable("CLUB_SERVER_SH"), {command});
    script.waitForFinished(-1);
    return script.exitCode();
}

// What the desk reads (the catalogue: the test's database may belong to another user).
int relations(db::Connection& desk) {
    db::Query q(desk);
    q.setSql(QStringLiteral("select count(*) from RDB$RELATIONS"));
    q.open();
    return q.field(0).toInt();
}

TEST(ServerRestartTest, TheDeskReconnectsWithOneMessageWhileTheServerComesBack) {
    const db::ConnectionParams params = serverTestDatabase();
    if (params.database.isEmpty()) GTEST_SKIP() << "needs a server (restart_test.sh)";
    QStringList lost;
    QStringList back;
    db::Reconnect reconnect({[&](const QString& message, const QString&) { lost << message; },
                             [&](const QString& message) { back << message; }});
    db::Connection desk;
    // A server just started may take a moment to take its first client.
    ASSERT_TRUE(reconnect.attach(desk, params, [&] { return reconnect.attempts() < 30; }));
    const int before = relations(desk);
    lost.clear();
    back.clear();

    ASSERT_EQ(serverScript(QStringLiteral("stop")), 0);
    try {
        relations(desk);
        FAIL() << "read through a stopped server";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(db::IsConnectionLost(e)) << db::errorDetail(e).toStdString();
    }
    // The server comes back while the desk tries; a stopped one is never reached.
    QProcess starting;
    starting.setProcessChannelMode(QProcess::ForwardedChannels);
    starting.start(qEnvironmentVariable("CLUB_SERVER_SH"), {QStringLiteral("start")});
    ASSERT_TRUE(starting.waitForStarted(-1));
    int attemptsAtStart = -1;
    const bool attached = reconnect.attach(desk, params, [&] {
        // Once the start has ended, a few more attempts at most.
        if (attemptsAtStart < 0 && (starting.waitForFinished(0) || starting.state() == QProcess::NotRunning))
            attemptsAtStart = reconnect.attempts();
        return attemptsAtStart < 0 || reconnect.attempts() < attemptsAtStart + 5;
    });
    starting.waitForFinished(-1);
    ASSERT_EQ(starting.exitCode(), 0);
    ASSERT_TRUE(attached);
    EXPECT_EQ(relations(desk), before);
    EXPECT_LE(lost.size(), 1);
    EXPECT_EQ(back.size(), lost.size());
    if (!lost.isEmpty()) {
        EXPECT_EQ(lost.first(), db::Reconnect::kLostMessage);
    }
    // The attempts grow apart: a start of some seconds takes a handful, not one every 200 ms.
    std::printf("reconnected after %d attempts\n", reconnect.attempts());
}

}  // namespace
