// Leaving the till window: the gate as a table of the workstation's and the operator's
// till control and the main till's flags, then the window's ways out: into the front
// desk with the shared rows put back, the closed main till that ends the program, the
// unopened one that offers to end it, and an exit or an error that keeps the operator
// in the till window.
#include "tests/frontdesk/cashdesk/TillFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

using namespace kelvora;
using namespace tilltest;
using testsupport::Row;

namespace {

struct GateCase : NamedCase {
    QVariant workstation;
    QVariant operatorControl;
    bool dayFound;
    const char* opening;
    const char* closing;
    TillGateOutcome outcome;
};
class TillGateTable : public ::testing::TestWithParam<GateCase> {};

TEST_P(TillGateTable, DecidesTheWayOut) {
    const GateCase& c = GetParam();
    EXPECT_EQ(DecideTillGate(c.workstation, c.operatorControl, c.dayFound,
                             TillFlagsOf(QString::fromLatin1(c.opening), QString::fromLatin1(c.closing))),
              c.outcome);
}

const QVariant T = QStringLiteral("T");
const QVariant F = QStringLiteral("F");
const QVariant Empty = QString();
const QVariant Null;
using enum TillGateOutcome;

INSTANTIATE_TEST_SUITE_P(
    Rows, TillGateTable,
    ::testing::Values(GateCase{{"WorkstationFreeEntersWhateverTheTill"}, F, T, true, "T", "T", Enter},
                      GateCase{{"OperatorFreeEntersWhateverTheTill"}, T, F, true, "T", "F", Enter},
                      GateCase{{"BothFreeWithoutADay"}, F, F, false, "", "", Enter},
                      GateCase{{"OpenedNotClosedEnters"}, T, T, true, "F", "F", Enter},
                      GateCase{{"OpeningPendingIsNotOpened"}, T, T, true, "T", "F", MainTillNotOpened},
                      GateCase{{"ClosedEndsTheProgram"}, T, T, true, "F", "T", MainTillClosed},
                      GateCase{{"ClosedWithOpeningTakenBack"}, T, T, true, "T", "T", MainTillClosed},
                      GateCase{{"EmptyWorkstationFlagDoesNotLetIn"}, Empty, T, true, "F", "F", MainTillNotOpened},
                      GateCase{{"EmptyWorkstationFlagClosedTill"}, Empty, T, true, "F", "T", MainTillClosed},
                      GateCase{{"EmptyWorkstationFlagFreeOperator"}, Empty, F, true, "T", "F", Enter},
                      GateCase{{"NullOperatorFlagCountsAsControlled"}, T, Null, true, "T", "F", MainTillNotOpened},
                      GateCase{{"NoTillDayIsNotOpened"}, T, T, false, "", "", MainTillNotOpened}),
    CaseName());

const QString kClosedMessage = QStringLiteral("Mivel a főkassza zárva van, ezért nem léphetsz be a főprogramba !");
const QString kOpenFirst = QStringLiteral("Csak kassza nyitás után léphetsz be a főprogramba !");
const QString kEndQuestion = QStringLiteral("Kilépsz a programból ?");

// A workstation and an operator under till control; the main till's flags per test.
class TillLeaveTest : public TillWindowTest {
protected:
    Row workstationColumns() const override {
        Row r = TillWindowTest::workstationColumns();
        r.insert("KASSZAELLENOR", "T");
        r.insert("KASSZAUZENET", "F");
        return r;
    }
    Row operatorColumns() const override { return {{"KASSZAELLENOR", "T"}}; }
    void setMainTill(const char* opening, const char* closing) {
        exec("update ASTAT set KASSZANYITVA = :O, KASSZAZARVA = :C where AZON = :A",
             {{"O", opening}, {"C", closing}, {"A", dayRow}});
        session.rereadTillDay(dm->connection());
        window->FormShow();
        window->show();
    }
    void leave() { click(kTillExit); }
};

TEST_F(TillLeaveTest, OpenedMainTillEntersTheFrontDeskWithTheSharedRowsBack) {
    setMainTill("F", "F");
    exec("update ASTAT set KASSZAVNYITVA = 'T' where AZON = :A", {{"A", dayRow}});  // never counted
    const int other = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Péter"}});
    const int otherDay = insert("ASTAT", {{"ALKAZON", other}, {"BELEPDATUM", kToday.addDays(-1)}});
    // Another operator viewed in the window's picker, another day on the window's list.
    window->FormShow();
    auto* picker = widget<QComboBox>(kTillOperators);
    picker->setCurrentIndex(picker->findText("Nagy Péter"));
    emit picker->activated(picker->currentIndex());
    ASSERT_EQ(window->viewedOperatorName(), "Nagy Péter");
    window->tillDays().locate("AZON", otherDay);
    EXPECT_NE(window->windowTitle(), "Kassza");
    leave();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_FALSE(window->ExitRequested());
    EXPECT_EQ(exit.runs, 0);
    EXPECT_EQ(window->windowTitle(), "Kassza");
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), eva);
    EXPECT_EQ(dm->dataset("Astat").field("AZON").toInt(), dayRow);
    EXPECT_EQ(dm->dataset("Fizmod").sql(), "select * from FIZMOD where Aktiv='T'");
    EXPECT_FALSE(window->report().isOpen());
}

