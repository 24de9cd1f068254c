// The pre-order list window on the test's database, offscreen: what each mode opens on, the
// totals of the selected order, the keys, and a reload that keeps the selection.
#include "core/StandIn.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/DBGrid.h"
#include "shared/RadioGroup.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace kelvora;
using namespace preorderstest;

namespace {

// The point-of-sale screen as the list tells it its table and hot key.
class RecordingPointOfSale : public PointOfSaleServices {
public:
    // Number and title are joined by a space, so table 0 is recorded as "0 ELÖRENDELÉS".
    void SetTable(int table, const QString& title) override { tables << QStringLiteral("%1 %2").arg(table).arg(title); }
    void SetPendingHotKey(const QString& key) override { hotKeys << key; }
    void SetTableCaption(const QString&) override {}
    QStringList tables;
    QStringList hotKeys;
};

class KajarendelesTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        // The four orders separate the two filters: today's orders at any unit are Anita and
        // Bence, the buffet's at any date are Anita, Cecil and Dóra. They are also created in that
        // order, which the sort by number relies on.
        anita = order(QStringLiteral("Anita"), todayAt(9), buffet);
        bence = order(QStringLiteral("Bence"), todayAt(15), south, true);
        cecil = order(QStringLiteral("Cecil"), QDateTime(today.addDays(3), QTime(10, 0)), buffet);
        dora = order(QStringLiteral("Dóra"), QDateTime(today.addDays(-20), QTime(7, 0)), buffet);
        ds("Egyseg").open();
        // The current row of Egyseg is the desk's own unit, which the sale mode test expects to
        // find preselected.
        ASSERT_TRUE(ds("Egyseg").locate(QStringLiteral("AZON"), buffet));
        makeWindows([](ui::WindowRegistry&) {});
    }
    void TearDown() override {
        // The list is a member of this fixture and is destroyed only after TearDown, so it is
        // hidden before the base class cleans up. It is null when a test never reached open().
        if (list) list->hide();
        PreOrdersTest::TearDown();
    }
    // The list as its caller opens it, shown without a modal loop.
    void open(int mode) {
        // A second open() in one test replaces the earlier window, while pointOfSale lives on and
        // keeps adding to its records. Clock, point of sale and mode are set before show(), so the
        // list already has them when it first appears.
        list = std::make_unique<TKajarendeles>(*dm, deskSession());
        list->setClock(clock);
        list->setPointOfSale(&pointOfSale);
        list->SetOpenMode(mode);
        testedWindow = list.get();
        list->show();
        list->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([this] { return list->isVisible() && list->isActiveWindow(); }));
    }
    QStringList names() {
        db::Dataset& orders = ds("Rendjegy");
        // Opened at the kept order, the list reads the rows above it as it is scrolled up.
        while (orders.fetchBefore(64) > 0) {}
        // The loop above brought in the rows before the kept order; this reads those after it.
        // Only then does recordCount() cover the whole list.
        orders.fetchAll();
        QStringList n;
        for (int r = 0; r < orders.recordCount(); ++r)
            n << orders.value(r, orders.fieldIndex(QStringLiteral("NEV"))).toString();
        return n;
    }
    // Reads the current row of the dataset, not the grid, so it still answers after the window has
    // closed.
    QString selectedName() { return ds("Rendjegy").field(QStringLiteral("NEV")).toString(); }
    QString panel(const char* name) { return widget<QLabel>(QString::fromLatin1(name), list.get())->text(); }
    void key(int k) { QTest::keyClick(widget<QWidget>(kListOrders, list.get()), static_cast<Qt::Key>(k)); }
    // Moves the dataset itself, as a click on a row would not be needed here. A failed ASSERT ends
    // only this helper, not the calling test.
    void select(const QString& name) { ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("NEV"), name)); }

    int anita = 0, bence = 0, cecil = 0, dora = 0;
    RecordingPointOfSale pointOfSale;
    std::unique_ptr<TKajarendeles> list;
};

TEST_F(KajarendelesTest, ProductionDeskOpensOnTodaysOrdersOfEveryUnitByDeadline) {
    // At 8:00 both of today's deadlines, 9:00 and 15:00, are still ahead.
    clock.setNow(todayAt(8));
    open(TKajarendeles::ProductionDesk);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anita"), QStringLiteral("Bence")}));
    EXPECT_EQ(panel(kListCount), "2");
    // Index 2 is the deadline order, the same one F7 chooses.
    EXPECT_EQ(widget<ui::TRadioGroup>(kListSort, list.get())->itemIndex(), 2);
    EXPECT_EQ(pointOfSale.tables, QStringList{QStringLiteral("0 ELÖRENDELÉS")});
}

