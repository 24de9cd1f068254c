// The exit dialog against the system row: no countdown while RENDSZER.KILEPES is not
// 'T'; otherwise KILEPESIIDO seconds, counted on a clock the test moves, then the main
// window's exit. The main window here is a stand-in that counts the exits and switches asked of it.
#include "core/Kilepes.h"
#include "core/MainFrame.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiVerbs.h"

#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using frontdesktest::TestClock;

namespace {

// The exit dialog's controls, by their designer names.
constexpr char kExitNotice[] = "Panel1";
constexpr char kExitSwitch[] = "BitBtn1";
constexpr char kExitProgram[] = "BitBtn2";
constexpr char kExitCancel[] = "BitBtn3";

// Takes the place of the main window the dialog reports to. exitCompletes is set by a test in
// advance and decides whether a requested exit goes through or is refused; completed holds the
// outcome for exitCompleted.
class StandInMainWindow : public QDialog, public MainFrame {
public:
    void addInformationLine(const QString&) override {}
    QSerialPort& cardReaderPort() override { return port; }
    int runModal() override { return exec(); }
    bool exitCompleted() const override { return completed; }
    void exitProgram() override {
        ++exits;
        completed = exitCompletes;
    }
    void switchOperator() override { ++switches; }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    bool stopMinuteTimer() override { return false; }
    void startMinuteTimer() override {}

