// The till window: counts typed by the operator are stored with their totals and amounts,
// inactive slots stay closed, Enter runs down the slots and wraps, a missing day hides the
// tills, and "Eltérés" shows the machine revenue, discrepancy and warning of the chosen
// till while the operator's filters come back unchanged; the side buttons reach their roles.
#include "frontdesk/cashdesk/KasszaUnit.h"

#include "database/Decimal.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using testsupport::Row;

namespace {

const QDate kToday(2026, 3, 10);

struct RecordingSide : TillSideWindows {
    QStringList* calls;
    explicit RecordingSide(QStringList* c) : calls(c) {}
    void openMainTillCash(const QString& sign) override { *calls << QStringLiteral("cash ") + sign; }
    void openTillProducts() override { *calls << QStringLiteral("products"); }
};

class TillWindowTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        frontdesktest::addWorkstation(harness(), 1,
                                      {{"VALUTAAZON", 1},
                                       {"KASSZAUZENET", "T"},
                                       {"KASSZAUZENETOSSZEG", 30000},
                                       {"KASSZABERLET", "T"},
                                       {"KASSZAKAJA", "F"},
                                       {"KASSZAFIZMOD", 14}});
        eva = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        dayRow = insert("ASTAT", {{"ALKAZON", eva},
                                  {"BELEPDATUM", kToday},
                                  {"EGYSEGAZON", 1},
                                  {"VALUTAAZON", 1},
                                  {"KASSZANYITVA", "F"},
                                  {"KASSZAVNYITVA", "F"},
                                  {"KASSZAZARVA", "F"},
                                  {"KASSZAVZARVA", "F"},
                                  {"KASSZAREZER", 20}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", eva);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Egyseg").locate("AZON", 1);
        window = std::make_unique<TKassza>(*dm, std::make_unique<RecordingSide>(&calls), nullptr, &clock);
        window->prepare();
    }
    void TearDown() override {
        window.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    template <class T>
    T* c(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Row day() { return row("select * from ASTAT where AZON = :A", {{"A", dayRow}}); }
    QString plain(const QVariant& v) {
        return v.isNull() ? QStringLiteral("null") : PlainAmount(v.value<db::Decimal>());
    }
    void type(int slot, TillCount count, const QString& text) {
        QLineEdit* f = window->countField(slot, count);
        f->selectAll();
        QTest::keyClicks(f, text);
    }

    frontdesktest::TestClock clock{QDateTime(kToday, QTime(18, 0))};
    int eva = 0;
    int dayRow = 0;
    QStringList calls;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TKassza> window;
};

TEST_F(TillWindowTest, TypedCountsAreStoredWithTheirTotalsAndAmounts) {
    c<QRadioButton>("mainZaro")->setChecked(true);
    type(14, TillCount::MainClosing, "3");
    type(9, TillCount::MainClosing, "1");
    EXPECT_EQ(plain(day()["KASSZAZARO"]), "60500");
    EXPECT_EQ(day()["KASSZAHUSZEZER"].toInt(), 3);
    EXPECT_EQ(window->amountLabel(14, TillCount::MainClosing)->text(), "60000");
    EXPECT_EQ(window->amountLabel(9, TillCount::MainClosing)->text(), "500");
    EXPECT_EQ(c<QLineEdit>("mainCloseTotal")->text(), "60500");
    // The opening total was stored again from the counts at the load.
    EXPECT_EQ(plain(day()["KASSZANYITO"]), "20000");
    window->LoadTillDay();
    EXPECT_EQ(c<QLineEdit>("mainTakings")->text(), "40500");
}

TEST_F(TillWindowTest, InactiveSlotsStayClosedAndGrey) {
    // The seeded forint has its 1 and 2 Ft coins switched off.
    for (TillCount c :
         {TillCount::MainOpening, TillCount::MainClosing, TillCount::ChangeOpening, TillCount::ChangeClosing}) {
        EXPECT_FALSE(window->countField(1, c)->isEnabled());
        EXPECT_TRUE(window->countField(3, c)->isEnabled());
    }
    EXPECT_EQ(c<QLabel>("mainSlot1")->text(), "1 Ft");
    EXPECT_TRUE(c<QLabel>("mainSlot1")->styleSheet().contains("silver"));
    EXPECT_EQ(c<QLabel>("changeSlot15")->text(), window->denominations().slot(15).name);
}

TEST_F(TillWindowTest, EnterRunsDownTheSlotsAndWrapsToFifteen) {
    exec("update VALUTABJ set AKTIV = 'T' where VALUTAAZON = 1");
    window->prepare();
    c<QRadioButton>("mainZaro")->setChecked(true);
    window->show();
    QApplication::setActiveWindow(window.get());
    QLineEdit* one = window->countField(1, TillCount::MainClosing);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->countField(15, TillCount::MainClosing));
    QTest::keyClick(window->countField(15, TillCount::MainClosing), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->countField(14, TillCount::MainClosing));
}

TEST_F(TillWindowTest, WithoutADayTheTillsAreHidden) {
    c<QDateEdit>("DateTimePicker1")->setDate(kToday.addDays(-5));
    EXPECT_TRUE(c<QGroupBox>("GroupBox1")->isHidden());
    EXPECT_TRUE(c<QGroupBox>("GroupBox2")->isHidden());
    EXPECT_FALSE(c<QPushButton>("BitBtn4")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BitBtn5")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("BitBtn6")->isEnabled());
    EXPECT_EQ(c<QLineEdit>("mainTakings")->text(), "0");
    EXPECT_EQ(c<QLineEdit>("changeTakings")->text(), "0");
}

TEST_F(TillWindowTest, DiscrepancyOfTheMainTillAndItsWarning) {
    insert("BTORZS", {{"AZON", 9001},
                      {"BERLETEKAZON", 1},
                      {"TAGOKAZON", 5},
                      {"FIZMODAZON", 1},
                      {"BERLETAR", 10000},
                      {"MENNYISEG", 1},
                      {"VASMODAZON", 1},
                      {"ALKAZON", eva},
                      {"DATUM", QDateTime(kToday, QTime(9, 0))}});
    const Row before = row("select * from IBINI where AZON = 1");
    c<QRadioButton>("mainZaro")->setChecked(true);
    // Closing 6 × 5 000 + 2 × 10 000 = 50 000 against the opening 20 000: 30 000 taken in.
    type(12, TillCount::MainClosing, "6");
    type(13, TillCount::MainClosing, "2");
    c<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(c<QLineEdit>("Edit2")->text(), "10000");
    EXPECT_EQ(c<QLineEdit>("mainTakings")->text(), "30000");
    EXPECT_EQ(c<QLineEdit>("mainDiscrepancy")->text(), "20000");
    EXPECT_EQ(c<QLabel>("Label42")->text(), "HUF");
    // Exactly at the threshold: no warning.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(row("select * from IBINI where AZON = 1"), before);
    type(11, TillCount::MainClosing, "1");  // 2 000 more: takings 32 000 over the 30 000 threshold
    c<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A kasszában 32000 Ft. van és ez több mint 30000 Ft., ezét üríteni kell a kasszát!"});
    EXPECT_TRUE(c<QCheckBox>("MyDBCheckBox3")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("MyDBCheckBox5")->isChecked());
}

TEST_F(TillWindowTest, SideButtonsReachTheirWindows) {
    c<QPushButton>("BitBtn11")->click();
    c<QPushButton>("BitBtn12")->click();
    c<QPushButton>("BitBtn13")->click();
    EXPECT_EQ(calls, (QStringList{"cash +", "cash -", "products"}));
    EXPECT_TRUE(c<QPushButton>("BitBtn11")->isEnabled());
}

TEST_F(TillWindowTest, OpeningAndClosingAreNotAvailableYet) {
    exec("update ASTAT set KASSZAZARVA = 'F' where AZON = :A", {{"A", dayRow}});
    c<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Ez a funkció még nem érhető el.")});
}

TEST_F(TillWindowTest, PreviousClosingOfTheUnit) {
    EXPECT_EQ(c<QLineEdit>("mainPrevious")->text(), "0");
    EXPECT_EQ(c<QLineEdit>("changePrevious")->text(), "0");
}

}  // namespace
