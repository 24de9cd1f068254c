// The program's windows as the program connects them: the main window's keys and timer
// reach the "Főmenü" tab and the pass sale through their roles, the exit dialog reaches the
// main window's exit, and the test base's verbs refuse what a receptionist could not do.
// Every link a window holds to another window is set in each started program.
#include "core/Kilepes.h"
#include "core/MainWindowServices.h"
#include "frontdesk/mainwindow/BeallitasokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/passes/Berleteladas.h"
#include "query/VaduvProgram.h"
#include "shared/Wired.h"
#include "staff/ZovozaProgram.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <gtest/gtest-spi.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvora;

namespace {

using kelvoratest::kFomenuClearDisplay;
using kelvoratest::kFomenuLowerValue;

class WiredWindowsTest : public frontdesktest::FrontDeskGuiTest {};

TEST_F(WiredWindowsTest, F2OnTheMainWindowOpensThePassSaleThroughTheMainTab) {
    showMainWindow();
    auto* sale = window<TBerleteladas>("Berleteladas");
    ASSERT_NE(sale, nullptr);
    bool saleShown = false;
    whileModal([this] { QTest::keyClick(widget<QLineEdit>("Edit1"), Qt::Key_F2); },
               [&] {
                   saleShown = sale->isVisible();
                   click("BitBtn2", sale);
               });
    EXPECT_TRUE(saleShown);
    EXPECT_FALSE(sale->isVisible());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(WiredWindowsTest, IdleTimeClearsTheMainTabsCustomerDisplay) {
    exec("update IBINI set LCDTOROLIDO = 3 where AZON = 1");
    dm->dataset("Ibini").reopenKeepPosition();
    // As the settings window hands out the row it stored.
    form->session().setSettings(WorkstationSettings::read(db(), 1));
    frontdesktest::TestIdle idle;
    form->setIdleSource(idle);
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    fomenu->AddSoldAmount(db::Decimal::fromInt(1500), true);
    ASSERT_EQ(widget<QLabel>(kFomenuLowerValue, fomenu)->text(), "1500");
    idle.minutes = 1.0;
    form->onMinuteTimer();
    EXPECT_EQ(widget<QLabel>(kFomenuLowerValue, fomenu)->text(), "1500");
    idle.minutes = 2.5;
    form->onMinuteTimer();
    EXPECT_EQ(widget<QLabel>(kFomenuLowerValue, fomenu)->text(), "0");
}

// "Kilépés" of the exit dialog runs the main window's exit.
TEST_F(WiredWindowsTest, TheExitDialogsKilepesEndsTheProgram) {
    exec("update IBINI set BACKUP = 'F' where AZON = 1");
    dm->dataset("Ibini").reopenKeepPosition();
    auto* dialog = window<TKilepes>("Kilepes");
    ASSERT_NE(dialog, nullptr);
    whileModal([&] { dialog->exec(); }, [&] { click("BitBtn2", dialog); });
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_FALSE(dialog->isVisible());
}

// Every window created, as the program's own wiring connects them: a link left out fails
// here, not at the desk.
TEST_F(WiredWindowsTest, EveryLinkOfEveryWindowIsSetInEachProgram) {
    windows->everyWindow();
    EXPECT_EQ(ui::unsetLinks().join(u' ').toStdString(), "");
    auto* fomenu = dynamic_cast<TFomenuTab*>(form->tabContent(TabFomenu));
    ASSERT_NE(fomenu, nullptr);
    EXPECT_EQ(fomenu->buttonsWithoutAction(), QStringList());
    auto* settings = dynamic_cast<TBeallitasokTab*>(form->tabContent(TabBeallitasok));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->buttonsWithoutAction(), QStringList());

    zovoza::ZovozaProgram staff;
    staff.create();
    staff.windows().everyWindow();
    EXPECT_EQ(ui::unsetLinks().join(u' ').toStdString(), "");

    vaduv::VaduvProgram query;
    query.create();
    query.windows().everyWindow();
    EXPECT_EQ(ui::unsetLinks().join(u' ').toStdString(), "");
}

// The check above can fail: a link nobody sets is listed by its name, and using it throws.
TEST_F(WiredWindowsTest, ALinkNeverSetIsListedAndRefusesUse) {
    struct Holder {
        ui::Wired<QWidget> target{"Holder.target"};
    } holder;
    EXPECT_TRUE(ui::unsetLinks().contains(QStringLiteral("Holder.target")));
    EXPECT_THROW(holder.target->show(), std::logic_error);
    QWidget w;
    holder.target = &w;
    EXPECT_FALSE(ui::unsetLinks().contains(QStringLiteral("Holder.target")));
}

TEST_F(WiredWindowsTest, ClickFailsOnAMissingOrDisabledControl) {
    showMainWindow();
    EXPECT_NONFATAL_FAILURE(click("NoSuchButton"), "no control NoSuchButton");
    auto* button = widget<QPushButton>(kFomenuClearDisplay);
    ASSERT_NE(button, nullptr);
    button->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(click(kFomenuClearDisplay), "disabled");
    button->setEnabled(true);
    EXPECT_TRUE(click(kFomenuClearDisplay));
}

}  // namespace