    int exits = 0;
    int switches = 0;
    bool exitCompletes = true;
    bool completed = false;
    QSerialPort port;
};

class ExitDialogTest : public ProcedureTest, public frontdesktest::GuiVerbs {
protected:
    // The data module comes first because the dialog is built on a reference to it. The clock is
    // set before a test shows the dialog, so the countdown is measured on test time from its
    // start.
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        dm = frontdesktest::frontDeskModule(db());
        windows = std::make_unique<ui::WindowRegistry>();
        windows->add("Form1", [] { return new StandInMainWindow; });
        // This factory looks up and dereferences Form1 when it runs, so the main window has to
        // exist by the time createAll reaches the dialog.
        windows->add("Kilepes",
                     [this] { return new TKilepes(*dm, *static_cast<StandInMainWindow*>(windows->find("Form1"))); });
        windows->createAll();
        main = static_cast<StandInMainWindow*>(windows->find("Form1"));
        dialog = windows->get<TKilepes>("Kilepes");
        dialog->setClock(clock);
    }
    // Windows go before the data module, since the dialog still refers to it. The raw pointers
    // main and dialog must not be used after the reset.
    void TearDown() override {
        windows.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // Call it before showing the dialog. An already open dataset is reopened, as it would
    // otherwise keep the old row; a closed one reads the new values when it is opened.
    void remoteExit(const char* flag, const QVariant& seconds) {
        exec("update RENDSZER set KILEPES = :K, KILEPESIIDO = :S", {{"K", flag}, {"S", seconds}});
        db::Dataset& rendszer = dm->dataset("Rendszer");
        if (rendszer.isOpen()) rendszer.reopenKeepPosition();
    }
    // Calls the timer's handler directly, so no test waits for real seconds. The argument is the
    // time that passes before one single tick: tick(10) is a tick ten seconds late, not ten ticks.
    void tick(int seconds = 1) {
        clock.advanceSeconds(seconds);
        dialog->onCountdownTick();
    }
    // isVisibleTo asks whether the label would show inside the dialog, so the answer does not
    // depend on the dialog being on screen. A hidden label gives a marker text that no number can
    // match.
    QString panel() const {
        return widget<QLabel>(kExitNotice, dialog)->isVisibleTo(dialog) ? widget<QLabel>(kExitNotice, dialog)->text()
                                                                        : "(rejtve)";
    }

    TestClock clock;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ui::WindowRegistry> windows;
    StandInMainWindow* main = nullptr;
    QWidget* mainWindow() const override { return dialog; }
    TKilepes* dialog = nullptr;
};

TEST_F(ExitDialogTest, WithoutRemoteExitOnlyTheButtons) {
    // Seconds are set although the flag is off, which shows that the flag alone decides whether a
    // countdown starts.
    remoteExit("F", 30);
    dialog->show();
    EXPECT_EQ(panel(), "(rejtve)");
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
    dialog->findChild<QPushButton*>(kExitCancel)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(main->exits, 0);
}

TEST_F(ExitDialogTest, CountsThirtySecondsDownThenExits) {
    remoteExit("T", 30);
    dialog->show();
    EXPECT_EQ(panel(), "30");
    EXPECT_TRUE(widget<QTimer>("Timer1", dialog)->isActive());
    EXPECT_EQ(widget<QTimer>("Timer1", dialog)->interval(), 1000);
    QStringList shown;
    // Twenty-nine ticks lead from 29 down to 1 without an exit; the thirtieth, after the loop,
    // brings it. A 0 is never expected on the panel.
    for (int i = 1; i < 30; ++i) {
        tick();
        shown << panel();
    }
    EXPECT_EQ(shown.first(), "29");
    EXPECT_EQ(shown.last(), "1");
    EXPECT_EQ(shown.size(), 29);
    EXPECT_EQ(main->exits, 0);
    tick();
    EXPECT_EQ(main->exits, 1);
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
    EXPECT_FALSE(dialog->isVisible());  // the program is ending, the dialog with it
}

TEST_F(ExitDialogTest, ALateTickLosesNoTime) {
    remoteExit("T", 30);
    dialog->show();
    tick(10);
    EXPECT_EQ(panel(), "20");
    // 10 + 25 = 35 seconds have passed, beyond the 30 allowed. The remaining time comes from the
    // clock, not from a count of ticks, so an overshoot still gives exactly one exit.
    tick(25);
    EXPECT_EQ(main->exits, 1);
}

// A QVariant, so that a row can also stand for a null in the database.
struct ShortCase : NamedCase {
    QVariant seconds;
};

// ExitDialogTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShortCountdownTest : public ExitDialogTest, public ::testing::WithParamInterface<ShortCase> {};

// One second, nothing, or a nonsense value: the exit comes at the first tick, a second on.
TEST_P(ShortCountdownTest, ExitsAfterOneSecond) {
    remoteExit("T", GetParam().seconds);
    dialog->show();
    EXPECT_EQ(main->exits, 0);
    tick();
    EXPECT_EQ(main->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortCountdownTest,
                         ::testing::Values(ShortCase{{"One"}, 1}, ShortCase{{"Zero"}, 0}, ShortCase{{"Negative"}, -5},
                                           ShortCase{{"Empty"}, QVariant()}),
                         CaseName());

TEST_F(ExitDialogTest, CancelStopsTheCountdownAndTheNextShowingStartsAfresh) {
    remoteExit("T", 30);
    dialog->show();
    tick(12);
    dialog->findChild<QPushButton*>(kExitCancel)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
    // The minute spent closed must not count: 18 seconds were left at the cancel, yet the next
    // showing begins again at 30.
    clock.advanceSeconds(60);
    dialog->show();
    EXPECT_EQ(panel(), "30");
    tick();
    EXPECT_EQ(panel(), "29");
    EXPECT_EQ(main->exits, 0);
}

TEST_F(ExitDialogTest, EscapeIsCancel) {
    remoteExit("T", 30);
    dialog->show();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
}

TEST_F(ExitDialogTest, OperatorSwitchStopsTheCountdownAndCloses) {
    remoteExit("T", 30);
    dialog->show();
    dialog->findChild<QPushButton*>(kExitSwitch)->click();
    EXPECT_EQ(main->switches, 1);
    EXPECT_EQ(main->exits, 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
}

// The operator under till control may refuse the exit: the dialog stays, without a countdown.
TEST_F(ExitDialogTest, RefusedExitLeavesTheDialogOpen) {
    main->exitCompletes = false;
    remoteExit("T", 3);
    dialog->show();
    tick(3);
    EXPECT_EQ(main->exits, 1);
    EXPECT_TRUE(dialog->isVisible());
    // The stopped timer keeps a refused exit from being asked for again every second; from here on
    // it takes a click, which raises the count to 2 and leaves the button usable.
    EXPECT_FALSE(widget<QTimer>("Timer1", dialog)->isActive());
    dialog->findChild<QPushButton*>(kExitProgram)->click();
    EXPECT_EQ(main->exits, 2);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(kExitProgram)->isEnabled());
}

}  // namespace
