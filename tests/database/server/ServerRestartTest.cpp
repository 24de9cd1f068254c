// A desk whose server is restarted: its attachment is gone (a lost connection, not a refusal),
// and it attaches again at a growing distance while the server comes back, telling the operator
// once that it reconnects and once that it is back, however long the server takes. A program
// does the same from its event loop: the action cut off is reported once, not repeated for the
// operator, and lands once when the operator repeats it. Runs on the
// server restart_test.sh names (CLUB_SERVER_TEST_DATABASE, CLUB_DB_USER, CLUB_DB_PASSWORD) and
// restarts it with the script it names (CLUB_SERVER_SH).
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/Reconnect.h"
#include "shared/ConnectionRecovery.h"
#include "shared/Messages.h"
#include "tests/database/server/ServerDatabase.h"

#include <ibase.h>

#include <gtest/gtest.h>
#include <QProcess>
#include <QTest>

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

// An action of the program: one row in an action guard, as a sale writes its rows, in a table
// of the test's own (restart_test.sh makes it when the database belongs to another user).
void makeActionTable(db::Connection& program) {
    db::Query exists(program);
    exists.setSql(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'RESTART_ACTIONS'"));
    exists.open();
    if (exists.field(0).toInt() > 0) return;
    program.executeImmediate(QStringLiteral("create table RESTART_ACTIONS (MEGNEV varchar(20))"));
    program.commit();
}

bool recordAction(db::Connection& program, const QString& name) {
    return ui::runGuarded([&] {
        db::ActionGuard action(program);
        db::Query q(program);
        q.setSql(QStringLiteral("insert into RESTART_ACTIONS (MEGNEV) values (:N)"));
        q.setParam(QStringLiteral("N"), name);
        q.execSql();
        action.commit();
    });
}

int actionsRecorded(db::Connection& program, const QString& name) {
    db::Query q(program);
    q.setSql(QStringLiteral("select count(*) from RESTART_ACTIONS where MEGNEV = :N"));
    q.setParam(QStringLiteral("N"), name);
    q.open();
    return q.field(0).toInt();
}

TEST(ServerRestartTest, TheProgramSaysItOnceAndTheOperatorRepeatsTheCutOffAction) {
    const db::ConnectionParams params = serverTestDatabase();
    if (params.database.isEmpty()) GTEST_SKIP() << "needs a server (restart_test.sh)";
    db::Connection program;
    db::Reconnect first;
    ASSERT_TRUE(first.attach(program, params, [&] { return first.attempts() < 30; }));
    makeActionTable(program);
    ui::Messages::setTestMode(true);
    ui::ConnectionRecovery recovery(program);
    // Another attachment's refused login (the saved queries' reader): the program's own answers.
    EXPECT_FALSE(ui::runGuarded([] { throw db::DbError(QStringLiteral("login refused"), -902, isc_login); }));
    EXPECT_FALSE(recovery.recovering());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Az adatbázis művelet nem sikerült.")});
    ui::Messages::clearShown();
    ASSERT_TRUE(recordAction(program, QStringLiteral("before")))
        << ui::Messages::shown().value(0).details.toStdString();

    ASSERT_EQ(serverScript(QStringLiteral("stop")), 0);
    EXPECT_FALSE(recordAction(program, QStringLiteral("cut off")));
    // What the lists and timers read meanwhile fails without a message of its own.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ui::runGuarded([&] { relations(program); }));
    EXPECT_FALSE(recordAction(program, QStringLiteral("cut off")));
    // The attempts fail while the server is down; the program meanwhile has no attachment.
    QTRY_VERIFY_WITH_TIMEOUT(recovery.attempts() >= 3, 60000);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ui::runGuarded([&] { relations(program); }));
    EXPECT_FALSE(recordAction(program, QStringLiteral("cut off")));
    ASSERT_EQ(ui::Messages::shown().size(), 1) << ui::Messages::shownTexts().join(QLatin1Char('|')).toStdString()
                                               << ui::Messages::shown().last().details.toStdString();
    EXPECT_EQ(ui::Messages::shown()[0].kind, ui::ShownMessage::Error);
    EXPECT_EQ(ui::Messages::shown()[0].text, ui::ConnectionRecovery::kLostMessage);
    EXPECT_TRUE(recovery.recovering());

    ASSERT_EQ(serverScript(QStringLiteral("start")), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!recovery.recovering(), 60000);
    ASSERT_EQ(ui::Messages::shown().size(), 2);
    EXPECT_EQ(ui::Messages::shown()[1].kind, ui::ShownMessage::Info);
    EXPECT_EQ(ui::Messages::shown()[1].text, db::Reconnect::kBackMessage);
    // Nothing was repeated behind the operator's back; the repeated action lands once.
    EXPECT_TRUE(recordAction(program, QStringLiteral("repeated")));
    EXPECT_EQ(actionsRecorded(program, QStringLiteral("before")), 1);
    EXPECT_EQ(actionsRecorded(program, QStringLiteral("cut off")), 0);
    EXPECT_EQ(actionsRecorded(program, QStringLiteral("repeated")), 1);
    EXPECT_EQ(ui::Messages::shown().size(), 2);
    std::printf("the program attached again after %d attempts\n", recovery.attempts());
    ui::Messages::setTestMode(false);
}

}  // namespace
