// Kelvora from the argument string to its main window and back out, on a real
// database: the current rows the rest of the program relies on, the log-in and log-out
// shift rows, and every way the start can end early.
#include "core/About2.h"
#include "core/Backupuzenet.h"
#include "core/CodeFieldRegistry.h"
#include "core/CourseRoles.h"
#include "core/Egysegvaltas.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/RowValues.h"
#include "core/Session.h"
#include "core/ShiftRecords.h"
#include "core/StandIn.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagokkeres.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/products/Kajaeladas.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"
#include "tests/frontdesk/app/WhenShown.h"
#include "tests/support/Controls.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/SchemaStartCases.h"
#include "tests/support/StartArgumentCases.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

using kelvoratest::kFomenuCode;
using kelvoratest::kFomenuInvoice;
using kelvoratest::kFomenuLowerValue;
using kelvoratest::kFomenuUpperValue;
using kelvoratest::kMainPages;
using kelvoratest::kNewMemberName;
using kelvoratest::kNewMemberOk;
using kelvoratest::kRoomBoardCode;

// The main window's own controls and the loader's, by their designer names.
constexpr char kStartupInfoList[] = "ListBox3";
constexpr char kStartupMinuteTimer[] = "Timer1";
constexpr char kStartupLoaderProgress[] = "ProgressBar1";

// The pass sale's, the member search's and the entry windows'.
constexpr char kStartupPassSaleCancel[] = "BitBtn2";
constexpr char kStartupMemberSearchList[] = "DBLookupComboBox1";
constexpr char kStartupMemberSearchOk[] = "BitBtn1";
// The pass entry and the day-ticket entry both have a check box of this name, so it is looked up
// with the dialog as its parent.
constexpr char kStartupEntryTrainer[] = "CheckBox3";

using kelvoratest::WhenShown;

// The program is built in SetUp but started by run(). Between the two a test can insert
// workstation rows, replace a dataset's SQL or set timers on windows that will open later. The
// program object outlives run(), so the closed connection and the loading window can still be
// checked after the end.
class StartupProgramTest : public frontdesktest::FrontDeskTest {
protected:
    // The base fixture comes first because the operator is inserted through its harness. The
    // program file is set to a path in the temporary folder, which is also where the launcher test
    // puts its replacement for the launcher. form is borrowed from the program's window registry
    // and is valid as long as program is.
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        program = std::make_unique<KelvoraProgram>();
        program->create();
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("Club/Main");
        program->loader().setProgramFile(folder.filePath("Club/Main/Kelvora"));
        form = program->windows().get<MainWindow>("Form1");
        testedWindow = form;
    }
    // The program goes first, so its windows and its connection are gone before the base fixture
    // takes down what they work on.
    void TearDown() override {
        program.reset();
        FrontDeskTest::TearDown();
    }
    // A negative operator key means the fixture's own operator, which cannot be written as a
    // default argument because op is a member. With op 2, arguments(4) gives workstation "4" and
    // operator "2"; arguments(1, op + 100) passes 102 as it is.
    QStringList arguments(int workstation = 1, int operatorKey = -1) const {
        return {"SYSDBA",      "*",
                "WIN1250",     QString::number(workstation),
                "0",           QString::number(operatorKey < 0 ? op : operatorKey),
                databasePath()};
    }
    // The environment holds the password variable and nothing from the machine the test runs on.
    // The early-end cases without a password pass an empty QProcessEnvironment instead.
    static QProcessEnvironment withPassword() {
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        return env;
    }
    // Starts as the program does and waits for its end; `whileShown` runs while the
    // main window is up, and the operator then leaves through "Kilépés".
    bool run(const QStringList& args, const QProcessEnvironment& env, std::function<void()> whileShown = {}) {
        // The arguments have to be set before show(), since showing the loading window is what
        // begins the start.
        program->loader().setArguments(args, env);
        // The hook notes that the main window came up, runs the test's own steps and then leaves
        // through the exit. An ASSERT that fails inside whileShown returns from that lambda alone,
        // so the exit is still clicked and the program can end.
        WhenShown hook(form, [&] {
            mainShown = true;
            if (whileShown) whileShown();
            form->onExitClicked();
        });
        QSignalSpy ended(program.get(), &KelvoraProgram::ended);
        program->loader().show();
        // True means that the program ended within 15 seconds, not that it started well: a start
        // refused at its first check returns true as well. Tests that care about the difference
        // look at mainShown.
        return QTest::qWaitFor([&] { return ended.count() > 0; }, 15000);
    }
    // The key of the dataset's current row. It is meant to be read inside whileShown, because the
    // exit closes the connection.
    QVariant currentKey(const QString& dataset) { return program->dm().dataset(dataset).field("AZON"); }

    int op = 0;
    QTemporaryDir folder;
    std::unique_ptr<KelvoraProgram> program;
    MainWindow* form = nullptr;
    bool mainShown = false;
};

