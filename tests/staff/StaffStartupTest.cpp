// Zovoza from the argument string to its main window and out again on a real database:
// the logged-in operator and his rights, the current year and month, every way the start
// ends early, the minute check of the forced exit, and an exit whose store fails.
#include "shared/ExitCountdownDialog.h"
#include "staff/BerTab.h"
#include "staff/StaffStartup.h"
#include "tests/staff/StaffFixture.h"
#include "tests/support/SchemaStartCases.h"
#include "tests/support/StartArgumentCases.h"
#include "tests/support/Wait.h"
#include "ui_BerTab.h"
#include "ui_Zovozamodosit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

using namespace stafftest;
using testsupport::Row;

namespace {

// Follows a complete session: a start without messages, the window on the right operator, year and
// month, and an exit that closes the connection.
TEST_F(StaffProgramTest, StartsOnTheLoggedInOperatorWithTodaysYearAndMonth) {
    stafftest::addOperator(harness(), {{"NEV", "Aaron Első"}});  // first of the list by name
    // With two years present, the start has to pick the current one and cannot simply land on the
    // only row.
    stafftest::addYear(harness(), today.year() - 1);
    const int year = stafftest::addYear(harness(), today.year());
    ASSERT_TRUE(start(arguments()));
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().LoggedInOperatorKey(), op);
    EXPECT_EQ(widget<QLabel>(kOperatorPanel, &main())->text(), "Személyzetis Zita");
    // The expected name is the file name up to its first point, the same rule that the display
    // name cases at the end of the file check.
    EXPECT_EQ(main().databaseName(), QFileInfo(databasePath()).fileName().section('.', 0, 0));
    EXPECT_TRUE(main().windowTitle().startsWith("Kezelőt módosít (")) << main().windowTitle().toStdString();
    EXPECT_TRUE(main().windowTitle().endsWith(" v."));
    EXPECT_FALSE(main().YearMissing());
    EXPECT_EQ(dataset("Evek").field("AZON").toInt(), year);
    // Month rows have the month's number as their key, so the key can be compared with
    // today.month() directly, here 12. Year rows do not, hence the key kept from addYear().
    EXPECT_EQ(dataset("Honapok").field("AZON").toInt(), today.month());
    EXPECT_EQ(widget<QComboBox>(kScheduleYear, &main())->currentText(), QString::number(today.year()));
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kPayYear, main().ber())->currentText(), QString::number(today.year()));
    EXPECT_EQ(widget<QComboBox>(kEmployeeYear, &page())->currentText(), QString::number(today.year()));
    EXPECT_EQ(widget<QTabWidget>(kPages, &main())->currentWidget(), widget(kEmployeePage, &main()));
    EXPECT_TRUE(widget<QTimer>(kForcedExitTimer, &main())->isActive());
    // The page lists the active operators by name; the system operator never.
    EXPECT_EQ(page().chosenOperator(), value("select AZON from ALK where NEV = 'Aaron Első'").toInt());
    // findData() returns -1 when no entry carries the key, here key 1 of the system operator.
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->findData(1), -1);

    // Attached just before the exit, so it counts only what the exit itself emits.
    QSignalSpy ended(program.get(), &zovoza::ZovozaProgram::ended);
    EXPECT_TRUE(main().onExitClicked());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(program->connection().isAttached());
    EXPECT_FALSE(main().isVisible());
}

// No year is added here, so the current one is missing. That is reported but does not end the
// start: start() returns true and YearMissing() remembers the state.
TEST_F(StaffProgramTest, AYearNotYetCreatedIsNamedAndTheWindowOpens) {
    ASSERT_TRUE(start(arguments()));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QString::number(today.year()) + ". év még nem lett létrehozva (Beállítások-->Új év)! "});
    EXPECT_TRUE(main().YearMissing());
    EXPECT_TRUE(main().isVisible());
}

