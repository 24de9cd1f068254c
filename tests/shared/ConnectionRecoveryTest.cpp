// A lost connection is taken over only where a server can come back: a program on an embedded
// file, or one that never attached, shows the failure as before and attaches nothing again.
// (A real server restarted under a program: tests/database/server/ServerRestartTest.cpp.)
#include "database/DbError.h"
#include "shared/ConnectionRecovery.h"
#include "shared/Messages.h"
#include "tests/support/TestDatabase.h"

#include <ibase.h>

#include <gtest/gtest.h>

namespace {

const db::DbError kLost(QStringLiteral("connection lost to database"), -902, isc_network_error);

class ConnectionRecoveryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ui::Messages::setTestMode(true);
    }
    void TearDown() override {
        ui::Messages::setTestMode(false);
        DatabaseTest::TearDown();
    }
};

TEST_F(ConnectionRecoveryTest, AnEmbeddedFileShowsTheFailureAsBefore) {
    ui::ConnectionRecovery recovery(db());
    const int attachment = db().attachment();
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(ui::runGuarded([] { throw kLost; }));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList(2, QStringLiteral("Az adatbázis művelet nem sikerült.")));
    EXPECT_FALSE(recovery.recovering());
    EXPECT_EQ(db().attachment(), attachment);
}

TEST_F(ConnectionRecoveryTest, AProgramThatNeverAttachedFailsItsStartItsOwnWay) {
    db::Connection never;
    ui::ConnectionRecovery recovery(never);
    EXPECT_FALSE(ui::ConnectionRecovery::takeOver(kLost));
    EXPECT_FALSE(recovery.recovering());
}

TEST_F(ConnectionRecoveryTest, OnlyTheProgramsRecoveryIsAskedWhileItLives) {
    {
        ui::ConnectionRecovery recovery(db());
        EXPECT_EQ(ui::ConnectionRecovery::current(), &recovery);
    }
    EXPECT_EQ(ui::ConnectionRecovery::current(), nullptr);
    EXPECT_FALSE(ui::ConnectionRecovery::takeOver(kLost));
}

}  // namespace