TEST_F(StartupProgramTest, StartsWithTheCurrentRowsAndTheShiftRowThenExits) {
    // The unit is new, and workstation 4 uses currency 2. The expected keys thus differ from one
    // another, and a start that took some first row instead of the configured one would show.
    const int unit = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", 1}, {"ELADOAZON", 1}});
    exec("update ALK set EGYSEGAZON = :U where AZON = :A", {{"U", unit}, {"A", op}});
    frontdesktest::addWorkstation(harness(), 4, {{"VALUTAAZON", 2}, {"CAMERA", "T"}});
    // Values are collected here while the program runs and compared after it has ended. By then
    // the datasets have lost their connection, so they could not be asked any more.
    QMap<QString, QVariant> seen;
    QStringList info;
    QString caption, arguments4, afterSwitch;
    const bool ended = run(arguments(4), withPassword(), [&] {
        for (const char* ds : {"Alk", "Egyseg", "Raktar", "Elado", "Ibini", "Valuta", "Kapu", "Regceg", "Astat"})
            seen.insert(ds, currentKey(ds));
        caption = form->windowTitle();
        for (int i = 0; i < widget<QListWidget>(kStartupInfoList, form)->count(); ++i)
            info << widget<QListWidget>(kStartupInfoList, form)->item(i)->text();
        seen.insert("loaderVisible", program->loader().isVisible());
        seen.insert("bar", widget<QProgressBar>(kStartupLoaderProgress, &program->loader())->value());
        seen.insert("camera", program->windows().get<TFoto>("Foto")->IsCameraEnabled());
        // Read as committed data, so the log-in row has to be committed while the program is still
        // running. The exit turns BELEP of the operator's row to 'F', which is why 'T' has to be
        // counted here.
        seen.insert("loggedIn", committedValue(QStringLiteral("select count(*) from ASTAT where BELEP = 'T' and "
                                                              "ALKAZON = %1 and VALUTAAZON = 2")
                                                   .arg(op)));
        arguments4 = program->loader().BuildProgramArguments();
        // After an operator switch a started program carries the operator on duty.
        const int other = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Zoltán"}});
        // The session is changed directly, without going through SwitchOperator, because what
        // matters here is which operator the argument string picks up.
        Session& session = DeskSession(program->windows());
        const QString name = session.operatorName();
        const QDateTime start = session.SessionStart();
        session.setOperator(other, QStringLiteral("Recepció Zoltán"), start,
                            ReadRowByKey(program->dm().connection(), QStringLiteral("ALK"), other));
        // The string begins with a space, so field 0 is empty. Then come SYSDBA (1), the asterisk
        // (2), WIN1250 (3), the workstation (4), "0" (5) and the operator's key (6).
        afterSwitch = program->loader().BuildProgramArguments().section(' ', 6, 6);
        // The first operator is put back before the exit, so that the log-out is recorded for op,
        // whose ASTAT row is checked at the end.
        session.setOperator(op, name, start, ReadRowByKey(program->dm().connection(), QStringLiteral("ALK"), op));
    });
    ASSERT_TRUE(ended);
    // A start that goes well shows no message. If one does appear, its text is printed with the
    // failure.
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(seen.value("Alk").toInt(), op);
    EXPECT_EQ(seen.value("Egyseg").toInt(), unit);
    EXPECT_EQ(seen.value("Raktar").toInt(), 1);
    EXPECT_EQ(seen.value("Elado").toInt(), 1);
    EXPECT_EQ(seen.value("Ibini").toInt(), 4);
    EXPECT_EQ(seen.value("Valuta").toInt(), 2);
    EXPECT_EQ(seen.value("Kapu").toInt(), 1);
    EXPECT_EQ(seen.value("Regceg").toInt(), 1);
    // The current ASTAT row must be the one written for this operator, since it is the row his
    // shift belongs to.
    EXPECT_EQ(seen.value("Astat"), value("select AZON from ASTAT where ALKAZON = :A", {{"A", op}}));
    EXPECT_EQ(seen.value("loggedIn").toInt(), 1);
    EXPECT_FALSE(seen.value("loaderVisible").toBool());
    // The bar shows the number of the last loading step reached. A complete start leaves it at 33,
    // while a start that fails at step 12 leaves it at 12.
    EXPECT_EQ(seen.value("bar").toInt(), 33);
    EXPECT_TRUE(seen.value("camera").toBool());
    EXPECT_EQ(caption, QStringLiteral("Vellomar (1).%1 v. / Uszoda").arg(QCoreApplication::applicationVersion()));
    EXPECT_EQ(info, QStringList{"[Uszoda]"});
    // The leading space is part of the result. It also holds the position of each field that
    // section() counts on above.
    EXPECT_EQ(arguments4, QStringLiteral(" SYSDBA * WIN1250 4 0 %1 %2").arg(op).arg(databasePath()));
    // The second operator was inserted right after the first one in the ALK table, so his key is
    // the next one.
    EXPECT_EQ(afterSwitch.toInt(), op + 1);

    // The exit: log-out row, connection closed, loading window closed.
    EXPECT_EQ(committedValue(QStringLiteral("select BELEP from ASTAT where ALKAZON = %1").arg(op)).toString(), "F");
    EXPECT_FALSE(program->connection().isAttached());
    EXPECT_FALSE(program->loader().isVisible());
    EXPECT_TRUE(program->loader().ended());
}

// No start is needed here, because create() in SetUp has already built these windows. The count
// runs one ahead of the registry's own, and the order in the list is checked as well: the splash
// at 0, the main window at 1.
TEST_F(StartupProgramTest, SplashCountsTheWindowsThatExist) {
    EXPECT_EQ(program->creations(), 1 + program->windows().createdCount());
    EXPECT_EQ(program->windows().windows().first()->objectName(), "AboutBox2");
    EXPECT_EQ(program->windows().windows().at(1)->objectName(), "Form1");
}

// The start creates the main window and what its first screen shows; the rest waits for
// its first use, and then gets the rights of the operator on duty like the others.
TEST_F(StartupProgramTest, CreatesOtherWindowsOnFirstUseWithTheOperatorsRights) {
    // The right is refused to the operator himself through ALKJOGOK, not to a group. Both rows are
    // written before the start, while the till window they concern does not exist yet.
    const int right = insert("JOGOK", {{"FORMNAME", "Kassza"},
                                       {"KOMPNAME", "BitBtn5"},
                                       {"KOMPTIPUS", ui::kindText(ui::ComponentKind::Button)},
                                       {"EXE", "KELVORA.EXE"}});
    insert("ALKJOGOK", {{"JOGOKAZON", right}, {"ALKAZON", op}, {"ENGEDELY", "F"}, {"EXE", "KELVORA.EXE"}});
    QStringList atStart;
    // Starts as true so that leaving the lambda early, when the till is not found, fails the check
    // after the run.
    bool tillButtonEnabled = true;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        // The names are taken before find("Kassza"), because that call creates the till and would
        // add it to the list.
        for (QWidget* w : program->windows().windows()) atStart << w->objectName();
        QWidget* till = program->windows().find("Kassza");
        ASSERT_NE(till, nullptr);
        tillButtonEnabled = testsupport::findControl(till, "BitBtn5")->isEnabled();
    }));
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    for (const char* later : {"Tagokmodosit",
                              "Kassza",
                              "Szamlatelkeszit",
                              "Vevofelvetel",
                              "Berleteladas",
                              "Tagfelvetel",
                              "Rendszer",
                              "Backup",
                              "Backupuzenet",
                              "Berletekmodosit",
                              "Tagokkeres",
                              "Keres",
                              "Tesi",
                              "Belepesek",
                              "Kulcs",
                              "Kuponok",
                              "Orarendvalt",
                              "Berletethosszabbit",
                              "Tagokpaciens",
                              "Foto",
                              "Berletesbelepes",
                              "Napijegyesbelepes",
                              "Elojegyzesesbelepes",
                              "Tagokcsopbelepes",
                              "Tagkijelentkezes",
                              "Kajaeladas",
                              "Tagsagiraosszeg",
                              "Egyebfizmod",
                              "Egyebbekifizetesek"})
        EXPECT_FALSE(atStart.contains(QString::fromLatin1(later))) << later;
    // The names above catch known windows. This limit also catches a window that is not on that
    // list but has begun to be created at the start.
    EXPECT_LE(atStart.size(), 25) << atStart.join(' ').toStdString();
    EXPECT_FALSE(tillButtonEnabled);
}

