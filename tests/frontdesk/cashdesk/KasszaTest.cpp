// The till window: counts typed by the operator are stored with their totals and amounts,
// inactive slots stay closed, Enter runs down the slots and wraps, a missing day hides the
// tills, and "Eltérés" shows the machine revenue, discrepancy and warning of the chosen
// till while the operator's filters come back unchanged; the report grid's colours and
// keys; the side buttons reach their roles.
#include "tests/frontdesk/cashdesk/TillFixture.h"

#include "shared/DBGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using namespace tilltest;
using testsupport::Row;

namespace {

TEST_F(TillWindowTest, TypedCountsAreStoredWithTheirTotalsAndAmounts) {
    widget<QRadioButton>(kTillMainClosing)->click();
    type(14, TillCount::MainClosing, "3");
    type(9, TillCount::MainClosing, "1");
    EXPECT_EQ(plain(day()["KASSZAZARO"]), "60500");
    EXPECT_EQ(day()["KASSZAHUSZEZER"].toInt(), 3);
    EXPECT_EQ(window->amountLabel(14, TillCount::MainClosing)->text(), "60000");
    EXPECT_EQ(window->amountLabel(9, TillCount::MainClosing)->text(), "500");
    EXPECT_EQ(widget<QLineEdit>(kTillMainCloseTotal)->text(), "60500");
    // The opening total was stored again from the counts at the load.
    EXPECT_EQ(plain(day()["KASSZANYITO"]), "20000");
    window->LoadTillDay();
    EXPECT_EQ(widget<QLineEdit>("mainTakings")->text(), "40500");
}

TEST_F(TillWindowTest, InactiveSlotsStayClosedAndGrey) {
    // The seeded forint has its 1 and 2 Ft coins switched off.
    for (TillCount c :
         {TillCount::MainOpening, TillCount::MainClosing, TillCount::ChangeOpening, TillCount::ChangeClosing}) {
        EXPECT_FALSE(window->countField(1, c)->isEnabled());
        EXPECT_TRUE(window->countField(3, c)->isEnabled());
    }
    EXPECT_EQ(widget<QLabel>("mainSlot1")->text(), "1 Ft");
    EXPECT_TRUE(widget<QLabel>("mainSlot1")->styleSheet().contains("silver"));
    EXPECT_EQ(widget<QLabel>("changeSlot15")->text(), window->denominations().slot(15).name);
}

TEST_F(TillWindowTest, EnterRunsDownTheSlotsAndWrapsToFifteen) {
    exec("update VALUTABJ set AKTIV = 'T' where VALUTAAZON = 1");
    window->FormShow();
    widget<QRadioButton>(kTillMainClosing)->click();
    window->show();
    QApplication::setActiveWindow(window.get());
    QLineEdit* one = window->countField(1, TillCount::MainClosing);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->countField(15, TillCount::MainClosing));
    QTest::keyClick(window->countField(15, TillCount::MainClosing), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->countField(14, TillCount::MainClosing));
}

// At the desk's 1366x768 screen, with room for the panel, the window opens whole with either
// till and either column: every count field, its amount and every button inside the window, none
// squeezed below its height.
TEST_F(TillWindowTest, FitsTheDeskScreenWithEveryCountInSight) {
    exec("update VALUTABJ set AKTIV = 'T' where VALUTAAZON = 1");
    window->FormShow();
    window->show();
    const struct {
        const char* till;
        const char* column;
        TillCount count;
    } views[] = {{kTillMainChoice, kTillMainOpening, TillCount::MainOpening},
                 {kTillMainChoice, kTillMainClosing, TillCount::MainClosing},
                 {kTillChangeChoice, kTillChangeOpening, TillCount::ChangeOpening},
                 {kTillChangeChoice, kTillChangeClosing, TillCount::ChangeClosing}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.column);
        widget<QRadioButton>(view.till)->click();
        widget<QRadioButton>(view.column)->click();
        QCoreApplication::processEvents();
        EXPECT_LE(window->frameGeometry().width(), 1366);
        EXPECT_LE(window->frameGeometry().height(), 740);
        QList<QWidget*> shown;
        for (int slot = 1; slot <= 15; ++slot)
            shown << window->countField(slot, view.count) << window->amountLabel(slot, view.count);
        for (QPushButton* b : window->findChildren<QPushButton*>()) shown << b;
        for (QWidget* w : shown) {
            if (w->isHidden()) continue;
            ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
            const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        }
    }
}

