// A server whose database disk fills up: the desk that writes is refused with "Betelt a lemez…"
// and nothing of its action lands, and the server goes on serving reads, to that desk, to the
// others and to one that connects afterwards. full_disk_test.sh runs it against a server with
// its database on a nearly full filesystem (CLUB_SERVER_TEST_DATABASE, CLUB_DB_USER,
// CLUB_DB_PASSWORD); without them it skips.
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "shared/Messages.h"
#include "tests/database/server/ServerDatabase.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

namespace {

// More messages than the few megabytes left can hold.
const QString kFillTheDisk = QStringLiteral(
    "execute block as declare i integer = 0; begin while (i < 400000) do begin "
    "insert into UZENETEK (AZON, UZENET, TAGOKAZON, ALKAZON, DATUM) values (gen_id(GEN_UZENETEK_AZON, 1), "
    "'Kérem, fáradjon a recepcióhoz!', 1, 1, timestamp '2026-12-14 08:00'); "
    "i = i + 1; end end");

TEST(ServerFullDiskTest, WriteIsRefusedAsAFullDiskAndEveryDeskReadsOn) {
    const db::ConnectionParams params = serverTestDatabase();
    if (params.database.isEmpty()) GTEST_SKIP() << "needs a server on a small disk (full_disk_test.sh)";
    ui::Messages::setTestMode(true);
    ui::Messages::clearShown();
    db::Connection writer, other;
    writer.attach(params);
    other.attach(params);
    testsupport::ProcedureHarness w(writer), o(other);
    const int members = o.value("select count(*) from TAGOK").toInt();
    const int messages = o.value("select count(*) from UZENETEK").toInt();
    ASSERT_GT(members, 0);

    // The desk's action as a window runs it: in the action guard, its error shown.
    bool full = false;
    const bool done = ui::runGuarded([&] {
        db::ActionGuard guard(writer);
        try {
            w.exec(kFillTheDisk);
        } catch (const db::DbError& e) {
            full = e.isDiskFull();
            throw;
        }
        guard.commit();
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(full) << "the write was not refused as a full disk";
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({ui::kDiskFullMessage}));

    EXPECT_EQ(o.value("select count(*) from TAGOK").toInt(), members);
    EXPECT_EQ(o.value("select count(*) from UZENETEK").toInt(), messages);
    EXPECT_EQ(w.value("select count(*) from TAGOK").toInt(), members);
    db::Connection later;
    later.attach(params);
    EXPECT_EQ(testsupport::ProcedureHarness(later).value("select count(*) from UZENETEK").toInt(), messages);
}

}  // namespace