TEST_F(StartupProgramTest, MissingSettingsRowIsCreated) {
    // There is no settings row for workstation 7 beforehand. The start makes one and builds its
    // texts from the number, hence "7.gép".
    ASSERT_TRUE(run(arguments(7), withPassword()));
    EXPECT_TRUE(mainShown);
    EXPECT_EQ(row("select MEGNEV, MEGJEGY from IBINI where AZON = 7"),
              (Row{{"MEGNEV", "7.gép"}, {"MEGJEGY", "7.gép default beállítások"}}));
}

using testsupport::EarlyEndCase;

// The fixture joins the start-up helpers with a parameter, so each way of ending early becomes a
// test of its own on a fresh database and program.
class EarlyEndTest : public StartupProgramTest, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyEndTest, ReportsAndEndsWithoutConnecting) {
    const QStringList args = testsupport::EarlyEndArguments(GetParam(), databasePath(), op);
    // A case without a password gets an empty environment, not one with an empty variable. run()
    // is true here because an early end also emits ended.
    ASSERT_TRUE(run(args, GetParam().password ? withPassword() : QProcessEnvironment()));
    EXPECT_EQ(ui::Messages::shownTexts(), GetParam().messages);
    EXPECT_FALSE(mainShown);
    EXPECT_FALSE(program->connection().isAttached());
    // No shift row may exist: the operator was not logged in, so there would be nobody to log out.
    EXPECT_EQ(count("ASTAT"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, EarlyEndTest, testsupport::EarlyEndCases(), CaseName());

// A separate fixture type is needed because its parameter is a SchemaStartCase, and a googletest
// fixture carries one parameter type.
class SchemaStartTest : public StartupProgramTest,
                        public ::testing::WithParamInterface<testsupport::SchemaStartCase> {};

// A database that does not fit the program is named in one message before anything is written:
// no shift row, no settings row, no main window to sell from.
TEST_P(SchemaStartTest, ADatabaseThatDoesNotFitTheProgramIsNamedBeforeAnythingIsSold) {
    // The schema is changed after the program object was created but before it connects, so the
    // start meets the altered database from the beginning.
    ddl(GetParam().change);
    // Counted after the schema change and before the start, so the comparison below shows whether
    // the start itself added a settings row for workstation 1.
    const int settingsRows = committedValue("select count(*) from IBINI").toInt();
    ASSERT_TRUE(run(arguments(), withPassword()));
    testsupport::ExpectTheOneSchemaMessage(GetParam(), databasePath(), ui::ShownMessage::Error);
    EXPECT_FALSE(mainShown);
    EXPECT_EQ(committedValue("select count(*) from ASTAT").toInt(), 0);
    EXPECT_EQ(committedValue("select count(*) from IBINI").toInt(), settingsRows);
}

INSTANTIATE_TEST_SUITE_P(Rows, SchemaStartTest, testsupport::SchemaStartCases(), CaseName());

TEST_F(StartupProgramTest, WithoutArgumentsTheLauncherIsStartedInstead) {
    // The launcher's place is one folder above the program file: Club/Verevo against
    // Club/Main/Kelvora. The program put there writes the arguments it was given to this record.
    const QString record = folder.filePath("Club/launcher.args");
    ASSERT_TRUE(frontdesktest::writeRecordingProgram(folder.filePath("Club/Verevo"), record));
    ASSERT_TRUE(run({}, withPassword()));
    // The launcher is a process of its own and may still be starting when run() returns, so its
    // record is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    QFile got(record);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // The launcher is told which program to start. trimmed() drops the line end around the
    // recorded argument.
    EXPECT_EQ(got.readAll().trimmed(), "Kelvora.exe");
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_FALSE(mainShown);
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(StartupProgramTest, UnknownOperatorIsRefused) {
    // This operator sorts before "Recepció Éva". With an unknown key the start must end and not go
    // on as whoever is first in the list.
    frontdesktest::addOperator(harness(), {{"NEV", "Aladár"}});  // first of the list
    // op + 100 lies far above the keys this test inserts, so no ALK row has it. The message has to
    // name that key.
    ASSERT_TRUE(run(arguments(1, op + 100), withPassword()));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_TRUE(ui::Messages::shownTexts().first().contains(QString::number(op + 100)));
    EXPECT_FALSE(mainShown);
    EXPECT_EQ(count("ASTAT"), 0);
}

TEST_F(StartupProgramTest, DatabaseThatCannotBeReachedEndsAtStepZero) {
    // The folder "nincs" is not created, so the connection itself fails. The message ends in (0)
    // because no loading step has been reached, and the error behind it is kept in the details.
    ASSERT_TRUE(run({"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), folder.filePath("nincs/ilyen.fdb")},
                    withPassword()));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Adatbázis szervert nem találom! (0)"});
    EXPECT_FALSE(ui::Messages::shown().first().details.isEmpty());
    EXPECT_FALSE(mainShown);
    // No second error from the minute timer a minute later.
    EXPECT_FALSE(widget<QTimer>(kStartupMinuteTimer, form)->isActive());
}

TEST_F(StartupProgramTest, FailureOfALoadingStepNamesTheStep) {
    // The dataset's SQL is replaced before the start opens it. The :AZON parameter is kept, so the
    // missing table is what fails, and its name must turn up in the message's details.
    program->dm().dataset("Tagokeanok").setSql("select * from NINCS_ILYEN_TABLA where TAGOKAZON = :AZON");
    ASSERT_TRUE(run(arguments(), withPassword()));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Adatbázis szervert nem találom! (12)"});
    EXPECT_TRUE(ui::Messages::shown().first().details.contains("NINCS_ILYEN_TABLA"));
    EXPECT_FALSE(mainShown);
    EXPECT_EQ(count("ASTAT"), 0);  // step 29 was never reached
    // The loading window shows the step the message names.
    EXPECT_EQ(program->loader().findChild<QLabel*>("Panel1")->text(), QStringLiteral("12"));
    EXPECT_EQ(widget<QProgressBar>(kStartupLoaderProgress, &program->loader())->value(), 12);
    EXPECT_FALSE(widget<QTimer>(kStartupMinuteTimer, form)->isActive());
}

TEST_F(StartupProgramTest, CardReaderThatCannotOpenIsReportedAndTheStartGoesOn) {
    // The variable CLUB_SERIAL_COM9 tells the program which device stands for port 9, the number
    // set in OLVASOCOM. It points to a file that does not exist, so opening the reader fails.
    qputenv("CLUB_SERIAL_COM9", folder.filePath("nincs-olvaso").toLocal8Bit());
    frontdesktest::addWorkstation(harness(), 1, {{"OLVASOCOMVAN", "T"}, {"OLVASOCOM", 9}});
    ASSERT_TRUE(run(arguments(), withPassword()));
    // qputenv changes the environment of the whole test process, so the variable is taken out
    // again for the tests that follow.
    qunsetenv("CLUB_SERIAL_COM9");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Soros kártyaolvasó nem található!"});
    EXPECT_TRUE(mainShown);
}

// The started program reads the card reader on the port the start-up opened and hands
// each code to the focused code field's handler.
TEST_F(StartupProgramTest, CardReaderCodesReachTheFocusedCodeField) {
    // The pseudo terminal takes the place of the reader: its device path is given to the program
    // as port 5, and the test writes into its other end.
    testsupport::PseudoTerminal pty;
    ASSERT_FALSE(pty.device().isEmpty());
    qputenv("CLUB_SERIAL_COM5", pty.device().toLocal8Bit());
    frontdesktest::addWorkstation(harness(), 1, {{"OLVASOCOMVAN", "T"}, {"OLVASOCOM", 5}, {"OLVASOCOMBR", 9600}});
    QStringList codes;
    bool focused = false;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        // The field is put on the page that is showing, since a field on a hidden page could not
        // take the focus.
        auto* field = new QLineEdit(frontdesktest::TabPage(form, widget<QTabWidget>(kMainPages, form)->currentIndex()));
        field->show();
        // The handler empties the field after each code. Without that, the second code would be
        // added to the first one.
        CodeFieldRegistry::shared().add(field, form, [&codes](QLineEdit& f) {
            codes << f.text();
            f.clear();
        });
        field->setFocus();
        // The focus arrives through the event loop, so it is waited for. If it does not come,
        // nothing is sent and the ASSERT after the run reports it.
        focused = testsupport::waitUntil([&] { return QApplication::focusWidget() == field; });
        if (!focused) return;
        // The first write holds one whole code and the beginning of the next, and the second write
        // holds the rest. A carriage return ends a code, not the end of a write, so "00067" and
        // "890" must arrive as "00067890".
        pty.send("00012\r00067");
        pty.send("890\r");
        testsupport::waitUntil([&] { return codes.size() == 2; });
        delete field;
    }));
    qunsetenv("CLUB_SERIAL_COM5");
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    ASSERT_TRUE(focused);
    EXPECT_EQ(codes, QStringList({"00012", "00067890"}));
}

// The exit asks the real backup question when the workstation wants it; "Nem" lets
// the program end without a backup.
TEST_F(StartupProgramTest, ExitAsksTheBackupQuestionWhenTheWorkstationWantsIt) {
    frontdesktest::addWorkstation(harness(), 6, {{"BACKUP", "T"}, {"BACKUPDIR", folder.filePath("mentes")}});
    auto* question = program->windows().get<TBackupuzenet>("Backupuzenet");
    ASSERT_NE(form->backupQuestion(), nullptr);
    bool asked = false;
    QTimer answer;
    // The question appears in the course of the exit click made by run(), where the test has no
    // line of its own to act. A timer therefore looks every 20 ms whether the window is visible
    // and presses the button.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!question->isVisible()) return;
        asked = true;
        click("BitBtn2", question);
    });
    answer.start(20);
    ASSERT_TRUE(run(arguments(6), withPassword()));
    EXPECT_TRUE(asked);
    // The test does not create this folder itself, so its presence would mean that a backup had
    // been begun.
    EXPECT_FALSE(QDir(folder.filePath("mentes")).exists()) << "no backup after Nem";
}