// The cases come from the shared test support; each one supplies the arguments, whether the
// password is present, and the exact messages expected.
class StaffEarlyEndTest : public StaffProgramTest, public ::testing::WithParamInterface<testsupport::EarlyEndCase> {};

TEST_P(StaffEarlyEndTest, ReportsAndEndsWithoutConnecting) {
    const QStringList args = testsupport::EarlyEndArguments(GetParam(), databasePath(), op);
    // A case without a password gets an empty environment, so the variable is absent and not
    // merely blank.
    EXPECT_FALSE(start(args, GetParam().password ? withPassword() : QProcessEnvironment()));
    EXPECT_EQ(ui::Messages::shownTexts(), GetParam().messages);
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

INSTANTIATE_TEST_SUITE_P(Rows, StaffEarlyEndTest, testsupport::EarlyEndCases(), CaseName());

class StaffSchemaStartTest : public StaffProgramTest,
                             public ::testing::WithParamInterface<testsupport::SchemaStartCase> {};

TEST_P(StaffSchemaStartTest, ADatabaseThatDoesNotFitTheProgramIsNamedAndTheProgramEnds) {
    // The change is made after the fixture's own rows are written and before the start, so that
    // only the program meets the altered schema.
    ddl(GetParam().change);
    EXPECT_FALSE(start(arguments()));
    testsupport::ExpectTheOneSchemaMessage(GetParam(), databasePath(), ui::ShownMessage::Error);
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

INSTANTIATE_TEST_SUITE_P(Rows, StaffSchemaStartTest, testsupport::SchemaStartCases(), CaseName());

TEST_F(StaffProgramTest, WithoutArgumentsTheLauncherIsStartedInstead) {
    // The program file is given as Club/Main/Zovoza and the launcher is looked for one folder
    // higher, as Club/Verevo. Nothing has to exist at the program's own path.
    ASSERT_TRUE(QDir(folder.path()).mkpath("Club/Main"));
    const QString record = folder.filePath("Club/launcher.args");
    QFile script(folder.filePath("Club/Verevo"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments to a temporary name and renames it, so the record appears
    // only once it is complete. Writing to it directly would let the wait below find a file that
    // is still empty.
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toLocal8Bit());
    // Closing flushes the script and has to come before it is run, because Linux refuses to
    // execute a file that is open for writing.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    EXPECT_FALSE(start({}));
    // The launcher runs as a process of its own, so its record may appear after start() has
    // returned; the wait allows five seconds.
    ASSERT_EVENTUALLY(QFile::exists(record), 5000);
    QFile got(record);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // echo ends its output with a newline, which trimmed() removes. The argument is the program's
    // name with .exe, although the program file here has no extension.
    EXPECT_EQ(got.readAll().trimmed(), "Zovoza.exe");
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_FALSE(program->connection().isAttached());
}

// An aggregate with a base class: in RefusedCase{{"Unknown"}, {}, -1} the first braces fill
// NamedCase, the second leave the changes empty and the last value is the key.
struct RefusedCase : NamedCase {
    Row changes;  // of the operator's row
    int key;      // 0: the operator's own key, -1: a key nobody has
};

class StaffOperatorRefusedTest : public StaffProgramTest, public ::testing::WithParamInterface<RefusedCase> {};

// Anyone but an active operator allowed to log in ends the start instead of working
// with the rights of the first operator of the list.
TEST_P(StaffOperatorRefusedTest, EndsTheStart) {
    const RefusedCase& c = GetParam();
    // Someone else who may log in has to exist, otherwise a wrong fallback to the first operator
    // of the list could not show.
    stafftest::addOperator(harness(), {{"NEV", "Aaron Első"}});
    // A column name cannot be a bound parameter, so it is put into the statement's text, while the
    // value and the key are bound.
    for (auto it = c.changes.constBegin(); it != c.changes.constEnd(); ++it)
        exec(QStringLiteral("update ALK set %1 = :V where AZON = :A").arg(it.key()), {{"V", it.value()}, {"A", op}});
    // Turns the case's marker into a real key: 0 becomes op, -1 becomes op + 100, and 1 is passed
    // as it is for the system operator.
    const int key = c.key == 0 ? op : c.key < 0 ? op + 100 : c.key;
    EXPECT_FALSE(start(arguments(key)));
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shownTexts().first(),
              QStringLiteral("A(z) %1 azonosítójú kezelő nem található, vagy nem léphet be a programba!").arg(key));
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

// Each row has a single reason for the refusal: an unknown key, one changed column, or the system
// operator's key. All of them expect the same message, so the operator is not told which reason
// applied.
INSTANTIATE_TEST_SUITE_P(Rows, StaffOperatorRefusedTest,
                         ::testing::Values(RefusedCase{{"Unknown"}, {}, -1},
                                           RefusedCase{{"Withdrawn"}, {{"AKTIV", "F"}}, 0},
                                           RefusedCase{{"NotAllowedToLogIn"}, {{"BELEPHET", "F"}}, 0},
                                           RefusedCase{{"WithoutAValidUnit"}, {{"EGYSEGAZON", 999}}, 0},
                                           RefusedCase{{"SystemOperator"}, {}, 1}),
                         CaseName());

TEST_F(StaffProgramTest, MissingOperatorKeyIsRefused) {
    // Written out by hand because arguments() always fills in a key; here the sixth string is
    // empty.
    EXPECT_FALSE(start({"SYSDBA", "*", "WIN1250", "1", "0", "", databasePath()}));
    EXPECT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(StaffProgramTest, DatabaseThatCannotBeReachedEndsTheStart) {
    // The folder "nincs" is never created in the temporary folder, so there is no database at this
    // path.
    EXPECT_FALSE(start({"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), folder.filePath("nincs/ilyen.fdb")}));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Adatbázis szervert nem találom!"});
    // The message itself is a general one; the cause of the failure is expected in its details.
    EXPECT_FALSE(ui::Messages::shown().first().details.isEmpty());
    EXPECT_FALSE(main().isVisible());
}

// The rights applied when the window shows are the logged-in operator's, even though
// another operator comes first in the list.
TEST_F(StaffProgramTest, RightsAreThoseOfTheLoggedInOperator) {
    const int first = stafftest::addOperator(harness(), {{"NEV", "Aaron Első"}});
    // The window's row comes first because the button's row refers to its key.
    const int window =
        insert("JOGOKCSOP",
               {{"MEGNEV", "Kezelőt módosít"}, {"FORMNAME", "Zovozamodosit"}, {"EXE", "ZOVOZA.EXE"}, {"ALKAZON", 1}});
    // The button sits on the employee page, yet its right is recorded under the main window's
    // FORMNAME. "BitBtn3" is the name in kRemoveOperator.
    const int removeButton = insert("JOGOK", {{"JOGOKCSOPAZON", window},
                                              {"FORMNAME", "Zovozamodosit"},
                                              {"FORMNEV", "Kezelőt módosít"},
                                              {"KOMPNAME", "BitBtn3"},
                                              {"MEGNEV", "-"},
                                              {"EXE", "ZOVOZA.EXE"},
                                              {"ALKAZON", 1}});
    // The two operators get opposite rights to the same button. Applying those of the first in the
    // list would leave it enabled and fail the check below.
    insert("ALKJOGOK", {{"JOGOKAZON", removeButton}, {"ALKAZON", op}, {"ENGEDELY", "F"}, {"EXE", "ZOVOZA.EXE"}});
    insert("ALKJOGOK", {{"JOGOKAZON", removeButton}, {"ALKAZON", first}, {"ENGEDELY", "T"}, {"EXE", "ZOVOZA.EXE"}});
    ASSERT_TRUE(start(arguments()));
    EXPECT_FALSE(widget<QPushButton>(kRemoveOperator, &page())->isEnabled());
    // This button has no rights row and stays enabled, which shows that only the refused control
    // is switched off.
    EXPECT_TRUE(widget<QPushButton>(kAddOperator, &page())->isEnabled());
}

TEST_F(StaffProgramTest, AStoreThatFailsOnExitIsShownAndTheWindowStaysOpen) {
    ASSERT_TRUE(start(arguments()));
    // The page opens on the first operator of the list, so the row to be edited is chosen
    // explicitly.
    ASSERT_TRUE(page().chooseOperator(op));
    db::Dataset& alk = dataset("Alk");
    alk.edit();
    alk.setField("NEV", QString(40, QLatin1Char('X')));  // longer than the column
    ui::Messages::clearShown();
    QSignalSpy ended(program.get(), &zovoza::ZovozaProgram::ended);
    // close() returns false when the window refuses to close, as it must while the edited row
    // cannot be stored. The connection has to stay open too, or the correction below could not be
    // saved.
    EXPECT_FALSE(main().close());
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(program->connection().isAttached());
    EXPECT_EQ(ended.count(), 0);

    // Put right, the exit goes through with the correction stored.
    alk.setField("NEV", QStringLiteral("Személyzetis Zita Anna"));
    EXPECT_TRUE(main().onExitClicked());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(committedValue(QStringLiteral("select NEV from ALK where AZON = %1").arg(op)).toString(),
              "Személyzetis Zita Anna");
}

TEST_F(StaffProgramTest, TheMinuteCheckCountsDownAndExitsThroughTheMainWindow) {
    ASSERT_TRUE(start(arguments()));
    // Set after the start, so the request is noticed by the minute check and not by the start. The
    // 2 is the number of seconds to count down.
    exec("update RENDSZER set KILEPES = 'T', KILEPESIIDO = 2");
    ui::ExitCountdownDialog* dialog = program->forcedExit();
    QSignalSpy ended(program.get(), &zovoza::ZovozaProgram::ended);
    // Queued beforehand because onForcedExitTimer() does not return until the countdown dialog is
    // finished; the lambda runs in the dialog's event loop.
    QTimer::singleShot(0, dialog, [this, dialog] {
        // With the real timer stopped, only the two calls below count: from 2 to 1, then to 0,
        // which triggers the exit. The test neither waits nor depends on timing.
        widget<QTimer>(kCountdownTimer, dialog)->stop();
        dialog->countOneSecond();
        dialog->countOneSecond();
    });
    main().onForcedExitTimer();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(program->connection().isAttached());
    EXPECT_FALSE(dialog->isVisible());
    // No later minute check after the end.
    EXPECT_FALSE(widget<QTimer>(kForcedExitTimer, &main())->isActive());
}

TEST_F(StaffProgramTest, TheCalendarButtonOpensTheYearlyCalendarAndIsUsableAgain) {
    ASSERT_TRUE(start(arguments()));
    ui::Messages::clearShown();
    QString opened;
    // click() returns only after the modal window has closed, so the closing is queued first. If
    // no modal window is open, the name stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    widget<QPushButton>(kYearCalendarButton, &main())->click();
    EXPECT_EQ(opened, "Evesnaptar");
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    // Checked after the calendar has closed, so a button disabled while it was open has to be
    // enabled again.
    EXPECT_TRUE(widget<QPushButton>(kYearCalendarButton, &main())->isEnabled());
}

// The main window opens within a 1366x768 screen with room for the title bar and a panel,
// and on every page each control lies inside it.
TEST_F(StaffProgramTest, TheMainWindowFitsTheDesksScreenOnEveryPage) {
    ASSERT_TRUE(start(arguments()));
    auto* pages = widget<QTabWidget>(kPages, &main());
    // Each page is made current in turn, because the controls of a hidden page are not visible and
    // would be skipped.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Lets pending layout and show events run, so that the sizes measured are those of the
        // page just chosen.
        QApplication::processEvents();
        const QString page = pages->widget(i)->objectName();
        EXPECT_LE(main().width(), 1366) << page.toStdString();
        // 700 leaves 68 of the screen's 768 pixels for the title bar and the panel.
        EXPECT_LE(main().height(), 700) << page.toStdString();
        // Checked besides the current height because a layout's minimum can force the window
        // larger later.
        EXPECT_LE(main().minimumSizeHint().height(), 700) << page.toStdString();
        for (QWidget* control : pages->widget(i)->findChildren<QWidget*>()) {
            // Controls hidden at the moment and children without an object name, such as parts Qt
            // creates inside its own widgets, are not measured.
            if (!control->isVisible() || control->objectName().isEmpty()) continue;
            const QRect where(control->mapTo(&main(), QPoint(0, 0)), control->size());
            // The position is translated to the main window's coordinates and the control's centre
            // is tested, so touching the border is no failure.
            EXPECT_TRUE(main().rect().contains(where.center()))
                << page.toStdString() << ": " << control->objectName().toStdString();
        }
        // CLUB_SCREENSHOT_DIR: where a look at each page is saved.
        if (const QString dir = qEnvironmentVariable("CLUB_SCREENSHOT_DIR"); !dir.isEmpty())
            main().grab().save(QDir(dir).filePath(page + ".png"));
    }
}

TEST_F(StaffProgramTest, RightsCatalogueIsRebuiltUnderTheStaffProgramsKey) {
    ASSERT_TRUE(start(arguments()));
    // Kept for comparison at the end: rebuilding the catalogue must leave the window's title as it
    // was.
    const QString caption = main().windowTitle();
    // The answer has to be queued before the click handler runs, because the handler asks its
    // question while it is running.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    main().onRightsClicked();
    // Exactly one row, so a control is neither missed nor entered twice. The second count checks
    // that another form, Ujzovoza, is catalogued under the same EXE key.
    EXPECT_EQ(count("JOGOK", "EXE = 'ZOVOZA.EXE' and FORMNAME = 'Zovozamodosit' and KOMPNAME = 'BitBtn30'"), 1);
    EXPECT_EQ(count("JOGOKCSOP", "EXE = 'ZOVOZA.EXE' and FORMNAME = 'Ujzovoza'"), 1);
    EXPECT_EQ(main().windowTitle(), caption);
}

struct DisplayNameCase : NamedCase {
    const char* database;
    const char* shown;
};

// Derives from the plain gtest class because the function takes only a string; no database or
// window is set up.
class DatabaseDisplayNameTest : public ::testing::TestWithParam<DisplayNameCase> {};

TEST_P(DatabaseDisplayNameTest, FileNameUpToItsFirstPoint) {
    EXPECT_EQ(zovoza::startup::DatabaseDisplayName(GetParam().database), GetParam().shown);
}

// The cases fix what ends the folder part: a slash, a backslash, or the colon after a server name,
// as in "srv:CLUB.FDB", which gives "CLUB". A blank inside the name is kept, and a name without a
// point is shown whole.
INSTANTIATE_TEST_SUITE_P(Rows, DatabaseDisplayNameTest,
                         ::testing::Values(DisplayNameCase{{"LocalPath"}, "/var/lib/club/KLUB.FDB", "KLUB"},
                                           DisplayNameCase{
                                               {"Server"}, "localhost/3050:/data/Club Main.fdb", "Club Main"},
                                           DisplayNameCase{{"WindowsPath"}, "C:\\Adat\\DATA.GDB", "DATA"},
                                           DisplayNameCase{{"NoFolder"}, "srv:CLUB.FDB", "CLUB"},
                                           DisplayNameCase{{"NoPoint"}, "/data/klub", "klub"}),
                         CaseName());

}  // namespace