struct LeaveCase : NamedCase {
    const char* opening;
    const char* closing;
    std::optional<ui::Answer> answer;  // to "Kilépsz a programból ?"
    QStringList messages;
    bool programEnds;
};

class TillLeavePaths : public TillLeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TillLeavePaths, EndTheProgramOrKeepTheWindow) {
    const LeaveCase& k = GetParam();
    setMainTill(k.opening, k.closing);
    if (k.answer) ui::Messages::queueAnswer(*k.answer);
    leave();
    EXPECT_EQ(ui::Messages::shownTexts(), k.messages);
    EXPECT_EQ(window->ExitRequested(), k.programEnds);
    EXPECT_EQ(exit.runs, k.programEnds ? 1 : 0);
    EXPECT_EQ(window->isVisible(), !k.programEnds);
    // Whichever way, the caption is back to the window's own.
    EXPECT_EQ(window->windowTitle(), "Kassza");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TillLeavePaths,
    ::testing::Values(
        LeaveCase{{"ClosedMainTillEndsTheProgram"}, "F", "T", std::nullopt, {kClosedMessage}, true},
        LeaveCase{{"UnopenedMainTillYesEnds"}, "T", "F", ui::Answer::Yes, {kOpenFirst, kEndQuestion}, true},
        LeaveCase{{"UnopenedMainTillNoStays"}, "T", "F", ui::Answer::No, {kOpenFirst, kEndQuestion}, false}),
    CaseName());

// Kept in the window, the operator sees what "Eltérés" shows: the machine revenue of the day's cash
// lines and the discrepancy against them.
TEST_F(TillLeaveTest, KeptInTheWindowTheDiscrepancyOfTheCashLinesShows) {
    setMainTill("T", "F");
    sellCashPass(10000, QTime(9, 0));
    ui::Messages::queueAnswer(ui::Answer::No);
    leave();
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{kOpenFirst, kEndQuestion}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(widget<QLineEdit>(kTillAmount)->text(), "10000");
    // Nothing counted at closing against the opening 20 000, and 10 000 taken in cash.
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "-30000");
    EXPECT_TRUE(window->report().isOpen());
}

// Into the front desk: the warning to empty the till still comes; no discrepancy is left for the
// next showing without the report it was worked out on.
TEST_F(TillWindowTest, EnteringTheFrontDeskWarnsToEmptyTheTillAndLeavesNoDiscrepancy) {
    sellCashPass(10000, QTime(9, 0));
    widget<QRadioButton>(kTillMainClosing)->click();
    type(13, TillCount::MainClosing, "5");  // 50 000 against the opening 20 000
    type(11, TillCount::MainClosing, "1");  // 2 000 more: takings 32 000 over the 30 000 threshold
    click(kTillDifference);
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "22000");
    window->show();
    ui::Messages::clearShown();
    click(kTillExit);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A kasszában 32000 Ft. van és ez több mint 30000 Ft., ezét üríteni kell a kasszát!"});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    window->FormShow();
    EXPECT_TRUE(widget<QLineEdit>("mainDiscrepancy")->text().isEmpty());
    EXPECT_EQ(widget<QLineEdit>("mainTakings")->text(), "32000");
}