TEST_F(StartupProgramTest, F2OpensThePassSaleForTheCurrentMember) {
    frontdesktest::addWorkstation(harness(), 1);
    const int member = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    auto* sale = program->windows().get<TBerleteladas>("Berleteladas");
    ASSERT_NE(sale, nullptr);
    int shownFor = 0;
    QTimer cancel;
    // The sale is cancelled from a timer because it opens while the key press in whileShown is
    // being handled. The member is read before the click, while the sale is still open for him.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (!sale->isVisible()) return;
        shownFor = sale->MemberId();
        click(kStartupPassSaleCancel, sale);
    });
    cancel.start(20);
    ASSERT_TRUE(run(arguments(1), withPassword(), [&] {
        // The sale takes its member from the current row of Tagok, so the dataset must be open and
        // standing on the member before F2 is pressed.
        program->dm().dataset("Tagok").open();
        program->dm().dataset("Tagok").locate("AZON", member);
        QTest::keyClick(form, Qt::Key_F2);
    }));
    EXPECT_EQ(shownFor, member);
    // A cancelled sale must report that nothing was sold.
    EXPECT_FALSE(sale->GetSaleResult(nullptr));
}

// A product barcode scanned on the "Főmenü" tab opens the product sale for it; "OK" sells it.
TEST_F(StartupProgramTest, ScannedProductCodeOpensTheProductSale) {
    frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATKAJA", "F"}});
    // The product is created through the database procedure, which returns the new key as
    // AZONOSITO. That key is compared with the stock movement at the end.
    const int cola = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Kóla"},
                                                 {"EAN", "5999000000017"},
                                                 {"AFAKULCSAZON", 6},
                                                 {"KAJACSOPAZON", 1},
                                                 {"MERTEKEAZON", 1},
                                                 {"AR", 500},
                                                 {"BESZERAR", 300},
                                                 {"ALKAZON", 1}})["AZONOSITO"]
                         .toInt();
    auto* sale = program->windows().get<TKajaeladas>("Kajaeladas");
    ASSERT_NE(sale, nullptr);
    QString priceShown;
    QTimer drive;
    QObject::connect(&drive, &QTimer::timeout, [&] {
        // An empty priceShown means that the window has not been handled yet. Once the price is
        // read, later ticks do nothing, so "OK" is pressed once even if the window is still
        // visible at the next tick.
        if (!sale->isVisible() || !priceShown.isEmpty()) return;
        priceShown = widget<QLineEdit>("Edit3", sale)->text();
        click("BitBtn1", sale);
    });
    drive.start(20);
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        // The code is typed into the field and handed over through the registry, so the tab's own
        // handler decides that "5999000000017" is a product and not a member's card.
        auto* code = widget<QLineEdit>(kFomenuCode, frontdesktest::TabPage(form, TabFomenu));
        code->setText("5999000000017");
        CodeFieldRegistry::shared().dispatch(code);
    }));
    EXPECT_EQ(priceShown, "500");
    const Row move = row("select KAJAAZON, ALKAZON, MENNYISEG, RENDJEGYAZON from KTORZS");
    EXPECT_EQ(move["KAJAAZON"].toInt(), cola);
    EXPECT_EQ(move["ALKAZON"].toInt(), op);
    // The stock movement must also be tied to an order slip, not just name the product and the
    // operator.
    EXPECT_FALSE(move["RENDJEGYAZON"].isNull());
}

