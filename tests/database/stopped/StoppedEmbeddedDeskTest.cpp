// Desks frozen (SIGSTOP) on the shared embedded file. Every process there takes part in the
// engine's locking and must answer for the pages it holds, which a stopped one cannot: another
// desk's write either lands or, after the wait bound, is refused naming the frozen desk, and lands
// on a retry once that desk is gone.
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/EarlyAttach.h"
#include "database/Query.h"
#include "database/StoppedDesks.h"
#include "shared/Messages.h"
#include "tests/database/stopped/FrozenDesk.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class StoppedEmbeddedDeskTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().setLockTimeout(1);
        db().commit();
    }
    // Runs the writes and commits; false when refused as a desk that does not answer (then rolled
    // back), naming `frozen`.
    bool write(const QStringList& statements, const FrozenDesk& frozen) {
        try {
            for (const QString& sql : statements) {
                db::Query q(db());
                q.setSql(sql);
                q.execSql();
            }
            db().commit();
            return true;
        } catch (const db::DbError& e) {
            EXPECT_NE(dynamic_cast<const db::DeskNotAnswering*>(&e), nullptr) << db::errorDetail(e).toStdString();
            EXPECT_TRUE(
                e.lockHolder().startsWith(QStringLiteral("program: test_desk_holder, folyamat: %1").arg(frozen.pid())))
                << e.lockHolder().toStdString();
            db().rollback();
            return false;
        }
    }
};

// What a desk's window read on opening (and keeps open, as a shown grid does) before it hung, and
// what another desk then writes in the same window.
struct DeskCase {
    const char* window;
    QStringList frozenReads;
    QStringList write;
    const char* stored;  // counts the written row
};

const DeskCase kCases[] = {
    {"tétlen, mindent lezárt",
     {"select count(*) from TAGOK", "commit"},
     {"insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (93, 'Kovács Anna', 'T', 1)"},
     "select count(*) from TAGOK where AZON = 93"},
    {"napijegy",
     {"select count(*) from TAGOK", "select count(*) from BTORZS"},
     {"insert into BTORZS (BERLETAR, ALKALOM, NAPIJEGYESNEV) values (1500, 1, 'Kovács Anna')"},
     "select count(*) from BTORZS where NAPIJEGYESNEV = 'Kovács Anna'"},
    {"számla",
     {"select count(*) from SZAMLARA", "select count(*) from SZAMLAFEJ"},
     {"insert into SZAMLARA (AZON, BRUTTOAR, MENNYISEG, ALKAZON) values (91, 2000, 1, 1)"},
     "select count(*) from SZAMLARA where AZON = 91"},
    {"bérleteladás",
     {"select count(*) from BERLETEK", "select count(*) from BTORZS"},
     {"insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (91, 'Nagy Béla', 'T', 1)",
      "insert into BTORZS (BERLETAR, ALKALOM, TAGOKAZON) values (12000, 10, 91)"},
     "select count(*) from BTORZS where TAGOKAZON = 91"},
    {"kassza",
     {"select count(*) from KASSZAHAVI"},
     {"insert into KASSZAHAVI (AZON, NYITO, AKTIV, ALKAZON) values (91, 50000, 'T', 1)"},
     "select count(*) from KASSZAHAVI where AZON = 91"},
};

TEST_F(StoppedEmbeddedDeskTest, ADeskFrozenInAWindowThatWritesIsNamedAndTheRetryLandsOnceItIsGone) {
    for (const DeskCase& c : kCases) {
        SCOPED_TRACE(c.window);
        FrozenDesk frozen(testsupport::paramsFor(databasePath()), c.frozenReads);
        ASSERT_TRUE(frozen.held());
        const bool landed = write(c.write, frozen);
        EXPECT_FALSE(landed) << "a stopped desk holding the file is named before the engine waits for it";
        // At once again, as a window's retry or refresh may: still named, never waited for.
        if (!landed) {
            EXPECT_FALSE(write(c.write, frozen));
        }
        frozen.end();
        if (!landed) {
            EXPECT_TRUE(write(c.write, frozen));
        }
        EXPECT_EQ(committedValue(QString::fromUtf8(c.stored)).toInt(), 1);
    }
}

