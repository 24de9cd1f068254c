// The main window's exit on a real database: the log-out shift row with the time
// worked, today's timetable frozen, the connection closed; the till check that may
// keep the operator in; the remote exit from the minute timer and the close request.
#include "core/KeyState.h"
#include "core/Kilepes.h"
#include "core/MainWindowRoles.h"
#include "core/ShiftRecords.h"
#include "core/StartupSteps.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include "database/Decimal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace mainwindowtest;
using testsupport::Row;

namespace {

// The exit dialog's controls, by their designer names.
constexpr char kExitDialogCountdown[] = "Panel1";
constexpr char kExitDialogTimer[] = "Timer1";
constexpr char kExitDialogExit[] = "BitBtn2";
constexpr char kExitDialogCancel[] = "BitBtn3";

class ExitSequenceTest : public mainwindowtest::MainWindowTest {
protected:
    void prepareDatabase() override {
        insert("TEREM", {{"AZON", 1}, {"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        for (int slot = 1; slot <= 2; ++slot)
            insert("ORAREND", {{"TEREMAZON", 1},
                               {"NAPOKAZON", WeekdayNumber(today)},
                               {"SORSZAM", slot},
                               {"AKTIV", "T"},
                               {"OKTATOKAZON", 1},
                               {"EDZESTIPUSAZON", 1}});
    }
    void setTills(const char* mainClosed, const char* changeClosed) {
        exec("update ASTAT set KASSZAZARVA = :M, KASSZAVZARVA = :V where ALKAZON = :A",
             {{"M", mainClosed}, {"V", changeClosed}, {"A", op}});
        dm->dataset("Astat").reopenKeepPosition();
    }
    void remoteExit(const char* flag, int seconds) {
        auto other = connectAgain();
        testsupport::ProcedureHarness(*other).exec("update RENDSZER set KILEPES = :K, KILEPESIIDO = :S",
                                                   {{"K", flag}, {"S", seconds}});
    }
    QPushButton* dialogButton(const char* name) { return dialog->findChild<QPushButton*>(name); }
};

TEST_F(ExitSequenceTest, WritesTheLogOutRowFreezesTodayAndEnds) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    grantpt(master);
    unlockpt(master);
    form->cardReaderPort().setPortName(QString::fromLocal8Bit(ptsname(master)));
    ASSERT_TRUE(form->cardReaderPort().open(QIODevice::ReadWrite));

    clock.advanceSeconds(8 * 3600 + 30 * 60);
    click(kExit, form);

    EXPECT_TRUE(form->exitCompleted());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(db().isAttached());
    EXPECT_FALSE(form->cardReaderPort().isOpen());
    EXPECT_FALSE(widget<QTimer>(kMinuteTimer, form)->isActive());
    EXPECT_FALSE(keyboard->on[LockKey::CapsLock]);
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "F");
    EXPECT_EQ(committed("select IDOTARTAM from ASTAT where ALKAZON = %1").toTime(), QTime(8, 30));
    EXPECT_EQ(committed("select VALUTAAZON from ASTAT where ALKAZON = %1").toInt(), 2);
    EXPECT_EQ(committed("select count(*) from ORARENDZAR where ERVDATUM = current_date and ALKAZON = %1").toInt(), 2);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ::close(master);
}

// A failed exit leaves the front desk working, nothing half written.
TEST_F(ExitSequenceTest, FailureKeepsTheProgramRunning) {
    // The freeze fails after the log-out row was written.
    ddl("CREATE EXCEPTION E_TESZT_ORAREND 'órarend zárása tiltva'");
    ddl("CREATE TRIGGER T_TESZT_ORAREND FOR ORARENDZAR BEFORE INSERT AS BEGIN EXCEPTION E_TESZT_ORAREND; END");
    auto* exit = widget<QPushButton>(kExit, form);
    exit->click();
    EXPECT_FALSE(form->exitCompleted());
    EXPECT_TRUE(db().isAttached());
    EXPECT_TRUE(widget<QTimer>(kMinuteTimer, form)->isActive());
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "T");
    EXPECT_EQ(committed("select IDOTARTAM from ASTAT where ALKAZON = %1").toTime(), QTime(0, 0));
}

struct TillCase : NamedCase {
    const char* mainClosed;
    const char* changeClosed;
    bool tillAsked;
    std::optional<ui::Answer> answer;
    QStringList messages;
    bool exits;
};

class TillCheckTest : public ExitSequenceTest, public ::testing::WithParamInterface<TillCase> {
protected:
    Row operatorColumns() const override { return {{"KASSZAELLENOR", "T"}}; }
};

TEST_P(TillCheckTest, OperatorUnderTillControl) {
    const TillCase& c = GetParam();
    setTills(c.mainClosed, c.changeClosed);
    if (c.answer) ui::Messages::queueAnswer(*c.answer);
    till.exitRequested = c.tillAsked;
    form->onExitClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), c.messages);
    EXPECT_EQ(form->exitCompleted(), c.exits);
    EXPECT_EQ(db().isAttached(), !c.exits);
    EXPECT_EQ(widget<QTimer>(kMinuteTimer, form)->isActive(), !c.exits);
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), c.exits ? "F" : "T");
}