// The program places the three resource-group boards on their tabs; the entry dialogs' view
// of the front desk books on the shown board's selection and refreshes it.
TEST_F(StartupProgramTest, EntryDialogsBookOnTheResourceGroupBoards) {
    frontdesktest::addWorkstation(harness(), 1);
    harness().call("PROC_GEPEK_BESZURAS", {{"CSOPMEGNEV", "Álló gépek"},
                                           {"MEGNEV1", "Gép 1"},
                                           {"MEGNEV2", "Gép 2"},
                                           {"MEGNEV3", "Gép 3"},
                                           {"MEGNEV4", "Gép 4"},
                                           {"EGYSEGAZON", 1},
                                           {"ALKAZON", 1}});
    // The group just created has the highest key. Its four machines carry the slot numbers, so
    // slot 2 gives the machine the selection has to report.
    const int group = value("select max(AZON) from GEPEKCSOP").toInt();
    const int machine2 =
        value("select AZON from GEPEK where GEPEKCSOPAZON = :G and SORSZAM = 2", {{"G", group}}).toInt();
    const int passType = insert("BERLETEK", {{"MEGNEV", "Szoli bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
    BoardSelection chosen;
    // Both start at -1, a count no list can have, so leaving the lambda early when the board is
    // missing fails the checks on 0 and 1.
    int before = -1, after = -1;
    QStringList placed;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        // The code fields' names tell which board sits on which tab. A missing or misplaced board
        // changes the list or its order.
        for (int tab : {TabSzoli, TabFallabda, TabMasszazs})
            if (auto* b = dynamic_cast<TResourceGroupBoard*>(form->tabContent(tab)))
                placed << b->codeField()->objectName();
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabSzoli);
        auto* board = dynamic_cast<TResourceGroupBoard*>(form->tabContent(TabSzoli));
        if (!board) return;
        // Slot 2 is chosen, not the first, so a host that ignores the selection and reports slot 1
        // would be noticed.
        board->ItemClicked(2);
        FrontDeskCheckInHost host(program->windows());
        chosen = host.boardSelection(TabSzoli);
        before = board->bookingList(2).recordCount();
        // The booking is written through the harness, outside the program, so the board does not
        // hear of it. The list goes from 0 to 1 through refreshBoard().
        harness().call("PROC_SZOLI_BESZURAS", {{"NEV", "Kiss Anna"},
                                               {"TAGOKAZON", 1},
                                               {"ERVDATUM", today},
                                               {"GEPEKCSOPAZON", group},
                                               {"SORSZAM", 2},
                                               {"BERLETEKAZON", passType},
                                               {"ALKAZON", op}});
        host.refreshBoard(TabSzoli);
        after = board->bookingList(2).recordCount();
    }));
    EXPECT_EQ(placed, QStringList({"Edit3", "Edit4", "Edit6"}));
    EXPECT_EQ(chosen.group, group);
    EXPECT_EQ(chosen.slot, 2);
    EXPECT_EQ(chosen.resource, machine2);
    EXPECT_EQ(chosen.date, today);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    // The selection is kept in the main window and can still be read after the program has ended.
    EXPECT_EQ(form->GetSelectedSunbed(), 2);
}

// "T" of the "Főmenü" tab and of the boards: the member picked in the search goes into the tab's
// code field.
TEST_F(StartupProgramTest, MemberSearchFillsTheCodeFieldOfItsTab) {
    frontdesktest::addWorkstation(harness(), 1);
    const int member = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "1234567890"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    auto* search = program->windows().get<TTagokkeres>("Tagokkeres");
    ASSERT_NE(search, nullptr);
    QTimer pick;
    // One timer serves all three searches of this test: each time the window shows, it picks the
    // same member and confirms. No flag is needed because each search is closed before the next
    // button is clicked.
    QObject::connect(&pick, &QTimer::timeout, [&] {
        if (!search->isVisible()) return;
        widget<ui::DBLookupComboBox>(kStartupMemberSearchList, search)->searchFor("Kiss");
        const int at = widget<ui::DBLookupComboBox>(kStartupMemberSearchList, search)->findData(member);
        widget<ui::DBLookupComboBox>(kStartupMemberSearchList, search)->setCurrentIndex(at);
        // setCurrentIndex() alone does not emit activated(), which Qt sends for a choice made by
        // the user, so the signal is emitted by hand.
        emit widget<ui::DBLookupComboBox>(kStartupMemberSearchList, search)->activated(at);
        click(kStartupMemberSearchOk, search);
    });
    pick.start(20);
    // One result for each kind of tab: the main tab, a resource-group board and the room board.
    // Each must receive the code in its own field.
    QString main, board, room;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        click("Button1", frontdesktest::TabPage(form, TabFomenu));
        main = widget<QLineEdit>(kFomenuCode, frontdesktest::TabPage(form, TabFomenu))->text();
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabMasszazs);
        click("BitBtn134", form);
        board = widget<QLineEdit>("Edit6", form)->text();
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabAerobic);
        click("BitBtn131", frontdesktest::TabPage(form, TabAerobic));
        room = widget<QLineEdit>(kRoomBoardCode, frontdesktest::TabPage(form, TabAerobic))->text();
    }));
    EXPECT_EQ(main, "1234567890");
    EXPECT_EQ(board, "1234567890");
    EXPECT_EQ(room, "1234567890");
}

// A room with classes in slots 1 and 2 today, and a member with an aerobic pass.
struct RoomWithMember {
    int instructor = 0, yoga = 0, room = 0, type = 0, member = 0;
};