// A desk stopped after its write committed (its changed pages still its own) does not stop the
// others' reads either: they too are told instead of waiting.
TEST_F(StoppedEmbeddedDeskTest, AReadMeetingAFrozenDeskIsToldNotKeptWaiting) {
    FrozenDesk frozen(testsupport::paramsFor(databasePath()),
                      {"insert into TAGOK (AZON, NEV, AKTIV, ALKAZON) values (92, 'Kiss Éva', 'T', 1)", "commit"});
    ASSERT_TRUE(frozen.held());
    // The second read right after the first refusal is refused as well.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            db::Query q(db());
            q.setSql(QStringLiteral("select NEV from TAGOK where AZON = 92"));
            q.open();
            FAIL() << "read while a desk holding the file is stopped";
        } catch (const db::DbError& e) {
            EXPECT_NE(dynamic_cast<const db::DeskNotAnswering*>(&e), nullptr);
            EXPECT_TRUE(e.isLockConflict()) << "windows keep the operator's input as for a held row";
            EXPECT_EQ(
                ui::LockConflictMessage(e),
                QStringLiteral("Egy másik munkaállomás nem válaszol (program: test_desk_holder, folyamat: %1), ezért "
                               "semmi sem került rögzítésre. Ott a programot folytatni vagy bezárni kell, utána "
                               "próbálja újra!")
                    .arg(frozen.pid()));
        }
    }
    frozen.end();
    db::Query q(db());
    q.setSql(QStringLiteral("select NEV from TAGOK where AZON = 92"));
    q.open();
    EXPECT_EQ(q.field(0).toString(), "Kiss Éva");
}

// A desk that starts while another is frozen mid-invoice (its invoice number taken, its lines
// written) is told at once who does not answer, before the engine is asked to attach: the attach
// would wait inside the engine for as long as that desk hangs. The connection made ahead on a
// worker thread hands the same refusal to the start; once the desk is gone the start attaches.
TEST_F(StoppedEmbeddedDeskTest, AStartingDeskIsToldAtOnceWhoDoesNotAnswer) {
    FrozenDesk frozen(testsupport::paramsFor(databasePath()),
                      {"select gen_id(GEN_SZAMLAFEJ_AZON, 1) from rdb$database",
                       "insert into SZAMLARA (AZON, BRUTTOAR, MENNYISEG, ALKAZON) values (94, 2000, 1, 1)"});
    ASSERT_TRUE(frozen.held());
    const QString named = QStringLiteral("program: test_desk_holder, folyamat: %1").arg(frozen.pid());
    db::Connection starting;
    try {
        starting.attach(testsupport::paramsFor(databasePath()));
        FAIL() << "attached while a desk holding the file is stopped";
    } catch (const db::DeskNotAnswering& e) {
        EXPECT_EQ(e.lockHolder(), named);
    }
    EXPECT_FALSE(starting.isAttached());

    db::EarlyAttach early(starting, testsupport::paramsFor(databasePath()),
                          {"select * from TAGOK order by NEV", "select count(*) from ALK"});
    early.finish();
    try {
        early.rethrowAttachError();
        FAIL() << "the early attach was not refused";
    } catch (const db::DeskNotAnswering& e) {
        EXPECT_EQ(e.lockHolder(), named);
        EXPECT_TRUE(e.isLockConflict());
    }
    EXPECT_EQ(early.prepared(), 0);

    frozen.end();
    EXPECT_NO_THROW(starting.attach(testsupport::paramsFor(databasePath())));
    EXPECT_TRUE(starting.isAttached());
}

}  // namespace
