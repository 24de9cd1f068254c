// The forced-exit countdown of the staff and query programs on a real system row: the
// minute check opens it while KILEPES is 'T', each tick takes a second off, and the
// program's exit runs exactly when the count runs out; "Mégse" writes nothing.
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "shared/ExitCountdownDialog.h"
#include "shared/Messages.h"
#include "tests/support/GuiTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using ui::ExitCountdownDialog;

namespace {

// The countdown's controls, by their designer names.
constexpr char kCountdownSeconds[] = "Panel1";
constexpr char kCountdownCancel[] = "BitBtn1";

// Each test runs against a freshly built data module and dialog, and the exit that would end a
// real program only adds one to a counter. A test stores the flag and the seconds with setFlag,
// then lets minuteCheck open the countdown and run the test's body inside it.
class ForcedExitTest : public testsupport::GuiTest {
protected:
    // The order matters: the data module is built on the database that the base class sets up, and
    // the dialog is handed a dataset that the data module looks up.
    void SetUp() override {
        GuiTest::SetUp();
        dm = std::make_unique<db::DataModule>(db(), QStringLiteral("Zovoza"), db::Catalogue::load());
        dialog = std::make_unique<ExitCountdownDialog>(rendszer(), [this] { ++exits; });
        testedWindow = dialog.get();
    }
    // The reverse of SetUp: the dialog was given a dataset of dm, so it goes before dm, and dm
    // goes before the base class clears its own state.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        GuiTest::TearDown();
    }
    db::Dataset& rendszer() { return dm->dataset(QStringLiteral("Rendszer")); }
    // There is no where clause, so every row of RENDSZER changes. The seconds are a QVariant so
    // that a test can also store NULL.
    void setFlag(const char* flag, const QVariant& seconds) {
        exec("update RENDSZER set KILEPES = :K, KILEPESIIDO = :S", {{"K", flag}, {"S", seconds}});
    }
    // The minute check, with `whileShown` run once the countdown is up; the real
    // one-second timer is stopped there, so the test's ticks are the only ones.
    bool minuteCheck(const std::function<void()>& whileShown) {
        // This has to be queued before CheckForcedExit is called, because that call returns only
        // after the dialog has closed. The zero-delay timer fires inside the dialog's own event
        // loop, when the countdown is already up.
        QTimer::singleShot(0, dialog.get(), [this, whileShown] {
            countdownTimer()->stop();
            whileShown();
            // Closes a countdown that the body left open, as CheckForcedExit would otherwise never
            // return. It is skipped when the count ran out or the body has already cancelled.
            if (dialog->isVisible()) click(kCountdownCancel, dialog.get());
        });
        return ui::CheckForcedExit(rendszer(), *dialog);
    }
    QLabel* countLabel() const { return widget<QLabel>(kCountdownSeconds, dialog.get()); }
    QTimer* countdownTimer() const { return widget<QTimer>(QStringLiteral("Timer1"), dialog.get()); }
    QString panel() const { return countLabel()->text(); }

    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ExitCountdownDialog> dialog;
    // A counter instead of a flag, so that an exit that runs twice is noticed too.
    int exits = 0;
};