// Builds everything an entry needs: an instructor, a class type, a room with its timetable, a pass
// type, a member and a pass sold to him. The keys go back in RoomWithMember so that the tests can
// compare them with the booking.
RoomWithMember addRoomAndMember(testsupport::ProcedureHarness& h, int op, const QDate& today) {
    RoomWithMember r;
    r.instructor = h.insert("OKTATOK", {{"AZON", 101}, {"NEV", "Anna"}, {"AKTIV", "T"}});
    r.yoga = h.insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}, {"ENGEDELYKOTELES", "F"}});
    h.call("PROC_TEREM_BESZURAS", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"ALKAZON", op}});
    // The room is read back by its name because the key is needed for the timetable. The procedure
    // also leaves the ORAREND rows behind that the update below fills.
    r.room = h.value("select AZON from TEREM where MEGNEV = 'Nagyterem'").toInt();
    // The classes run from 00:00 to 23:59 on today's weekday, so the test does not depend on the
    // hour at which it runs. Slots 1 and 2 get the same class, so the class cannot tell them
    // apart; the slot number has to.
    h.exec(
        "update ORAREND set OKTATOKAZON = :O, EDZESTIPUSAZON = :E, TOL = '00:00', IG = '23:59' "
        "where TEREMAZON = :R and SORSZAM in (1, 2) and NAPOKAZON = :N",
        {{"O", r.instructor}, {"E", r.yoga}, {"R", r.room}, {"N", WeekdayNumber(today)}});
    r.type = h.insert("BERLETEK", {{"MEGNEV", "Aerobic 10"},
                                   {"AR", 10000},
                                   {"ALKALOM", 10},
                                   {"PERC", 1},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"TANFOLYAM", "F"},
                                   {"CSAK1X1NAP", "F"},
                                   {"CSAKEGYSEGNEK", "F"},
                                   {"EGYENISZIN", "F"},
                                   {"IG", QTime(23, 59)},
                                   {"EGYSEGAZON", 1},
                                   {"ALKAZON", 1}});
    h.insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", r.type}, {"BERLETCSOPAZON", 2}, {"ALKAZON", 1}});
    r.member = h.insert("TAGOK", {{"NEV", "Kiss Anna"},
                                  {"EAN", "33333"},
                                  {"AKTIV", "T"},
                                  {"ALKAZON", 1},
                                  {"MOBIL", "+36301234567"},
                                  {"FIGYELMEZTETESVAN", "F"},
                                  {"HITELOSSZEG", 0},
                                  {"NEFENYKEP", "T"},
                                  {"TORZSVASARLO", "F"}});
    // The pass is valid from seven days ago until thirty days ahead and has ten occasions, so
    // neither date nor count stands in the way of an entry. Its fixed key 5001 lets a test find
    // the entries made with it.
    h.insert("BTORZS", {{"AZON", 5001},
                        {"TAGOKAZON", r.member},
                        {"BERLETEKAZON", r.type},
                        {"ALKALOM", 10},
                        {"EALK", 10},
                        {"BERLETAR", 10000},
                        {"DATUM", QDateTime(today.addDays(-1), QTime(10, 0))},
                        {"ERVDATUM", today.addDays(-7)},
                        {"LEJARDATUM", today.addDays(30)},
                        {"ERVDATUMIG", today.addDays(30)},
                        {"EAN", "P5001"},
                        {"FIZMODAZON", 1},
                        {"VASMODAZON", 1},
                        {"ALKAZON", 1},
                        {"EGYSEGAZON", 1}});
    return r;
}

// Answers the pass entry with "Igen" whenever it shows ("Nem" when it may not enter).
struct PassEntryAnswer {
    explicit PassEntryAnswer(TBerletesbelepes* passEntry) {
        // The lambda keeps pointers to this object and to the dialog. The timer is a member, so
        // the ticks end when this object goes; the dialog has to live at least as long, which it
        // does while the fixture holds the program.
        QObject::connect(&timer, &QTimer::timeout, [this, passEntry] {
            if (!passEntry->isVisible()) return;
            auto* yes = passEntry->findChild<QPushButton*>("BitBtn1");
            // Records whether the entry was allowed. It also stays false when the dialog did not
            // show at all, so a true igen proves both.
            igen = yes->isEnabled();
            (igen ? yes : passEntry->findChild<QPushButton*>("BitBtn2"))->click();
        });
        timer.start(20);
    }
    QTimer timer;
    bool igen = false;
};

// A code entered on the room board books the member on the board's selected slot with
// its timetable row, and the slot's list shows the new row at once.
TEST_F(StartupProgramTest, CodeOnTheRoomBoardBooksTheSelectedSlot) {
    frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATBELEPES", "F"}, {"KULCSKOTELEZO", "F"}});
    const RoomWithMember r = addRoomAndMember(harness(), op, today);
    // Getting the window here creates it before the start, which gives the timer something to
    // watch from the beginning.
    PassEntryAnswer answer(program->windows().get<TBerletesbelepes>("Berletesbelepes"));
    int listed = -1;
    ASSERT_TRUE(run(arguments(1), withPassword(), [&] {
        QTest::keyClick(form, Qt::Key_F4);
        auto* board = dynamic_cast<TTimetableBoard*>(form->tabContent(TabAerobic));
        if (!board) return;
        // Both slots hold a class now, so this click alone decides where the booking goes. SORSZAM
        // 2 in the row written shows that the board's selection was used.
        board->SlotBoxClick(2);
        board->CodeField()->setText("33333");
        // As Enter, F10 or the card reader's CR hand it over.
        CodeFieldRegistry::shared().dispatch(board->CodeField());
        // Aer2 is the list of slot 2. It is read right after the dispatch with no refresh by the
        // test, so the board must have reloaded it itself.
        listed = program->dm().dataset("Aer2").recordCount();
    }));
    EXPECT_TRUE(answer.igen);
    // The table was empty before, so the query needs no condition. Instructor and class type must
    // come from the timetable row of the slot.
    const Row booked = row("select TEREMAZON, SORSZAM, OKTATOKAZON, EDZESTIPUSAZON, BSTATAZON, ERVDATUM from AEROBIC");
    EXPECT_EQ(booked["TEREMAZON"].toInt(), r.room);
    EXPECT_EQ(booked["SORSZAM"].toInt(), 2);
    EXPECT_EQ(booked["OKTATOKAZON"].toInt(), r.instructor);
    EXPECT_EQ(booked["EDZESTIPUSAZON"].toInt(), r.yoga);
    EXPECT_EQ(booked["ERVDATUM"].toDate(), today);
    EXPECT_FALSE(booked["BSTATAZON"].isNull());
    EXPECT_EQ(listed, 1);
}

