// The operator switch and the business-unit switch on a real database: the refusals,
// the pair of shift rows and the rights of the new operator, a failure that leaves the
// operator on duty, and the boards that follow the unit.
#include "core/OperatorSwitch.h"
#include "shared/DBControls.h"
#include "shared/IniFile.h"
#include "shared/OperatorCode.h"
#include "shared/Rights.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace kelvora;
using namespace mainwindowtest;
using mainwindowtest::MainWindowTest;
using testsupport::Row;

namespace {

// The log-in's code field and the unit switch's list, by their designer names.
constexpr char kLogInCode[] = "Edit1";
constexpr char kUnitChoice[] = "DBLookupComboBox1";

// Beside op, the operator on duty, the fixture adds candidate, a member of exactly one rights
// group. Tests let candidate log in through the dialog, then compare the session, the datasets,
// the shift table and the main window.
class SwitchTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The database changes first, then Alk is read again and the session filled from it; in
        // another order the session would be taken from a row read before the new name.
        exec("update ALK set NEV = 'Recepció Éva' where AZON = :A", {{"A", op}});
        dm->dataset("Alk").reopenKeepPosition();
        form->session().takeFrom(*dm);
        // The table holds the hash of the upper-case ANNA; the tests type the plain code and leave
        // the hashing to the program.
        candidate = frontdesktest::addOperator(
            harness(), {{"NEV", "Recepció Anna"}, {"JELSZO", HashOperatorCode("ANNA")}, {"CAPSLOCK", "F"}});
        group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", candidate}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        // Alk was last opened before candidate existed, so it is read once more to take in the new
        // row.
        dm->dataset("Alk").reopenKeepPosition();
    }
    // The operator picks a name and types a code, then "OK".
    void tryCode(int who, const QString& code) {
        // FormShow is called directly instead of running the dialog modally, so the helper returns
        // as soon as onOkClicked is done. A failed choice ends this helper, but not the test that
        // called it.
        logIn->FormShow();
        ASSERT_TRUE(logIn->choose(who));
        widget<QLineEdit>(kLogInCode, logIn)->setText(code);
        logIn->onOkClicked();
    }
    // In these tests BELEP is T on a log-in row and F on a log-out row; belep picks which of the
    // two is counted.
    int shiftRows(int who, const char* belep) {
        return committedValue(
                   QStringLiteral("select count(*) from ASTAT where ALKAZON = %1 and BELEP = '%2'").arg(who).arg(belep))
            .toInt();
    }

    int candidate = 0;
    int group = 0;
};

// One attempt by candidate to take over: the code typed, the state of the operator's row, groups
// and till before OK, and the messages expected after it.
struct RefusalCase : NamedCase {
    const char* code;
    Row candidateColumns;  // changed after the list was read
    // Group memberships candidate has when OK is pressed; 1 keeps the one from SetUp.
    int groups;
    // Value of the setting KASSZAELLENOR. With T, a main till closed today refuses even the right
    // code.
    const char* workstationTillControl;
    const char* tillClosedToday;  // "" no shift row today
    QStringList messages;         // empty: the switch succeeds
};

class RefusalTest : public SwitchTest, public ::testing::WithParamInterface<RefusalCase> {};

const QString kGroupMessage = QStringLiteral(
    "Nincs jogcsoport hozzárendelve ehhez a felhasználóhoz vagy több jogcsoportba is be van sorolva egy helyett!!!");

