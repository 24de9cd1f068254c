// The main window's small services: pass-group colour on a real database, the build
// number, the clock and weekday texts, the idle time, the time worked of a shift, and
// the session that keeps the data module's rows on the operator on duty.
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/ShiftRecords.h"
#include "core/StartupSteps.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace kelvora;

namespace {

// Runs the colour lookup on real rows. Test mode collects the messages, so that a test can check
// whether one was given.
class PassGroupColourTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        dm = frontdesktest::frontDeskModule(db());
    }
    void TearDown() override {
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // The main group number is a QVariant so that a group can also be stored without one.
    int group(const char* name, QVariant mainGroup, int colour) {
        return insert("BERLETCSOP", {{"MEGNEV", name}, {"FOCSOPORTSZAM", mainGroup}, {"SZIN", colour}});
    }
    // Memberships are inserted in the order of the list, and the tests rely on that order: the
    // last suitable group decides the colour.
    int passType(const QList<int>& groups) {
        const int key = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}});
        for (int g : groups) insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", key}, {"BERLETCSOPAZON", g}});
        return key;
    }
    std::unique_ptr<db::DataModule> dm;
};

TEST_F(PassGroupColourTest, LastGroupWithAMainGroupNumberGivesTheColour) {
    const int red = group("Piros", 1, 0xFF0000);
    const int plain = group("Sima", QVariant(), 0x00FF00);
    const int blue = group("Kék", 2, 0x0000FF);
    EXPECT_EQ(GetPassGroupColour(*dm, passType({red, blue})), 0x0000FF);
    // The plain group comes last but has no main group number, so it is passed over and red wins.
    // Red has the lower number, 1 against 2, so it is the order of membership that counts.
    EXPECT_EQ(GetPassGroupColour(*dm, passType({blue, red, plain})), 0xFF0000);
    EXPECT_EQ(GetPassGroupColour(*dm, passType({plain})), 0);
    // Groups without a main group number give 0 silently. Only a pass type in no group at all
    // brings the message checked in the next test.
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

TEST_F(PassGroupColourTest, PassTypeInNoGroupIsReported) {
    EXPECT_EQ(GetPassGroupColour(*dm, passType({})), 0);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!")});
}

struct TextCase : NamedCase {
    const char* input;
    const char* expected;
};

class BuildNumberTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(BuildNumberTest, LastNumberOfTheVersion) {
    // The part after the last point is returned. A text without a point comes back whole, and an
    // empty one stays empty.
    EXPECT_EQ(BuildNumberOf(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Rows, BuildNumberTest,
                         ::testing::Values(TextCase{{"FourNumbers"}, "3.2.1.417", "417"},
                                           TextCase{{"NoPoint"}, "417", "417"}, TextCase{{"Empty"}, "", ""}),
                         CaseName());

class ClockTextTest : public ::testing::TestWithParam<TextCase> {};
// An hour of one digit gets a leading space, so the text is always five characters wide. Seconds
// are cut off and not rounded: 07:04:59 gives " 7:04".
TEST_P(ClockTextTest, HoursAndMinutesOfEqualWidth) {
    EXPECT_EQ(ClockText(QTime::fromString(QString::fromLatin1(GetParam().input), "HH:mm:ss")),
              QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Rows, ClockTextTest,
                         ::testing::Values(TextCase{{"Morning"}, "07:04:59", " 7:04"},
                                           TextCase{{"Evening"}, "21:30:00", "21:30"},
                                           TextCase{{"Midnight"}, "00:00:10", " 0:00"}),
                         CaseName());

TEST(WeekdayNameTest, SundayToSaturday) {
    QStringList names;
    // 13 December 2026 is a Sunday, so the loop passes through one full week in the expected
    // order.
    for (QDate day(2026, 12, 13); day <= QDate(2026, 12, 19); day = day.addDays(1)) names << WeekdayName(day);
    EXPECT_EQ(names, QStringList({"Vasárnap", "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat"}));
}

TEST(IdleWatchTest, MinutesSinceTheLastKeyOrMouseInput) {
    frontdesktest::TestClock clock{QDateTime(QDate(2026, 12, 14), QTime(8, 0))};
    IdleWatch watch(clock);
    QWidget target;
    // The watch sees input as an event filter. Here it sits on a single widget, so only events
    // sent to that widget reach it.
    target.installEventFilter(&watch);
    clock.advanceSeconds(90);
    // 90 seconds are 1.5 minutes, counted from the creation of the watch, as there has been no
    // input yet.
    EXPECT_DOUBLE_EQ(watch.idleMinutes(), 1.5);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&target, &key);
    EXPECT_DOUBLE_EQ(watch.idleMinutes(), 0.0);
    clock.advanceSeconds(30);
    QEvent paint(QEvent::Paint);
    QCoreApplication::sendEvent(&target, &paint);  // not input
    // Only the 30 seconds since the key count. Had the paint event been taken for input, this
    // would be 0, and the program would never seem idle while it redraws itself.
    EXPECT_DOUBLE_EQ(watch.idleMinutes(), 0.5);
}

// A default QDateTime is invalid, so the call must report failure.
TEST(SetPcClockTest, AnInvalidTimeIsNotSet) { EXPECT_FALSE(SetPcClock(QDateTime())); }

// A default QTime as the recorded value means that nothing has been recorded yet. The seconds may
// be negative, for a clock set back during the shift.
struct WorkedCase : NamedCase {
    QTime recorded;
    int secondsOnDuty;
    QTime expected;
};

class TimeWorkedTest : public ::testing::TestWithParam<WorkedCase> {};
// The shift is added to the recorded time and held at 23:59:59, since a QTime cannot go further:
// 20:00 plus 5 hours would be 25 hours. A negative shift adds nothing, so 2:00 with -600 seconds
// stays 2:00 and does not drop to 1:50.
TEST_P(TimeWorkedTest, RecordedPlusThisShiftAtMostADay) {
    const QDateTime start(QDate(2026, 12, 13), QTime(6, 0));
    EXPECT_EQ(TimeWorked(GetParam().recorded, start, start.addSecs(GetParam().secondsOnDuty)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Rows, TimeWorkedTest,
    ::testing::Values(WorkedCase{{"FirstShift"}, QTime(), 8 * 3600 + 30 * 60, QTime(8, 30)},
                      WorkedCase{{"AddsToTheRecorded"}, QTime(4, 15), 3600, QTime(5, 15)},
                      WorkedCase{{"PastMidnightStopsAtTheLastSecond"}, QTime(20, 0), 5 * 3600, QTime(23, 59, 59)},
                      WorkedCase{{"LongerThanADay"}, QTime(), 30 * 3600, QTime(23, 59, 59)},
                      WorkedCase{{"ClockSetBack"}, QTime(2, 0), -600, QTime(2, 0)}),
    CaseName());

// Brings the data module to the state it has after start-up, so that the session has current rows
// to read.
class SessionTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        other = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Anna"}});
        // Workstation 3 must exist before the settings row is located below. Its currency, 2, is
        // the one the session is expected to report.
        frontdesktest::addWorkstation(harness(), 3, {{"VALUTAAZON", 2}});
        dm = frontdesktest::frontDeskModule(db());
        startup::LoadOperatorAndUnit(*dm, op);
        startup::OpenGroupsStockAndCurrencies(*dm);
        startup::LocateSettingsRow(*dm, 3, "3");
        startup::SelectGate(*dm);
    }
    void TearDown() override {
        dm.reset();
        ProcedureTest::TearDown();
    }
    int op = 0;
    int other = 0;
    std::unique_ptr<db::DataModule> dm;
};

TEST_F(SessionTest, TakesTheStartRowsAndPutsThemBack) {
    Session session;
    // The session reads the rows the datasets stand on at this moment, so the start-up steps must
    // have run before.
    session.takeFrom(*dm);
    EXPECT_EQ(session.operatorKey(), op);
    EXPECT_EQ(session.operatorName(), "Recepció Éva");
    EXPECT_EQ(session.workstation(), 3);
    EXPECT_EQ(session.currencyKey().toInt(), 2);
    EXPECT_EQ(session.unitKey(), 1);
    EXPECT_EQ(session.warehouseKey(), 1);
    // The gate was picked by SelectGate, so it is compared with the current row and not with a
    // fixed number.
    EXPECT_EQ(session.gateKey(), dm->dataset("Kapu").field("AZON").toInt());
    EXPECT_EQ(session.boards().GetSelectedPoolSlot(), 0);

    // A dialog moves the operator list for its own purposes: the session brings it back.
    ASSERT_TRUE(dm->dataset("Alk").locate("AZON", other));
    // The session remembers the operator by key, so it can find the row again wherever the list
    // has been moved.
    session.positionRows(*dm);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), op);

    int changes = 0;
    QObject::connect(&session, &Session::operatorChanged, [&] { ++changes; });
    const QDateTime start(QDate(2026, 12, 13), QTime(14, 0));
    // The new operator is announced once. From here on positionRows() goes to this one, so the
    // session does not hold on to the operator it started with.
    session.setOperator(other, "Recepció Anna", start);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(session.SessionStart(), start);
    session.positionRows(*dm);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), other);
}

}  // namespace