// "B" on the room board enters the booked member through the real pass entry, and the
// booking row takes the new entry.
TEST_F(StartupProgramTest, EnterOnTheRoomBoardEntersTheBookedMemberThroughThePassEntry) {
    frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATBELEPES", "F"}, {"KULCSKOTELEZO", "F"}});
    const RoomWithMember r = addRoomAndMember(harness(), op, today);
    // The booking is made without an entry key (BSTATAZON) and without a phone number. Both can be
    // seen to arrive when the member is entered.
    const int booking = insert("AEROBIC", {{"NEV", "Kiss Anna"},
                                           {"EAN", "33333"},
                                           {"TAGOKAZON", r.member},
                                           {"ERVDATUM", today},
                                           {"TEREMAZON", r.room},
                                           {"SORSZAM", 1},
                                           {"BERLETEKAZON", r.type},
                                           {"ALKAZON", op},
                                           {"DATUM", clock.now()},
                                           {"TELOK", "F"},
                                           {"KUPONOS", "F"},
                                           {"INGYENES", "F"}});
    auto* passEntry = program->windows().get<TBerletesbelepes>("Berletesbelepes");
    PassEntryAnswer answer(passEntry);
    int fieldTab = -1;
    bool trainerOff = false;
    ASSERT_TRUE(run(arguments(1), withPassword(), [&] {
        QTest::keyClick(form, Qt::Key_F4);
        auto* board = dynamic_cast<TTimetableBoard*>(form->tabContent(TabAerobic));
        // The button works on the current row of its slot's list, so the booking is located in
        // Aer1 before the button of slot 1 is pressed.
        if (!board || !program->dm().dataset("Aer1").locate("AZON", booking)) return;
        if (const CodeFieldRegistry::Entry* e = CodeFieldRegistry::shared().find(board->CodeField())) fieldTab = e->tab;
        // Read before the entry is made: showing the room board should already have switched the
        // dialog's box off.
        trainerOff = !widget<QCheckBox>(kStartupEntryTrainer, passEntry)->isEnabled();
        board->EnterButton(1)->click();
    }));
    EXPECT_EQ(fieldTab, TabAerobic);
    EXPECT_TRUE(trainerOff);
    EXPECT_TRUE(answer.igen) << passEntry->messages().join('|').toStdString();
    const Row marked = row("select BSTATAZON, TEL, KUPONOS from AEROBIC where AZON = :A", {{"A", booking}});
    // The booking must point to the newest entry made with pass 5001.
    EXPECT_EQ(marked["BSTATAZON"].toInt(), value("select max(AZON) from BSTAT where BTORZSAZON = 5001").toInt());
    // Without any entry both sides of the comparison above would read as 0 and agree, so zero is
    // ruled out separately.
    EXPECT_NE(marked["BSTATAZON"].toInt(), 0);
    // The number comes from the member's MOBIL field, since the booking was inserted without one.
    EXPECT_EQ(marked["TEL"].toString(), "+36301234567");
    EXPECT_EQ(marked["KUPONOS"].toString(), "F");
    // From a booking: the pass entry wrote no second booking row.
    EXPECT_EQ(count("AEROBIC"), 1);
}

// The courses tab in the started program: its code field is one of the program's code
// fields, showing it turns the entry dialogs' "Edző" boxes off, "Felíratkozás" is not
// there yet, and "Egység vált." opens the business-unit switch.
TEST_F(StartupProgramTest, CoursesTabIsJoinedToTheFrontDesk) {
    frontdesktest::addWorkstation(harness(), 1);
    auto* courses = form->findChild<TTanfolyamokTab*>();
    ASSERT_NE(courses, nullptr);
    auto* passEntry = program->windows().get<TBerletesbelepes>("Berletesbelepes");
    auto* dayTicket = program->windows().get<TNapijegyesbelepes>("Napijegyesbelepes");
    auto* unitSwitch = program->windows().get<TEgysegvaltas>("Egysegvaltas");
    // Fetched as a plain QDialog because the test needs no more than to see it and reject it.
    auto* signUp = program->windows().get<QDialog>("Tanfolyamtagok");
    bool switchShown = false, signUpShown = false;
    QTimer cancel;
    // The two windows open one after the other from the clicks below, and the same timer closes
    // whichever is visible. Each is noted before it is closed, which is how the test knows that it
    // came up.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (signUp->isVisible()) {
            signUpShown = true;
            signUp->reject();
        }
        if (!unitSwitch->isVisible()) return;
        switchShown = true;
        unitSwitch->onCancelClicked();
    });
    cancel.start(20);
    int fieldTab = -1;
    bool handled = false, trainerOff = false;
    QStringList messages;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabTanfolyamok);
        if (const CodeFieldRegistry::Entry* e = CodeFieldRegistry::shared().find(widget<QLineEdit>("Edit5", courses))) {
            fieldTab = e->tab;
            // Being registered is not enough: an entry without a handler would swallow the codes,
            // so the handler is checked too.
            handled = static_cast<bool>(e->handler);
        }
        // The page change above must have switched off the box in both entry dialogs; one of them
        // still enabled makes this false.
        trainerOff = !widget<QCheckBox>(kStartupEntryTrainer, passEntry)->isEnabled() &&
                     !widget<QCheckBox>(kStartupEntryTrainer, dayTicket)->isEnabled();
        click("BitBtn115", courses);
        // Taken between the two clicks, so the texts cover the sign-up and what came before it,
        // but nothing from the unit switch.
        messages = ui::Messages::shownTexts();
        click("BitBtn151", courses);
    }));
    EXPECT_EQ(fieldTab, TabTanfolyamok);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(trainerOff);
    // "Felíratkozás" opens the sign-up window itself.
    EXPECT_TRUE(signUpShown);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(switchShown);
}

// Every role a window of the started program reaches is connected to its real window, or is
// the one stand-in, which says so when used; the amounts of the entry dialogs reach the
// "Főmenü" tab's customer display through their own hosts.
TEST_F(StartupProgramTest, EveryRoleAWindowReachesIsConnectedOrSaysItIsNotAvailable) {
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    // One shared object stands for every role without a window, so comparing addresses is enough
    // to tell whether a role is connected.
    NotBuiltWindow& standIn = NotBuilt();
    struct Role {
        QString name;
        bool standIn;
        std::function<void()> use;
    };
    std::vector<Role> roles;
    auto add = [&](const QString& name, auto& role, auto* standInAsRole, std::function<void()> use) {
        roles.push_back({name, &role == standInAsRole, std::move(use)});
    };
    for (int tab : {TabAerobic, TabUszas}) {
        auto* b = dynamic_cast<TTimetableBoard*>(form->tabContent(tab));
        ASSERT_NE(b, nullptr) << tab;
        const QString n = TabSheetName(tab) + QLatin1Char('.');
        add(n + "bookedEntry", b->bookedEntry(), static_cast<BookedPersonEntry*>(&standIn), {});
        add(n + "slotChange", b->slotChange(), static_cast<SlotChangeDialog*>(&standIn), {});
        add(n + "memberSearch", b->memberSearch(), static_cast<MemberSearch*>(&standIn), {});
        add(n + "unitSwitch", b->unitSwitch(), static_cast<BusinessUnitSwitch*>(&standIn), {});
        add(n + "trainerBoxes", b->trainerBoxes(), static_cast<TrainerEntryBoxes*>(&standIn), {});
        // A board whose design has no group entry is left out, so the role is checked where a
        // button can reach it.
        if (b->design().groupEntry)  // the pool board's picture button
            add(n + "groupEntry", b->groupEntry(), static_cast<MemberGroupEntry*>(&standIn),
                [b] { b->groupEntry().openGroupEntry(); });
    }
    for (int tab : {TabSzoli, TabFallabda, TabMasszazs}) {
        auto* b = dynamic_cast<TResourceGroupBoard*>(form->tabContent(tab));
        ASSERT_NE(b, nullptr) << tab;
        const QString n = TabSheetName(tab) + QLatin1Char('.');
        add(n + "bookedEntry", b->bookedEntry(), static_cast<BookedPersonEntry*>(&standIn), {});
        add(n + "memberSearch", b->memberSearch(), static_cast<MemberSearch*>(&standIn), {});
        add(n + "unitSwitch", b->unitSwitch(), static_cast<BusinessUnitSwitch*>(&standIn), {});
        add(n + "trainerBoxes", b->trainerBoxes(), static_cast<TrainerEntryBoxes*>(&standIn), {});
    }
    add("TabSheet1.passSale", fomenu->passSale(), static_cast<PassSale*>(&standIn), {});
    add("TabSheet1.newMemberWizard", fomenu->newMemberWizard(), static_cast<NewMemberWizard*>(&standIn),
        [fomenu] { fomenu->newMemberWizard().startNewMember(); });

    QStringList standIns;
    for (const Role& r : roles) {
        if (!r.standIn) continue;
        standIns << r.name;
        ASSERT_TRUE(r.use) << r.name.toStdString();
        // Emptied for each role, so the expected single message belongs to this one and not to the
        // role before it.
        ui::Messages::clearShown();
        r.use();
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Ez a funkció még nem érhető el."}) << r.name.toStdString();
    }
    // The windows not built yet; a role that falls back to the stand-in unnoticed shows here.
    EXPECT_EQ(standIns, QStringList{});

    auto* passEntry = program->windows().get<TBerletesbelepes>("Berletesbelepes");
    auto* dayTicket = program->windows().get<TNapijegyesbelepes>("Napijegyesbelepes");
    // The lower value adds up what was shown, so the display is cleared first. Then 1200 appears
    // above, 800 replaces it, and the lower value reads 1200 + 800 = 2000.
    fomenu->onClearDisplayClicked();
    passEntry->host().showOnCustomerDisplay(db::Decimal::fromInt(1200));
    EXPECT_EQ(widget<QLabel>(kFomenuUpperValue, fomenu)->text(), "1200");
    dayTicket->host().showOnCustomerDisplay(db::Decimal::fromInt(800));
    EXPECT_EQ(widget<QLabel>(kFomenuUpperValue, fomenu)->text(), "800");
    EXPECT_EQ(widget<QLabel>(kFomenuLowerValue, fomenu)->text(), "2000");
}