TEST_P(RefusalTest, RefusesOrSwitches) {
    const RefusalCase& c = GetParam();
    // Any number but 1 starts from no membership at all: for 2 the row from SetUp is deleted and
    // the loop inserts two, for 0 it is deleted and the loop does not run.
    if (c.groups != 1) exec("delete from ALKCSOPTAGSAG where ALKAZON = :A", {{"A", candidate}});
    for (int i = 0; i < c.groups && c.groups != 1; ++i)
        insert("ALKCSOPTAGSAG", {{"ALKAZON", candidate}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
    setting("KASSZAELLENOR", c.workstationTillControl);
    // The row is dated by the test's clock, not by the computer's, so that it counts as today's
    // for the program under test.
    if (*c.tillClosedToday)
        insert("ASTAT", {{"ALKAZON", candidate},
                         {"BELEPDATUM", clock.now().date()},
                         {"BELEP", "F"},
                         {"KASSZAZARVA", c.tillClosedToday}});
    logIn->FormShow();
    ASSERT_TRUE(logIn->choose(candidate));
    // The columns change between the choice and OK, so NotAllowedToLogIn and Withdrawn are refused
    // only if OK looks at the operator's present row and not at what the list read earlier.
    for (auto it = c.candidateColumns.begin(); it != c.candidateColumns.end(); ++it)
        exec(QStringLiteral("update ALK set %1 = :V where AZON = :A").arg(it.key()),
             {{"V", it.value()}, {"A", candidate}});
    widget<QLineEdit>(kLogInCode, logIn)->setText(QString::fromUtf8(c.code));
    logIn->onOkClicked();

    // An empty message list stands for success, and the key, shift-row and list checks below
    // derive their expectation from it.
    const bool switches = c.messages.isEmpty();
    // The texts are compared in order: a wrong code together with a missing group must give the
    // code message first and the group message second.
    EXPECT_EQ(ui::Messages::shownTexts(), c.messages);
    EXPECT_EQ(form->session().operatorKey(), switches ? candidate : op);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), switches ? candidate : op);
    // A switch writes exactly one log-out row for op; a refusal must not log op out.
    EXPECT_EQ(shiftRows(op, "F"), switches ? 1 : 0);
    // The typed code is cleared after a refusal as well as after a switch.
    EXPECT_EQ(widget<QLineEdit>(kLogInCode, logIn)->text(), "");
    if (!switches) {
        EXPECT_EQ(logIn->chosenOperator(), candidate);  // the list stays on the chosen name
        // The last-operator file must name op after a refusal, not the name that was tried.
        EXPECT_EQ(ReadLastOperatorKey(lastOperatorFile), std::optional<int>(op));
    }
}

const QString kWrong = QStringLiteral("Hibás jelszó !!!");
const QString kClosed = QStringLiteral("Mivel a főkassza zárva van, ezért nem léphetsz be a főprogramba !");

// The first row types "anna" against the hash of ANNA, so letter case does not matter. The till
// rows work in pairs: closed without till control lets the right code through, while a wrong code
// there is answered with the till message alone and not with the wrong-code one.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusalTest,
    ::testing::Values(RefusalCase{{"RightCodeSwitches"}, "anna", {}, 1, "F", "", {}},
                      RefusalCase{{"WrongCode"}, "ANA", {}, 1, "F", "", {kWrong}},
                      RefusalCase{{"NoMasterCode"}, "482730", {}, 1, "F", "", {kWrong}},
                      RefusalCase{{"NotAllowedToLogIn"}, "ANNA", {{"BELEPHET", "F"}}, 1, "F", "", {kWrong}},
                      RefusalCase{{"Withdrawn"}, "ANNA", {{"AKTIV", "F"}}, 1, "F", "", {kWrong}},
                      RefusalCase{{"NoRightsGroup"}, "ANNA", {}, 0, "F", "", {kGroupMessage}},
                      RefusalCase{{"TwoRightsGroups"}, "ANNA", {}, 2, "F", "", {kGroupMessage}},
                      RefusalCase{{"WrongCodeAndNoRightsGroup"}, "ANA", {}, 0, "F", "", {kWrong, kGroupMessage}},
                      RefusalCase{{"MainTillClosedUnderTillControl"}, "ANNA", {}, 1, "T", "T", {kClosed}},
                      RefusalCase{{"WrongCodeWithTheTillClosed"}, "X", {}, 1, "F", "T", {kClosed}},
                      RefusalCase{{"MainTillClosedWithoutTillControl"}, "ANNA", {}, 1, "F", "T", {}},
                      RefusalCase{{"MainTillOpenUnderTillControl"}, "ANNA", {}, 1, "T", "F", {}}),
    CaseName());

