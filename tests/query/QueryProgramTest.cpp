// The query program's start-up from the argument string, its exit and the remote exit
// through RENDSZER.KILEPES.
#include "tests/launcher/LauncherFixture.h"
#include "tests/query/QueryFixture.h"

#include "shared/ExitCountdownDialog.h"
#include "tests/support/SchemaStartCases.h"
#include "tests/support/StartArgumentCases.h"

#include <QLabel>
#include <QTimer>

using namespace querytest;

namespace {

// The exit countdown's controls, by their designer names.
constexpr char kCountdownSeconds[] = "Panel1";
constexpr char kCountdownCancel[] = "BitBtn1";

class QueryStartTest : public QueryProgramTest {
protected:
    // Sets the flag from a second connection and commits, as another machine would, so that the
    // program's own attachment can read it. The update has no condition and reaches every row of
    // RENDSZER.
    void remoteExit(const char* flag, int seconds) {
        auto other = connectAgain();
        testsupport::ProcedureHarness(*other).exec("update RENDSZER set KILEPES = :K, KILEPESIIDO = :S",
                                                   {{"K", flag}, {"S", seconds}});
        other->commit();
    }
};

class QueryEarlyEndTest : public QueryProgramTest, public ::testing::WithParamInterface<testsupport::EarlyEndCase> {};

// The program runs inside the test process, so the password variable is set in the test's own
// environment. It is removed right after the start, before the other checks, so that later tests
// do not inherit it; the start is checked with EXPECT, which lets that removal run even on a
// failure.
TEST_P(QueryEarlyEndTest, ReportsAndEndsWithoutConnecting) {
    if (GetParam().password)
        qputenv(kDatabasePasswordVariable, "titok");
    else
        qunsetenv(kDatabasePasswordVariable);
    EXPECT_FALSE(startProgram(testsupport::EarlyEndArguments(GetParam(), databasePath(), anna)));
    qunsetenv(kDatabasePasswordVariable);
    EXPECT_EQ(ui::Messages::shownTexts(), GetParam().messages);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

INSTANTIATE_TEST_SUITE_P(Rows, QueryEarlyEndTest, testsupport::EarlyEndCases(), CaseName());

class QuerySchemaStartTest : public QueryProgramTest,
                             public ::testing::WithParamInterface<testsupport::SchemaStartCase> {};

TEST_P(QuerySchemaStartTest, ADatabaseThatDoesNotFitTheProgramIsNamedAndTheProgramEnds) {
    // The schema is changed before the start, so the program meets the misfit when it first looks
    // at the database.
    ddl(GetParam().change);
    EXPECT_FALSE(startProgram());
    testsupport::ExpectTheOneSchemaMessage(GetParam(), databasePath(), ui::ShownMessage::Error);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

INSTANTIATE_TEST_SUITE_P(Rows, QuerySchemaStartTest, testsupport::SchemaStartCases(), CaseName());

TEST_F(QueryStartTest, WithoutArgumentsItStartsTheLauncherNamingItself) {
    launchertest::Installation install;
    const QString launcher = install.path(QStringLiteral("Verevo"));
    ASSERT_TRUE(launchertest::installProbe(launcher));
    // Built by hand because startProgram replaces an empty list with the normal arguments, and
    // this case needs a start with none.
    program = std::make_unique<vaduv::VaduvProgram>(clock);
    QObject::connect(program.get(), &vaduv::VaduvProgram::ended, [this] { ended = true; });
    // The launcher is expected one folder above the program's own: Teszt/Vaduv starts the Verevo
    // beside Teszt. It is passed the program's file name with ".exe" added.
    EXPECT_FALSE(program->start({}, install.path(QStringLiteral("Teszt/Vaduv"))));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    // The probe is a separate process that renames its finished file into place, so the test waits
    // for the file before reading the arguments.
    ASSERT_EVENTUALLY(launchertest::readProbe(launcher).written, 10000);
    EXPECT_EQ(launchertest::readProbe(launcher).arguments, QStringList({"Vaduv.exe"}));
}

TEST_F(QueryStartTest, ADatabaseThatCannotBeReachedEndsTheProgram) {
    QStringList args = arguments();
    // The database path is the last argument; the others stay valid, so the missing file is the
    // one thing wrong.
    args.last() = testsupport::tempDir() + QStringLiteral("/nincs-ilyen.fdb");
    ASSERT_FALSE(startProgram(args));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("Adatbázis szervert nem találom!"));
    EXPECT_FALSE(ui::Messages::shown()[0].details.isEmpty());
    EXPECT_TRUE(ended);
}

TEST_F(QueryStartTest, AnOperatorKeyThatNamesNobodyDoesNotStart) {
    // Any key but 0 reaches the program, since arguments() takes 0 to mean the fixture's operator.
    ASSERT_FALSE(startProgram(arguments(987654)));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"A megadott kezelő nem található!"}));
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(QueryStartTest, TheExitCommitsAndLetsGoOfTheDatabase) {
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(control<QTimer>("Timer1")->isActive());
    // In milliseconds: the exit flag is looked at once a minute.
    EXPECT_EQ(control<QTimer>("Timer1")->interval(), 60000);
    control<QPushButton>(kExit)->click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(QueryStartTest, TheRemoteExitFlagEndsTheProgramThroughItsExit) {
    ASSERT_TRUE(startProgram());
    ui::ExitCountdownDialog& countdown = program->countdownDialog();
    int shown = 0;
    // A mark, not a count: however often the countdown's timer ticks, `shown` stays at 1. It
    // proves that the countdown ran, even though the dialog is closed again by the time the test
    // can look.
    QObject::connect(widget<QTimer>(QStringLiteral("Timer1"), &countdown), &QTimer::timeout,
                     [&] { shown = std::max(shown, 1); });
    // Not set: the minute check shows nothing.
    remoteExit("F", 1);
    // The timer's handler is called directly, which spares the minute's wait. It returns after the
    // countdown is over, so the checks can follow at once.
    window().onExitCheckTimer();
    EXPECT_FALSE(countdown.isVisible());
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ended);

    // Set: the count of one second runs out, then the window's own exit ends the program.
    remoteExit("T", 1);
    window().onExitCheckTimer();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(countdown.isVisible());
    EXPECT_FALSE(program->connection().isAttached());
    EXPECT_TRUE(window().exitCompleted());
}

TEST_F(QueryStartTest, ACancelledCountdownComesBackAtTheNextMinute) {
    ASSERT_TRUE(startProgram());
    ui::ExitCountdownDialog& countdown = program->countdownDialog();
    remoteExit("T", 30);
    int shown = 0;
    for (int minute = 1; minute <= 2; ++minute) {
        // Queued before the handler is called and run by the countdown's own event loop, before
        // its first one-second tick, so the label still reads 30. If no countdown appears, `shown`
        // stays behind `minute` and the check below fails.
        QTimer::singleShot(0, [&, this] {
            if (!countdown.isVisible()) return;
            ++shown;
            EXPECT_EQ(widget<QLabel>(kCountdownSeconds, &countdown)->text(), "30");
            click(kCountdownCancel, &countdown);
        });
        window().onExitCheckTimer();
        EXPECT_EQ(shown, minute);
        EXPECT_FALSE(ended);
        EXPECT_TRUE(program->connection().isAttached());
    }
    // Cancelling leaves the flag in the database, which is why the second round finds it set
    // again.
    EXPECT_EQ(committedValue("select KILEPES from RENDSZER").toString(), "T");
}

}  // namespace