TEST_F(ForcedExitTest, TenSecondsExitExactlyAtTheTenthTick) {
    setFlag("T", 10);
    bool shown = false;
    QStringList panels;
    ASSERT_TRUE(minuteCheck([&] {
        shown = dialog->isVisible();
        panels << panel();
        // Nine ticks take the panel from 10 to 1. With the text read before the loop that makes
        // ten entries, and the exit has not run yet.
        for (int tick = 1; tick < 10; ++tick) {
            dialog->countOneSecond();
            panels << panel();
        }
        EXPECT_EQ(exits, 0);
        dialog->countOneSecond();
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(countdownTimer()->isActive());
    }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(panels, QStringList({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(dialog->isVisible());
    // Checked again after the dialog has closed, so that closing it does not run the exit a second
    // time.
    EXPECT_EQ(exits, 1);
}

struct ShortCountCase : NamedCase {
    QVariant seconds;
    // The panel's text before the first tick, not after it.
    const char* shown;
};

class ShortCountTest : public ForcedExitTest, public ::testing::WithParamInterface<ShortCountCase> {};

// A count that starts at or below zero must still end at the next tick: -4 is shown as it is, and
// one tick later the exit has run. A test for exactly zero after the subtraction would miss it.
TEST_P(ShortCountTest, FirstTickEndsTheProgram) {
    setFlag("T", GetParam().seconds);
    ASSERT_TRUE(minuteCheck([&] {
        EXPECT_EQ(panel(), GetParam().shown);
        EXPECT_TRUE(countLabel()->isVisible());
        dialog->countOneSecond();
        EXPECT_EQ(exits, 1);
    }));
    EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortCountTest,
                         ::testing::Values(ShortCountCase{{"OneSecond"}, 1, "1"}, ShortCountCase{{"Zero"}, 0, "0"},
                                           ShortCountCase{{"Negative"}, -4, "-4"},
                                           ShortCountCase{{"NotSet"}, QVariant(), "0"}),
                         CaseName());

TEST_F(ForcedExitTest, AnotherMinuteWhileCountingOpensNoSecondDialogAndKeepsTheCount) {
    setFlag("T", 90);
    // Stays -1 if the body never ran, so that case differs from a check that returned false (0) or
    // true (1).
    int nestedResult = -1;
    ASSERT_TRUE(minuteCheck([&] {
        for (int tick = 0; tick < 60; ++tick) dialog->countOneSecond();
        // The flag was cleared meanwhile: the running count is still left alone.
        setFlag("F", 90);
        // This second check runs inside the event loop of the first. It has to return at once with
        // true; a second modal dialog would hold the test here.
        nestedResult = ui::CheckForcedExit(rendszer(), *dialog) ? 1 : 0;
        // 90 seconds less 60 ticks leaves 30; the repeated check neither restarts the count nor
        // closes the dialog.
        EXPECT_EQ(dialog->remainingSeconds(), 30);
        EXPECT_EQ(panel(), "30");
        EXPECT_TRUE(dialog->isVisible());
    }));
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(exits, 0);
}

TEST_F(ForcedExitTest, CancelWritesNothingAndTheNextMinuteStartsAFreshCount) {
    setFlag("T", 30);
    ASSERT_TRUE(minuteCheck([&] {
        for (int tick = 0; tick < 12; ++tick) dialog->countOneSecond();
        EXPECT_EQ(panel(), "18");
        click(kCountdownCancel, dialog.get());
    }));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(value("select KILEPES from RENDSZER").toString(), "T");
    EXPECT_EQ(value("select KILEPESIIDO from RENDSZER").toInt(), 30);

    QString again;
    ASSERT_TRUE(minuteCheck([&] { again = panel(); }));
    // The new count starts from the stored 30, not from the 18 at which the last one was
    // cancelled.
    EXPECT_EQ(again, "30");
    EXPECT_EQ(exits, 0);
}

TEST_F(ForcedExitTest, WithoutTheFlagTheMinuteCheckShowsNothing) {
    setFlag("F", 5);
    bool opened = false;
    // Queued by hand, as minuteCheck expects a countdown to appear. Should one open after all, the
    // click closes it, so the test fails instead of hanging.
    QTimer::singleShot(0, dialog.get(), [&] {
        opened = dialog->isVisible();
        if (opened) click(kCountdownCancel, dialog.get());
    });
    EXPECT_FALSE(ui::CheckForcedExit(rendszer(), *dialog));
    // No dialog loop has run, so the queued probe is still waiting. Without this call it would not
    // have run, and the check below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // Shown some other way, it offers only "Mégse".
    dialog->show();
    EXPECT_FALSE(countLabel()->isVisible());
    EXPECT_FALSE(countdownTimer()->isActive());
    click(kCountdownCancel, dialog.get());
    EXPECT_EQ(exits, 0);
}

TEST_F(ForcedExitTest, TheMinuteCheckReadsTheFlagAnew) {
    setFlag("F", 5);
    // Opened while the flag is 'F', so the dataset already holds the old row when the other
    // connection changes it.
    rendszer().open();
    EXPECT_FALSE(ui::CheckForcedExit(rendszer(), *dialog));
    // Set by the front desk of another workstation.
    auto other = connectAgain();
    testsupport::ProcedureHarness(*other).exec("update RENDSZER set KILEPES = 'T', KILEPESIIDO = 3");
    // Other connections see the change only after the commit.
    other->commit();
    int shownWith = -1;
    ASSERT_TRUE(minuteCheck([&] { shownWith = dialog->remainingSeconds(); }));
    EXPECT_EQ(shownWith, 3);
}

}  // namespace