TEST_F(TillWindowTest, WithoutADayTheTillsAreHidden) {
    widget<QDateEdit>(kTillFirstDate)->setDate(kToday.addDays(-5));
    EXPECT_TRUE(widget<QGroupBox>(kTillMainBox)->isHidden());
    EXPECT_TRUE(widget<QGroupBox>(kTillChangeBox)->isHidden());
    EXPECT_FALSE(widget<QPushButton>(kTillDifference)->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(kTillOpen)->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(kTillClose)->isEnabled());
    EXPECT_EQ(widget<QLineEdit>("mainTakings")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>("changeTakings")->text(), "0");
}

TEST_F(TillWindowTest, DiscrepancyOfTheMainTillAndItsWarning) {
    sellCashPass(10000, QTime(9, 0));
    const Row before = row("select * from IBINI where AZON = 1");
    widget<QRadioButton>(kTillMainClosing)->click();
    // Closing 6 × 5 000 + 2 × 10 000 = 50 000 against the opening 20 000: 30 000 taken in.
    type(12, TillCount::MainClosing, "6");
    type(13, TillCount::MainClosing, "2");
    click(kTillDifference);
    EXPECT_EQ(widget<QLineEdit>(kTillAmount)->text(), "10000");
    EXPECT_EQ(widget<QLineEdit>("mainTakings")->text(), "30000");
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "20000");
    EXPECT_EQ(widget<QLabel>(kTillCurrency)->text(), "HUF");
    // Exactly at the threshold: no warning.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(row("select * from IBINI where AZON = 1"), before);
    type(11, TillCount::MainClosing, "1");  // 2 000 more: takings 32 000 over the 30 000 threshold
    click(kTillDifference);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A kasszában 32000 Ft. van és ez több mint 30000 Ft., ezét üríteni kell a kasszát!"});
    EXPECT_TRUE(widget<QCheckBox>(kTillPassesFlag)->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(kTillFoodFlag)->isChecked());
}

TEST_F(TillWindowTest, SideButtonsReachTheirWindows) {
    click(kTillDeposit);
    click(kTillWithdrawal);
    click(kTillProducts);
    // The till window's period goes with "Termék".
    EXPECT_EQ(calls, (QStringList{"cash +", "cash -", "products 2026-03-10 2026-03-10"}));
    EXPECT_TRUE(widget<QPushButton>(kTillDeposit)->isEnabled());
}

TEST_F(TillWindowTest, PreviousClosingOfTheUnit) {
    EXPECT_EQ(widget<QLineEdit>("mainPrevious")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>("changePrevious")->text(), "0");
}

// The report grid: a line of every kind the window colours, with remarks that stand out.
TEST_F(TillWindowTest, ReportGridRefusesNewRowsFromTheKeyboard) {
    sellCashPass(10000, QTime(9, 0));
    click(kTillDifference);
    auto* grid = widget<ui::TAutosizeDBGrid>(kTillReport);
    const int rows = window->report().recordCount();
    ASSERT_GT(rows, 0);
    window->show();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    window->report().last();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(window->report().recordCount(), rows);
    EXPECT_EQ(window->report().state(), db::Dataset::State::Browse);
    // The desk's widths at least, and every title ("FOGYÁS") whole.
    EXPECT_GE(grid->columnWidth(0), 325);
    EXPECT_GE(grid->columnWidth(1), 50);
    EXPECT_GE(grid->columnWidth(2), 60);
    for (int c = 0; c < 3; ++c) EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
}