TEST_F(SwitchTest, SwitchWritesBothShiftRowsAndAppliesTheNewRights) {
    // BitBtn10 ("Kijelent.") is refused to the newcomer's group.
    ui::RightsRegistry(*dm, *windows, op).RebuildRightsCatalogue();
    // The rebuild just above has to run first, since the right can be refused only by the key of
    // its catalogue row.
    const int entry = value(
                          "select AZON from JOGOK where FORMNAME = 'Form1' and KOMPNAME = 'BitBtn10' and "
                          "EXE = 'KELVORA.EXE'")
                          .toInt();
    ASSERT_GT(entry, 0);
    // ENGEDELY F refuses the button to candidate's group, while op, who is not put into that group
    // here, keeps it.
    call("PROC_ALKCSOPJOGOK_BESZURAS",
         {{"JOGOKAZON", entry}, {"ALKCSOPAZON", group}, {"ENGEDELY", "F"}, {"ALKAZON", op}});
    auto* switchButton = widget<QPushButton>(kSwitchOperator, form);
    // The button must be enabled under op, or finding it disabled after the switch would prove
    // nothing about the new rights.
    ASSERT_TRUE(switchButton->isEnabled());
    keyboard->on[LockKey::CapsLock] = true;

    // The clock is moved by 4 h 15 min before the switch, which is the duration the log-out row of
    // op must show.
    clock.advanceSeconds(4 * 3600 + 15 * 60);
    const QDateTime switchedAt = clock.now();
    tryCode(candidate, "ANNA");

    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(committed("select IDOTARTAM from ASTAT where ALKAZON = %1 and BELEP = 'F'").toTime(), QTime(4, 15));
    EXPECT_EQ(shiftRows(candidate, "T"), 1);
    EXPECT_EQ(dm->dataset("Astat").field("ALKAZON").toInt(), candidate);
    EXPECT_EQ(form->session().operatorKey(), candidate);
    // The new session starts at the moment of the switch, not at the start of the program, and the
    // later log-out is measured from here.
    EXPECT_EQ(form->SessionStart(), switchedAt);
    EXPECT_FALSE(switchButton->isEnabled());
    EXPECT_EQ(ReadLastOperatorKey(lastOperatorFile), std::optional<int>(candidate));
    // The list holds the operator's name and, in brackets, the name of the rights group.
    auto* operatorList = widget<QListWidget>("ListBox2", form);
    ASSERT_EQ(operatorList->count(), 2);
    EXPECT_EQ(operatorList->item(0)->text(), "Recepció Anna");
    EXPECT_EQ(operatorList->item(1)->text(), "[Recepció]");
    EXPECT_FALSE(keyboard->on[LockKey::CapsLock]);  // the newcomer works without Caps Lock
    EXPECT_TRUE(form->windowTitle().startsWith("Vellomar ("));
    EXPECT_EQ(logIn->result(), QDialog::Accepted);

    // The exit later writes the newcomer's log-out row.
    clock.advanceSeconds(3600);
    // The exit comes 3600 seconds after the switch, so the row must say 1:00; 5:15 would mean that
    // the time of op was counted in.
    form->onExitClicked();
    EXPECT_EQ(committedValue(QStringLiteral("select IDOTARTAM from ASTAT where ALKAZON = %1").arg(candidate)).toTime(),
              QTime(1, 0));
}

// The name chosen in the list is not yet the operator on duty: an exit meanwhile writes
// the log-out row of the operator really on duty.
TEST_F(SwitchTest, ChoosingANameMovesOnlyTheDialogsList) {
    logIn->FormShow();
    ASSERT_TRUE(logIn->choose(candidate));
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), op);
    form->onExitClicked();
    // A log-out row for candidate would mean that the exit had followed the dialog's list instead
    // of the session.
    EXPECT_EQ(shiftRows(op, "F"), 1);
    EXPECT_EQ(shiftRows(candidate, "F"), 0);
}