TEST_F(KajarendelesTest, SaleModeOpensOnEveryDateOfTheOwnShopUnitByName) {
    open(TKajarendeles::PickForSale);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anita"), QStringLiteral("Cecil"), QStringLiteral("Dóra")}));
    EXPECT_EQ(panel(kListCount), "3");
    EXPECT_EQ(widget<QComboBox>(kListUnit, list.get())->currentData().toInt(), buffet);
}

TEST_F(KajarendelesTest, TotalsPayableAndWeekdayFollowTheSelectedOrder) {
    // Two cakes at 5000 make 10000. The line is entered first so that saveOrder takes it into the
    // order. The deposit is stored negative, so the payable is 10000 + (-3000) = 7000.
    patternLine(anna, buffet, cake, "2", "5000");
    saveOrder(anna, buffet, QStringLiteral("Ábel"), QDateTime(today.addDays(10), QTime(12, 0)), false, "-3000");
    open(TKajarendeles::PickForSale);
    select(QStringLiteral("Ábel"));
    EXPECT_EQ(panel(kListTotal), "10000");
    EXPECT_EQ(panel(kListPayable), "7000");
    EXPECT_EQ(panel(kListWeekday), DeadlineWeekday(today.addDays(10), today).name);
    // The order's lines follow the selection too: one line, the cakes.
    EXPECT_EQ(ds("KMTorzs_Lekerdez").recordCount(), 1);
    select(QStringLiteral("Dóra"));
    EXPECT_EQ(panel(kListTotal), "5000");
    EXPECT_EQ(panel(kListPayable), "5000");
}

// A reload stays on the selected order; when it is no longer listed, on the first.
TEST_F(KajarendelesTest, ReloadKeepsTheSelectedOrder) {
    open(TKajarendeles::PickForSale);
    select(QStringLiteral("Cecil"));
    list->ReloadOrders();
    EXPECT_EQ(selectedName(), "Cecil");
    key(Qt::Key_F5);
    EXPECT_EQ(selectedName(), "Cecil") << "a new sort keeps the order too";
    // Deactivated behind the list's back, so the row stays selected until the next reload leaves
    // it out. Anita then comes first in the number order set by F5.
    exec(QStringLiteral("update RENDJEGY set AKTIV = 'F' where AZON = :A"), {{"A", cecil}});
    list->ReloadOrders();
    EXPECT_EQ(selectedName(), "Anita");
}

TEST_F(KajarendelesTest, F5F6F7SortByNumberNameAndDeadline) {
    open(TKajarendeles::PickForSale);
    // By number and by name the three orders would otherwise come out alike: Anita, Cecil, Dóra.
    // Renamed to Zoltán, the first one created moves to the end by name, so each key has its own
    // expected order. By deadline it is Dóra 20 days ago, Zoltán today, Cecil in three days.
    exec(QStringLiteral("update RENDJEGY set NEV = 'Zoltán' where AZON = :A"), {{"A", anita}});
    struct Case {
        int key;
        int radio;
        QStringList expected;
    };
    const Case cases[] = {
        {Qt::Key_F5, 0, {QStringLiteral("Zoltán"), QStringLiteral("Cecil"), QStringLiteral("Dóra")}},
        {Qt::Key_F6, 1, {QStringLiteral("Cecil"), QStringLiteral("Dóra"), QStringLiteral("Zoltán")}},
        {Qt::Key_F7, 2, {QStringLiteral("Dóra"), QStringLiteral("Zoltán"), QStringLiteral("Cecil")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // The key must move the radio button as well as sort the rows, so both are checked.
        key(c.key);
        EXPECT_EQ(widget<ui::TRadioGroup>(kListSort, list.get())->itemIndex(), c.radio);
        EXPECT_EQ(names(), c.expected);
    }
}

// Mode 1: Enter on a customer order closes the list on it; F1 hands the screen its hot key.
TEST_F(KajarendelesTest, SaleModeEnterClosesOnTheOrderAndF1HandsTheHotKey) {
    open(TKajarendeles::PickForSale);
    select(QStringLiteral("Cecil"));
    key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(selectedName(), "Cecil") << "the point-of-sale screen goes on with it";
    // Enter closed the first window, so F1 needs a new one.
    open(TKajarendeles::PickForSale);
    key(Qt::Key_F1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(pointOfSale.hotKeys, QStringList{QStringLiteral("F1")});
}

// Escape leaves as "Kilépés" does, on the selected order, the time fields reset.
TEST_F(KajarendelesTest, EscapeLeavesOnTheSelectedOrder) {
    open(TKajarendeles::ProductionDesk);
    EXPECT_TRUE(list->isVisible());
    select(QStringLiteral("Bence"));
    // A value other than the default, so that 23:59 after Escape can only come from a reset.
    widget<QLineEdit>(kListSecondTime, list.get())->setText(QStringLiteral("12:00"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(selectedName(), "Bence");
    EXPECT_EQ(widget<QLineEdit>(kListSecondTime, list.get())->text(), "23:59");
}

}  // namespace