TEST_F(TillLeaveTest, EscapeLeavesThroughTheGateToo) {
    setMainTill("T", "F");
    ui::Messages::queueAnswer(ui::Answer::No);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{kOpenFirst, kEndQuestion}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TillLeaveTest, AnExitThatDoesNotCompleteKeepsTheOperatorHere) {
    setMainTill("F", "T");
    exit.outcome = RecordingExit::StopsShort;
    leave();
    EXPECT_EQ(exit.runs, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TillLeaveTest, AnErrorWhileLeavingKeepsTheWindowOpenWithTheRowsBack) {
    setMainTill("F", "T");
    exit.outcome = RecordingExit::Fails;
    leave();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(ui::Messages::shown().size(), 2);
    EXPECT_EQ(ui::Messages::shown().at(1).kind, ui::ShownMessage::Error);
    EXPECT_TRUE(dm->dataset("Astat").isOpen());
    EXPECT_EQ(dm->dataset("Astat").field("AZON").toInt(), dayRow);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), eva);
}

TEST_F(TillLeaveTest, WithoutATillDayTheOperatorIsNotLetIn) {
    exec("delete from ASTAT where AZON = :A", {{"A", dayRow}});
    session.rereadTillDay(dm->connection());
    window->FormShow();
    window->show();
    ui::Messages::queueAnswer(ui::Answer::No);
    leave();
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{kOpenFirst, kEndQuestion}));
    EXPECT_TRUE(window->isVisible());
}

// The workstation is not under till control: the front desk whatever the till.
TEST_F(TillWindowTest, FreeWorkstationEntersWithTheTillNeverOpened) {
    exec("update ALK set KASSZAELLENOR = 'T' where AZON = :A", {{"A", eva}});
    exec("update IBINI set KASSZAELLENOR = 'F' where AZON = 1");
    exec("update ASTAT set KASSZANYITVA = 'T' where AZON = :A", {{"A", dayRow}});
    dm->dataset("Alk").reopenKeepPosition();
    session.setSettings(kelvora::WorkstationSettings::read(dm->connection(), 1));
    session.rereadTillDay(dm->connection());
    window->FormShow();
    window->show();
    click(kTillExit);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(TillWindowTest, ShowingTwiceNamesTheUnitOnce) {
    const QString once = window->windowTitle();
    EXPECT_TRUE(once.startsWith("Kassza / ")) << once.toStdString();
    window->FormShow();
    EXPECT_EQ(window->windowTitle(), once);
}

TEST_F(TillWindowTest, AllOperatorsKeepsTheOperatorPickerOff) {
    exec("update IBINI set KASSZAMIND = 'T' where AZON = 1");
    session.setSettings(kelvora::WorkstationSettings::read(dm->connection(), 1));
    window->FormShow();
    EXPECT_FALSE(widget<QWidget>(kTillOperators)->isEnabled());
}

TEST_F(TillWindowTest, APastFirstDateLoadsThatDayAndTheSecondDateFollows) {
    const int yesterday = insert("ASTAT", {{"ALKAZON", eva},
                                           {"BELEPDATUM", kToday.addDays(-1)},
                                           {"EGYSEGAZON", 1},
                                           {"VALUTAAZON", 1},
                                           {"KASSZANYITVA", "F"},
                                           {"KASSZAZARVA", "T"},
                                           {"KASSZAVNYITVA", "F"},
                                           {"KASSZAVZARVA", "F"},
                                           {"KASSZARHIANY", -300}});
    window->FormShow();  // reads the days again
    auto* first = widget<QDateEdit>(kTillFirstDate);
    auto* second = widget<QDateEdit>(kTillLastDate);
    EXPECT_EQ(first->maximumDate(), kToday);
    first->setDate(kToday.addDays(-1));
    EXPECT_EQ(second->date(), kToday.addDays(-1));
    EXPECT_EQ(window->tillDays().field("AZON").toInt(), yesterday);
    EXPECT_FALSE(widget<QPushButton>(kTillDifference)->isEnabled());
    widget<QRadioButton>(kTillMainClosing)->click();
    EXPECT_EQ(widget<QLineEdit>("mainStoredDiscrepancy")->text(), "-300");
    // The second date alone reloads nothing.
    window->tillDays().locate("AZON", dayRow);
    second->setDate(kToday);
    EXPECT_EQ(window->tillDays().field("AZON").toInt(), dayRow);
}

}  // namespace