// The trigger rejects shift rows of candidate alone, so the log-out of op can still be written
// before the log-in fails. The test demands that both go together or not at all.
TEST_F(SwitchTest, FailureHalfWayLeavesTheOperatorOnDutyAndNothingWritten) {
    ddl("CREATE EXCEPTION E_TESZT_ASTAT 'belépés tiltva'");
    ddl(QStringLiteral("CREATE TRIGGER T_TESZT_ASTAT FOR ASTAT BEFORE INSERT AS BEGIN "
                       "IF (NEW.ALKAZON = %1) THEN EXCEPTION E_TESZT_ASTAT; END")
            .arg(candidate));
    const QDateTime started = form->SessionStart();
    // Ten minutes pass so that a log-out that had slipped through would show as 0:10; the
    // untouched shift row still reads 0:00.
    clock.advanceSeconds(600);
    tryCode(candidate, "ANNA");

    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(form->session().operatorKey(), op);
    EXPECT_EQ(form->SessionStart(), started);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), op);
    EXPECT_EQ(dm->dataset("Astat").field("ALKAZON").toInt(), op);
    EXPECT_EQ(shiftRows(op, "F"), 0);
    EXPECT_EQ(committed("select IDOTARTAM from ASTAT where ALKAZON = %1").toTime(), QTime(0, 0));
    // The check is for "not candidate" rather than for op, because an absent file, which gives an
    // empty optional, is just as good here.
    EXPECT_NE(ReadLastOperatorKey(lastOperatorFile), std::optional<int>(candidate));
}

TEST_F(SwitchTest, KijelentOpensTheDialogAndCancelKeepsTheOperatorOnDuty) {
    // The click does not return while the dialog is open, so the checks and the Cancel click are
    // passed as a second function that runs meanwhile.
    whileModal([this] { click(kSwitchOperator, form); },
               [this] {
                   EXPECT_TRUE(logIn->isVisible());
                   EXPECT_EQ(logIn->chosenOperator(), op);  // no "Zovoza2.ini" yet: the operator on duty
                   ASSERT_TRUE(logIn->choose(candidate));
                   click("BitBtn2", logIn);
               });
    EXPECT_FALSE(logIn->isVisible());
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), op);
    EXPECT_EQ(form->session().operatorKey(), op);
    // No operator is filtered here: cancelling must leave no log-out row for anyone.
    EXPECT_EQ(count("ASTAT", "BELEP = 'F'"), 0);
}

// Two units with their own warehouse, pools and rooms.
class UnitSwitchTest : public SwitchTest {
protected:
    // Unit 1 is expected to exist already; unit2 needs its warehouse's key, so the warehouse is
    // inserted first.
    void prepareDatabase() override {
        warehouse2 = insert("RAKTAR", {{"MEGNEV", "Büfé raktár"}, {"AKTIV", "T"}});
        unit2 = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", warehouse2}, {"ELADOAZON", 1}});
        int key = 0;
        // The pools get the keys 1 to 3 by hand. Writing the first element as std::pair fixes the
        // element type, which lets the others be plain braces.
        for (auto [name, unit] : {std::pair{"Kis medence", 1}, {"Tanmedence", unit2}, {"Versenymedence", unit2}})
            insert("MEDENCE",
                   {{"AZON", ++key}, {"MEGNEV", name}, {"AKTIV", "T"}, {"EGYSEGAZON", unit}, {"MEDENCECSOPAZON", 1}});
        key = 0;
        for (auto [name, unit] : {std::pair{"Nagyterem", 1}, {"Jógaterem", unit2}})
            insert("TEREM", {{"AZON", ++key}, {"MEGNEV", name}, {"AKTIV", "T"}, {"EGYSEGAZON", unit}});
    }
    // Reads the rows the dataset holds now, without reopening it, so a list that was not reloaded
    // shows its old unit. The walk leaves the dataset at its end.
    QStringList names(const char* dataset) {
        QStringList out;
        db::Dataset& ds = dm->dataset(dataset);
        for (ds.first(); !ds.eof(); ds.next()) out << ds.field("MEGNEV").toString();
        return out;
    }
    int warehouse2 = 0;
    int unit2 = 0;
};

// Stands in for a tab's board and counts how often it is told that the unit has changed.
class CountingBoard : public QWidget, public TabContent {
public:
    void businessUnitApplied() override { ++reloads; }
    int reloads = 0;
};