struct ColourCase : NamedCase {
    QVariant kind;
    int column;
    bool selected;
    QColor colour;
};
class TillReportColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TillReportColours, FollowTheLineKind) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(TillReportTextColour(c.kind, c.column, c.selected), c.colour);
}

const QColor kBlue(0, 0, 255);
INSTANTIATE_TEST_SUITE_P(
    Rows, TillReportColours,
    ::testing::Values(ColourCase{{"NullKindIsRedInEveryColumn"}, QVariant(), 0, false, QColor(255, 0, 0)},
                      ColourCase{{"NullKindQuantityIsRed"}, QVariant(), 1, false, QColor(255, 0, 0)},
                      ColourCase{{"KindOneIsBlue"}, 1, 0, false, kBlue},
                      ColourCase{{"KindOneQuantityIsBlack"}, 1, 1, false, QColor(0, 0, 0)},
                      ColourCase{{"KindThreeQuantityIsBlack"}, 3, 1, false, QColor(0, 0, 0)},
                      ColourCase{{"KindThreeAmountIsBlue"}, 3, 2, false, kBlue},
                      ColourCase{{"KindTwoIsTheCaptionGradient"}, 2, 0, false, QColor(185, 209, 234)},
                      ColourCase{{"KindFourIsTeal"}, 4, 0, false, QColor(0, 128, 128)},
                      ColourCase{{"KindFiveIsPurple"}, 5, 0, false, QColor(128, 0, 128)},
                      ColourCase{{"KindNineIsPurple"}, 9, 3, false, QColor(128, 0, 128)},
                      ColourCase{{"KindSixIsOlive"}, 6, 0, false, QColor(128, 128, 0)},
                      ColourCase{{"KindTenIsAqua"}, 10, 0, false, QColor(0, 255, 255)},
                      ColourCase{{"HeadingKindZeroIsBlue"}, 0, 0, false, kBlue},
                      ColourCase{{"SelectedIsFuchsiaOverAll"}, QVariant(), 1, true, QColor(255, 0, 255)}),
    CaseName());

// The report's switches are the workstation's settings: a tick is stored at once and the session
// holds it, and a setting the session took from elsewhere shows in the box.
TEST_F(TillWindowTest, ReportSwitchesAreTheSessionsWorkstationSettings) {
    auto* food = widget<QCheckBox>(kTillFoodFlag);
    ASSERT_FALSE(food->isChecked());
    food->click();
    EXPECT_TRUE(food->isChecked());
    EXPECT_EQ(committedValue("select KASSZAKAJA from IBINI where AZON = 1").toString(), "T");
    EXPECT_TRUE(session.settings().flag("KASSZAKAJA"));
    session.setSettings(session.settings().with("KASSZABERLET", "F"));
    EXPECT_FALSE(widget<QCheckBox>(kTillPassesFlag)->isChecked());
    auto* modes = widget<QComboBox>(kTillPaymentModes);
    const int cash = modes->findData(1);
    ASSERT_GE(cash, 0);
    modes->setCurrentIndex(cash);
    emit modes->activated(cash);
    EXPECT_EQ(committedValue("select KASSZAFIZMOD from IBINI where AZON = 1").toInt(), 1);
    EXPECT_EQ(session.settings().value("KASSZAFIZMOD").toInt(), 1);
}

TEST(TillReportBackground, YellowBehindTheRemarksThatStandOut) {
    for (const char* text :
         {"Akciós!", "Hiány!", "Többlet!", "Bérlethez jár!", "Átutalás", "Nem lesz fizetve", "Bizományos", "Kuponos!"})
        EXPECT_EQ(TillReportBackground(QString::fromUtf8(text)), QColor(255, 255, 0)) << text;
    EXPECT_FALSE(TillReportBackground("Készpénz").has_value());
    EXPECT_FALSE(TillReportBackground("Hiány").has_value());
}

}  // namespace
