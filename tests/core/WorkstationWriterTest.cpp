// The one writer of the session's own workstation row outside the settings window: the column
// is stored for this workstation alone, the session holds the new value at once, and a
// session that reads the row afresh (another window, the next start) finds the same.
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "tests/core/FrontDeskFixture.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <stdexcept>

using namespace kelvora;

namespace {

// The session of workstation 1, as the start-up takes it from the settings list's row.
bool takeDeskOne(db::DataModule& dm, Session& session) {
    db::Dataset& ibini = dm.dataset(QStringLiteral("Ibini"));
    ibini.open();
    if (!ibini.locate(QStringLiteral("AZON"), 1)) return false;
    session.takeFrom(dm);
    return true;
}

struct WriterCase {
    const char* name;
    const char* column;
    QVariant value;
    QVariant readBack;  // as a fresh read finds it
};

class WorkstationWriterTest : public ProcedureTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(WorkstationWriterTest, StoresTheOwnRowAndTheSessionHoldsIt) {
    const WriterCase& c = GetParam();
    frontdesktest::addWorkstation(harness(), 1);
    frontdesktest::addWorkstation(harness(), 2);
    const auto stored = [this, &c](int workstation) {
        return value(QStringLiteral("select %1 from IBINI where AZON = :A").arg(QLatin1String(c.column)),
                     {{"A", workstation}});
    };
    const QVariant otherBefore = stored(2);
    auto dm = frontdesktest::frontDeskModule(db());
    Session session;
    ASSERT_TRUE(takeDeskOne(*dm, session));
    const db::Dataset& ibini = dm->dataset(QStringLiteral("Ibini"));
    QSignalSpy announced(&session, &Session::settingsChanged);

    StoreWorkstationValue(*dm, session, QString::fromLatin1(c.column), c.value);

    EXPECT_EQ(session.settings().value(QString::fromLatin1(c.column)), c.value) << "the session holds it at once";
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(stored(1), c.readBack) << "stored and committed";
    EXPECT_EQ(stored(2), otherBefore) << "another workstation's row stays";
    EXPECT_EQ(ibini.field(QString::fromLatin1(c.column)), c.readBack) << "the list reads the row again";
    EXPECT_EQ(ibini.field(QStringLiteral("AZON")).toInt(), 1) << "and stays on it";
    Session next;
    next.takeFrom(*dm);
    EXPECT_EQ(next.settings().value(QString::fromLatin1(c.column)), c.readBack);
    EXPECT_EQ(WorkstationSettings::read(db(), 1).value(QString::fromLatin1(c.column)), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, WorkstationWriterTest,
    ::testing::Values(WriterCase{"Switch", "NYOMTATKAJA2", QStringLiteral("T"), QStringLiteral("T")},
                      WriterCase{"Key", "EUROSZAMLANYELVAZON", 2, 2},
                      WriterCase{"Text", "PRINTERA4", QStringLiteral("Irodai"), QStringLiteral("Irodai")},
                      WriterCase{"Cleared", "PRINTERBLOKK", QVariant(), QVariant()}),
    [](const ::testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

// A numbered print's counter: raised by one for this workstation alone, the session holds the
// new count, and a column name that is not one is refused before any statement is made.
class WorkstationCounterTest : public ProcedureTest {};

TEST_F(WorkstationCounterTest, RaisesTheOwnCounterAndTheSessionHoldsIt) {
    frontdesktest::addWorkstation(harness(), 1);
    frontdesktest::addWorkstation(harness(), 2);
    exec("update IBINI set NYOMTSZAML1 = 41 where AZON = 1");
    exec("update IBINI set NYOMTSZAML1 = 7 where AZON = 2");
    auto dm = frontdesktest::frontDeskModule(db());
    Session session;
    ASSERT_TRUE(takeDeskOne(*dm, session));

    EXPECT_EQ(RaiseWorkstationCounter(*dm, session, QStringLiteral("NYOMTSZAML1")), 42);
    EXPECT_EQ(RaiseWorkstationCounter(*dm, session, QStringLiteral("NYOMTSZAML1")), 43);
    EXPECT_EQ(session.settings().number(QStringLiteral("NYOMTSZAML1")), 43);
    EXPECT_EQ(value("select NYOMTSZAML1 from IBINI where AZON = 1").toInt(), 43);
    EXPECT_EQ(value("select NYOMTSZAML1 from IBINI where AZON = 2").toInt(), 7);

    EXPECT_THROW(RaiseWorkstationCounter(*dm, session, QStringLiteral("NYOMTSZAML1 = 0, PRINTERA4")), std::logic_error);
    EXPECT_THROW(StoreWorkstationValue(*dm, session, QStringLiteral("PRINTERA4 = 'x' --"), 1), std::logic_error);
    EXPECT_EQ(value("select NYOMTSZAML1 from IBINI where AZON = 1").toInt(), 43);
}

// Several columns in one action (the backup settings): all or none, and the session holds them.
TEST_F(WorkstationCounterTest, SeveralColumnsAreStoredTogether) {
    frontdesktest::addWorkstation(harness(), 1);
    auto dm = frontdesktest::frontDeskModule(db());
    Session session;
    ASSERT_TRUE(takeDeskOne(*dm, session));
    StoreWorkstationValues(*dm, session,
                           {{QStringLiteral("PRINTERA4"), QStringLiteral("Irodai")},
                            {QStringLiteral("PRINTERBLOKK"), QStringLiteral("Blokk")}});
    EXPECT_EQ(session.settings().a4Printer(), QStringLiteral("Irodai"));
    EXPECT_EQ(session.settings().receiptPrinter(), QStringLiteral("Blokk"));
    EXPECT_EQ(value("select PRINTERA4 || '/' || PRINTERBLOKK from IBINI where AZON = 1").toString(),
              QStringLiteral("Irodai/Blokk"));
}

// A switch the operator sets: stored at once and held by the session; without a session (a test's
// host) or without a settings row nothing is stored.
TEST_F(WorkstationCounterTest, ASwitchIsSetThroughItsOneFunction) {
    frontdesktest::addWorkstation(harness(), 1);
    exec("update IBINI set NYOMTATKAJA = 'F' where AZON = 1");
    auto dm = frontdesktest::frontDeskModule(db());
    Session session;
    ASSERT_TRUE(takeDeskOne(*dm, session));
    const auto stored = [this] { return value("select NYOMTATKAJA from IBINI where AZON = 1").toString(); };

    SetWorkstationSwitch(*dm, &session, QStringLiteral("NYOMTATKAJA"), true);
    EXPECT_EQ(stored(), QStringLiteral("T"));
    EXPECT_TRUE(session.settings().flag(QStringLiteral("NYOMTATKAJA")));
    SetWorkstationSwitch(*dm, &session, QStringLiteral("NYOMTATKAJA"), false);
    EXPECT_EQ(stored(), QStringLiteral("F"));
    EXPECT_FALSE(session.settings().flag(QStringLiteral("NYOMTATKAJA")));

    SetWorkstationSwitch(*dm, nullptr, QStringLiteral("NYOMTATKAJA"), true);
    EXPECT_EQ(stored(), QStringLiteral("F")) << "no session, nothing stored";
    Session noDesk;
    SetWorkstationSwitch(*dm, &noDesk, QStringLiteral("NYOMTATKAJA"), true);
    EXPECT_EQ(stored(), QStringLiteral("F")) << "no settings row, nothing stored";
    EXPECT_FALSE(noDesk.settings().flag(QStringLiteral("NYOMTATKAJA")));
}

}  // namespace