// An unknown code on the "Főmenü" tab: the pass check-in finds nobody, the new-member form
// opens with that code, and the saved member goes on to the pass sale.
TEST_F(StartupProgramTest, UnknownCodeBecomesANewMemberWhoGoesOnToThePassSale) {
    frontdesktest::addWorkstation(harness(), 1);
    auto* newMember = program->windows().get<TTagfelvetel>("Tagfelvetel");
    auto* sale = program->windows().get<TBerleteladas>("Berleteladas");
    ASSERT_NE(newMember, nullptr);
    QString codeShown;
    int saleFor = -1;
    QTimer drive;
    QObject::connect(&drive, &QTimer::timeout, [&] {
        // codeShown doubles as the mark that the form has been handled. It works because the form
        // opens with the code "4444"; after the first tick the text is no longer empty and "OK" is
        // not pressed again.
        if (newMember->isVisible() && codeShown.isEmpty()) {
            codeShown = widget<QLineEdit>("Edit9", newMember)->text();
            widget<QLineEdit>(kNewMemberName, newMember)->setText("Új Ödön");
            click(kNewMemberOk, newMember);
        }
        // The sale follows when the form has been saved, so the same timer goes on to it. saleFor
        // leaves -1 at the first sight of the window, which keeps the cancel to one click.
        if (sale->isVisible() && saleFor < 0) {
            saleFor = sale->MemberId();
            click(kStartupPassSaleCancel, sale);
        }
    });
    drive.start(20);
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        auto* code = widget<QLineEdit>(kFomenuCode, frontdesktest::TabPage(form, TabFomenu));
        code->setText("4444");
        // As Enter, F10 or the card reader's CR hand it over.
        CodeFieldRegistry::shared().dispatch(code);
    }));
    const Row created = row("select AZON, EAN, ALKAZON from TAGOK where NEV = 'Új Ödön'");
    // Without the member's row the comparisons below would have nothing to compare with, so the
    // test stops here.
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(codeShown, "4444");
    EXPECT_EQ(created["EAN"].toString(), "4444");
    EXPECT_EQ(created["ALKAZON"].toInt(), op);
    // The sale must be open for the member just saved, not for whoever was current before.
    EXPECT_EQ(saleFor, created["AZON"].toInt());
}

// "T" (F3) of the "Főmenü" tab: the new-member form, then the pass sale for the member saved.
TEST_F(StartupProgramTest, F3RecordsANewMemberAndSellsHimAPass) {
    // With VONALKODGENTAG on, a new member is given a code even though none was entered. In this
    // test it comes out as "00001".
    frontdesktest::addWorkstation(harness(), 1, {{"VONALKODGENTAG", "T"}});
    auto* newMember = program->windows().get<TTagfelvetel>("Tagfelvetel");
    auto* sale = program->windows().get<TBerleteladas>("Berleteladas");
    // A flag of its own is used here because the form opens without a scanned code, so the code
    // field's text could not serve as the mark.
    bool filled = false;
    int saleFor = -1;
    QTimer drive;
    QObject::connect(&drive, &QTimer::timeout, [&] {
        if (newMember->isVisible() && !filled) {
            filled = true;
            widget<QLineEdit>(kNewMemberName, newMember)->setText("Harmadik Hugó");
            click(kNewMemberOk, newMember);
        }
        if (sale->isVisible() && saleFor < 0) {
            saleFor = sale->MemberId();
            click(kStartupPassSaleCancel, sale);
        }
    });
    drive.start(20);
    ASSERT_TRUE(run(arguments(), withPassword(), [&] { QTest::keyClick(form, Qt::Key_F3); }));
    const Row created = row("select AZON, EAN from TAGOK where NEV = 'Harmadik Hugó'");
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(created["EAN"].toString(), "00001");
    EXPECT_EQ(saleFor, created["AZON"].toInt());
}

// "Számla" opens the invoice dialog, not the stand-in.
TEST_F(StartupProgramTest, SzamlaOpensTheInvoiceDialog) {
    frontdesktest::addWorkstation(harness(), 1);
    auto* invoices = program->windows().get<TSzamlatelkeszit>("Szamlatelkeszit");
    ASSERT_NE(invoices, nullptr);
    bool shown = false;
    QTimer close;
    // The dialog opens while the click in whileShown is being handled, so it is the timer that
    // notes it and closes it.
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (!invoices->isVisible()) return;
        shown = true;
        click("BitBtn2", invoices);
    });
    close.start(20);
    QStringList messages;
    ASSERT_TRUE(run(arguments(), withPassword(), [&] {
        click(kFomenuInvoice, frontdesktest::TabPage(form, TabFomenu));
        // Read directly after the click, before the exit can add messages of its own.
        messages = ui::Messages::shownTexts();
    }));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(messages.contains(QStringLiteral("Ez a funkció még nem érhető el.")));
}

}  // namespace