TEST_F(UnitSwitchTest, ReloadsOnlyTheBoardsShownAndMovesCaptionAndWarehouse) {
    // Both lists start out open on unit 1, so one that is left alone keeps showing that unit's
    // rows.
    for (const char* ds : {"Medence", "Terem"}) {
        dm->dataset(ds).setParam("Egysegazon", 1);
        dm->dataset(ds).open();
    }
    auto* pools = new CountingBoard;
    auto* rooms = new CountingBoard;
    form->setTabContent(TabUszas, pools);
    auto* finance = new CountingBoard;
    form->setTabContent(TabAerobic, rooms);
    form->setTabContent(TabPenzugy, finance);
    // The rooms tab is hidden after its board is set: the board exists, yet the unit switch has to
    // pass it over.
    widget<QTabWidget>(kPages, form)->setTabVisible(TabAerobic, false);

    auto* dlg = windows->get<TEgysegvaltas>("Egysegvaltas");
    dlg->FormShow();
    const int at = widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->findData(unit2);
    ASSERT_GE(at, 0);
    widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->setCurrentIndex(at);
    // Setting the index in code does not emit activated, which Qt keeps for the user's own choice,
    // so the test emits it to play the user.
    emit widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->activated(at);
    dlg->onOkClicked();

    EXPECT_EQ(names("Medence"), QStringList({"Tanmedence", "Versenymedence"}));
    EXPECT_EQ(names("Terem"), QStringList({"Nagyterem"}));  // hidden: not reloaded
    EXPECT_EQ(pools->reloads, 1);
    EXPECT_EQ(rooms->reloads, 0);
    EXPECT_EQ(finance->reloads, 1);  // the finance lists follow the unit too
    // The warehouse follows from the unit's RAKTARAZON; nobody chooses it in the dialog.
    EXPECT_EQ(dm->dataset("Raktar").field("AZON").toInt(), warehouse2);
    EXPECT_EQ(form->session().unitKey(), unit2);
    EXPECT_EQ(form->session().warehouseKey(), warehouse2);
    EXPECT_TRUE(form->windowTitle().endsWith(" v. / Uszoda"));
    auto* info = widget<QListWidget>("ListBox3", form);
    ASSERT_EQ(info->count(), 1);
    EXPECT_EQ(info->item(0)->text(), "[Uszoda]");
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

// Choosing moves only the dialog's own list: until "OK" no list the program reads follows it.
TEST_F(UnitSwitchTest, CancelKeepsTheUnitInForce) {
    auto* dlg = windows->get<TEgysegvaltas>("Egysegvaltas");
    dlg->FormShow();
    const QString title = form->windowTitle();
    const int at = widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->findData(unit2);
    widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->setCurrentIndex(at);
    emit widget<ui::DBLookupComboBox>(kUnitChoice, dlg)->activated(at);
    // Checked before Cancel as well: putting the unit back on Cancel would not be enough, it must
    // not move in the meantime.
    EXPECT_EQ(dm->dataset("Egyseg").field("AZON").toInt(), 1);
    EXPECT_EQ(form->session().unitKey(), 1);
    dlg->onCancelClicked();
    EXPECT_EQ(dm->dataset("Egyseg").field("AZON").toInt(), 1);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->session().unitKey(), 1);
}

// The newcomer's home unit takes effect with the switch.
TEST_F(UnitSwitchTest, SwitchedOperatorWorksInTheirOwnUnit) {
    // Alk is not reopened after this update, unlike in SetUp, so the switch itself has to pick up
    // the new home unit.
    exec("update ALK set EGYSEGAZON = :U where AZON = :A", {{"U", unit2}, {"A", candidate}});
    tryCode(candidate, "ANNA");
    EXPECT_EQ(form->session().unitKey(), unit2);
    EXPECT_EQ(dm->dataset("Raktar").field("AZON").toInt(), warehouse2);
    EXPECT_TRUE(form->windowTitle().endsWith(" v. / Uszoda"));
}

}  // namespace