const QString kQuestion = QStringLiteral("Valóban kilép?");
const QString kMainOpen = QStringLiteral("A főkassza még nincs lezárva !");
const QString kChangeOpen = QStringLiteral("A váltókassza még nincs lezárva !");

INSTANTIATE_TEST_SUITE_P(
    Rows, TillCheckTest,
    ::testing::Values(
        TillCase{{"TillsOpenStays"}, "F", "F", false, ui::Answer::No, {kMainOpen, kChangeOpen, kQuestion}, false},
        TillCase{{"TillsOpenLeaves"}, "F", "F", false, ui::Answer::Yes, {kMainOpen, kChangeOpen, kQuestion}, true},
        TillCase{{"ChangeTillOpen"}, "T", "F", false, ui::Answer::No, {kChangeOpen, kQuestion}, false},
        TillCase{{"TillsClosedStillAsks"}, "T", "T", false, ui::Answer::No, {kQuestion}, false},
        TillCase{{"AskedByTheTill"}, "F", "F", true, std::nullopt, {}, true}),
    CaseName());

TEST_F(ExitSequenceTest, WithoutTillControlNoQuestion) {
    setTills("F", "F");
    form->onExitClicked();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    EXPECT_TRUE(form->exitCompleted());
}

// RENDSZER.KILEPES set by another workstation: the next minute tick shows the dialog,
// which counts down on its own and exits.
TEST_F(ExitSequenceTest, RemoteExitFromTheMinuteTimerEndsTheProgram) {
    remoteExit("T", 5);
    QStringList counted;
    whileModal(
        [this] { form->onMinuteTimer(); },
        [&] {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(widget<QTimer>(kMinuteTimer, form)->isActive());  // no second showing stacks on this one
            counted << widget<QLabel>(kExitDialogCountdown, dialog)->text();
            for (int i = 0; i < 5 && dialog->isVisible(); ++i) {
                clock.advanceSeconds(1);
                dialog->onCountdownTick();
                if (dialog->isVisible()) counted << widget<QLabel>(kExitDialogCountdown, dialog)->text();
            }
        });
    EXPECT_EQ(counted, QStringList({"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_FALSE(widget<QTimer>(kMinuteTimer, form)->isActive());
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "F");
}

TEST_F(ExitSequenceTest, CancelledRemoteExitComesBackAtTheNextTick) {
    remoteExit("T", 30);
    int showings = 0;
    auto cancel = [&] {
        ++showings;
        EXPECT_EQ(widget<QLabel>(kExitDialogCountdown, dialog)->text(), "30");
        clock.advanceSeconds(7);
        dialog->onCountdownTick();
        dialogButton(kExitDialogCancel)->click();
    };
    whileModal([this] { form->onMinuteTimer(); }, cancel);
    EXPECT_TRUE(widget<QTimer>(kMinuteTimer, form)->isActive());
    whileModal([this] { form->onMinuteTimer(); }, cancel);
    EXPECT_EQ(showings, 2);
    EXPECT_FALSE(form->exitCompleted());

    remoteExit("F", 30);
    form->onMinuteTimer();  // nothing is shown any more
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ExitSequenceTest, CloseRequestShowsTheDialogWithoutCountdown) {
    remoteExit("F", 30);
    form->show();
    whileModal([this] { form->close(); },
               [&] {
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_FALSE(widget<QLabel>(kExitDialogCountdown, dialog)->isVisible());
                   EXPECT_FALSE(widget<QTimer>(kExitDialogTimer, dialog)->isActive());
                   dialogButton(kExitDialogCancel)->click();
               });
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->exitCompleted());
    EXPECT_TRUE(db().isAttached());

    whileModal([this] { QTest::keyClick(form, Qt::Key_Escape); }, [&] { dialogButton(kExitDialogExit)->click(); });
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

class RecordingBackup : public BackupQuestion {
public:
    void askBackup() override { ++asked; }
    int asked = 0;
};

// With the workstation's backup switch the exit asks about a backup before it
// disconnects; without the backup window yet, it says so and still ends.
TEST_F(ExitSequenceTest, BackupQuestionWhenTheWorkstationAsks) {
    RecordingBackup backup;
    form->setBackupQuestion(&backup);
    setting("BACKUP", "T");
    form->onExitClicked();
    EXPECT_EQ(backup.asked, 1);
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

// The exit's guard reports the missing link as an error and the program stays.
TEST_F(ExitSequenceTest, AnUnconnectedBackupWindowStopsTheExitWithAnError) {
    setting("BACKUP", "T");
    form->onExitClicked();
    EXPECT_FALSE(ui::Messages::shownTexts().isEmpty());
    EXPECT_FALSE(form->exitCompleted());
}

struct StockCase : NamedCase {
    bool stockOnHand;
    QList<ui::Answer> answers;
    int questions;
    bool zeroed;
};

// The workstation zeroes its warehouse at exit after two Yes answers; any No keeps the
// stock, and the exit goes on in every case.
class StockZeroingTest : public ExitSequenceTest, public ::testing::WithParamInterface<StockCase> {
protected:
    int product(const char* name, const char* accessory) {
        return insert("KAJA", {{"MEGNEV", name},
                               {"KELLEK", accessory},
                               {"AKTIV", "T"},
                               {"KAJACSOPAZON", 1},
                               {"MERTEKEAZON", 1},
                               {"AFAKULCSAZON", 1}});
    }
    int stock(int warehouse, int kaja, int quantity) {
        return insert("RAKTARKESZLET", {{"RAKTARAZON", warehouse},
                                        {"KAJAAZON", kaja},
                                        {"MENNYISEG", QVariant::fromValue(db::Decimal::fromInt(quantity))},
                                        {"AKTIV", "T"}});
    }
    // As another workstation sees them: the exit has closed the test's connection.
    QString quantitiesAsCommitted() {
        auto other = connectAgain();
        QStringList out;
        for (const Row& r :
             testsupport::ProcedureHarness(*other).rows("select MENNYISEG from RAKTARKESZLET order by AZON"))
            out << QString::number(r["MENNYISEG"].value<db::Decimal>().toDouble());
        return out.join(' ');
    }
};

TEST_P(StockZeroingTest, AskedTwiceThenZeroed) {
    const StockCase& c = GetParam();
    insert("RAKTAR", {{"AZON", 2}, {"MEGNEV", "Pult"}, {"AKTIV", "T"}});
    const int cola = product("Kóla", "F");
    const int cup = product("Pohár", "T");
    stock(1, cola, c.stockOnHand ? 12 : 0);
    stock(1, cup, 40);  // accessories keep their stock
    stock(2, cola, 7);  // so does another warehouse
    setting("RAKTARNULLAZAS", "T");
    for (ui::Answer a : c.answers) ui::Messages::queueAnswer(a);
    const QString name = dm->dataset("Raktar").field("MEGNEV").toString();

    form->onExitClicked();

    const QStringList asked{QStringLiteral("Nullázzuk a %1 raktáron lévő mennyiségeit?").arg(name),
                            QStringLiteral("Valóban nullázzuk a %1 raktáron lévő mennyiségeit?").arg(name)};
    EXPECT_EQ(ui::Messages::shownTexts(), asked.mid(0, c.questions));
    EXPECT_TRUE(form->exitCompleted());
    const QString before = QStringLiteral("%1 40 7").arg(c.stockOnHand ? 12 : 0);
    EXPECT_EQ(quantitiesAsCommitted(), c.zeroed ? QStringLiteral("0 40 7") : before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StockZeroingTest,
    ::testing::Values(StockCase{{"YesYesZeroes"}, true, {ui::Answer::Yes, ui::Answer::Yes}, 2, true},
                      StockCase{{"YesNoKeeps"}, true, {ui::Answer::Yes, ui::Answer::No}, 2, false},
                      StockCase{{"NoKeeps"}, true, {ui::Answer::No}, 1, false},
                      StockCase{{"NothingOnHandNoQuestion"}, false, {}, 0, false}),
    CaseName());

}  // namespace

namespace {

// The idle exit comes while the operator switch is open: the dialog goes with the
// program, and the log-out row is the operator's on duty.
TEST_F(ExitSequenceTest, IdleExitClosesAWindowLeftOpen) {
    setting("URESIDO", 5);
    form->show();
    whileModal([this] { logIn->exec(); },
               [this] {
                   idle.minutes = 7;
                   form->onMinuteTimer();
               });
    EXPECT_FALSE(logIn->isVisible());
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "F");
}

}  // namespace
