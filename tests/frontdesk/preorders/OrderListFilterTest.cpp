// The order list's statement from its filters, run on the database: which orders each
// filter lets through, in which order.
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/OrderListFilter.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"

using namespace kelvora;
using namespace preorderstest;

namespace {

class OrderListFilterTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        // Deadlines today and on other days, of both units, customer and business orders.
        anita = order(QStringLiteral("Anita"), todayAt(9), buffet);
        bence = order(QStringLiteral("Bence"), todayAt(15), south, true);
        cecil = order(QStringLiteral("Cecil"), todayAt(16), buffet);
        dora = order(QStringLiteral("Dóra"), QDateTime(today.addDays(3), QTime(10, 0)), buffet);
        ede = order(QStringLiteral("Ede"), QDateTime(today.addDays(-2), QTime(14, 0)), south, true);
        feri = order(QStringLiteral("Feri"), todayAt(15, 30), buffet);
        setStatus(cecil, 2);
        setStatus(dora, 1);
        // Never listed: a template, a deleted and a closed order.
        const int tmpl = order(QStringLiteral("Sablon"), todayAt(10), buffet);
        exec(QStringLiteral("update RENDJEGY set SABLON = 'T' where AZON = :A"), {{"A", tmpl}});
        const int deleted = order(QStringLiteral("Törölt"), todayAt(10), buffet);
        exec(QStringLiteral("update RENDJEGY set AKTIV = 'F', HIBAS = 'T' where AZON = :A"), {{"A", deleted}});
        const int closed = order(QStringLiteral("Lezárt"), todayAt(10), buffet);
        exec(QStringLiteral("update RENDJEGY set AKTIV = 'F', HIBAS = 'F' where AZON = :A"), {{"A", closed}});
    }
    QStringList listed(const OrderListFilter& f, const QDateTime& now) {
        OrderListData data(*dm);
        data.reloadOrders(f, now, {});
        db::Dataset& list = data.orders();
        list.fetchAll();
        QStringList names;
        for (int r = 0; r < list.recordCount(); ++r)
            names << list.value(r, list.fieldIndex(QStringLiteral("NEV"))).toString();
        EXPECT_EQ(data.countOrders(f, now), names.size()) << "the count panel counts what is listed";
        return names;
    }
    int anita = 0, bence = 0, cecil = 0, dora = 0, ede = 0, feri = 0;
};

struct FilterCase {
    const char* name;
    bool window;
    bool unit;  // the buffet
    OrderKind kind;
    OrderStatusFilter status;
    OrderSort sort;
    QStringList expected;
};

TEST_F(OrderListFilterTest, EachFilterListsItsOrdersInItsOrder) {
    const FilterCase cases[] = {
        {"AllByName",
         false,
         false,
         OrderKind::All,
         OrderStatusFilter::All,
         OrderSort::Name,
         {"Anita", "Bence", "Cecil", "Dóra", "Ede", "Feri"}},
        {"AllByNumber",
         false,
         false,
         OrderKind::All,
         OrderStatusFilter::All,
         OrderSort::Number,
         {"Anita", "Bence", "Cecil", "Dóra", "Ede", "Feri"}},
        {"AllByDeadline",
         false,
         false,
         OrderKind::All,
         OrderStatusFilter::All,
         OrderSort::Deadline,
         {"Ede", "Anita", "Bence", "Feri", "Cecil", "Dóra"}},
        {"TodayByDeadline",
         true,
         false,
         OrderKind::All,
         OrderStatusFilter::All,
         OrderSort::Deadline,
         {"Anita", "Bence", "Feri", "Cecil"}},
        {"OwnUnitAllDates",
         false,
         true,
         OrderKind::All,
         OrderStatusFilter::All,
         OrderSort::Name,
         {"Anita", "Cecil", "Dóra", "Feri"}},
        {"Customers",
         false,
         false,
         OrderKind::Customer,
         OrderStatusFilter::All,
         OrderSort::Name,
         {"Anita", "Cecil", "Dóra", "Feri"}},
        {"Business", false, false, OrderKind::Business, OrderStatusFilter::All, OrderSort::Name, {"Bence", "Ede"}},
        {"HandedOut", false, false, OrderKind::All, OrderStatusFilter::HandedOut, OrderSort::Name, {"Cecil"}},
        {"NotHandedOut",
         false,
         false,
         OrderKind::All,
         OrderStatusFilter::NotHandedOut,
         OrderSort::Name,
         {"Anita", "Bence", "Dóra", "Ede", "Feri"}},
        // At 14:30: due before 15:30 by the time of day, any date; handed-out orders never.
        {"WithinAnHourAnyDate",
         false,
         false,
         OrderKind::All,
         OrderStatusFilter::WithinAnHour,
         OrderSort::Name,
         {"Anita", "Bence", "Dóra", "Ede"}},
        {"WithinAnHourToday",
         true,
         false,
         OrderKind::All,
         OrderStatusFilter::WithinAnHour,
         OrderSort::Name,
         {"Anita", "Bence"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrderListFilter f;
        f.deadlineWindow = c.window;
        f.from = WindowEdge(today, QStringLiteral("00:00"), false);
        f.to = WindowEdge(today, QStringLiteral("23:59"), true);
        f.unitFilter = c.unit;
        f.unit = buffet;
        f.kind = c.kind;
        f.status = c.status;
        f.sort = c.sort;
        QStringList expected;
        for (const QString& n : c.expected) expected << n;
        EXPECT_EQ(listed(f, todayAt(14, 30)), expected);
    }
}

// An order whose payment mode, operator or unit row is missing is still listed.
TEST_F(OrderListFilterTest, AnOrderWithoutItsJoinedRowsStaysListed) {
    exec(QStringLiteral("update RENDJEGY set FIZMODAZON = 999, ALKAZON = 998 where AZON = :A"), {{"A", anita}});
    OrderListFilter f;
    f.unitFilter = false;
    EXPECT_TRUE(listed(f, todayAt(8)).contains(QStringLiteral("Anita")));
}

// The pattern row is never listed, whatever the filters.
TEST_F(OrderListFilterTest, ThePatternRowIsNeverListed) {
    exec(QStringLiteral("update RENDJEGY set AKTIV = 'T', HIBAS = 'F', RENDELES = 'T', SABLON = 'F', "
                        "EGYSEGAZON = :E, HATDATUM = :H, NEV = 'Minta' where AZON = 1"),
         {{"E", buffet}, {"H", todayAt(12)}});
    for (bool window : {false, true})
        for (bool unit : {false, true}) {
            OrderListFilter f;
            f.deadlineWindow = window;
            f.from = todayAt(0);
            f.to = todayAt(23, 59);
            f.unitFilter = unit;
            f.unit = buffet;
            EXPECT_FALSE(listed(f, todayAt(8)).contains(QStringLiteral("Minta")));
        }
}

// A reload stands on the kept order when the list holds it, else on the first: an order the
// filter leaves out (another day, another unit, the pattern row) is not looked for row by row,
// so the list reads no row past the one it stands on.
TEST_F(OrderListFilterTest, AReloadStandsOnTheKeptOrderOnlyWhenListed) {
    const struct {
        const char* name;
        int kept;
        const char* expected;
        int rowsRead;
    } cases[] = {
        {"ListedLast", feri, "Feri", 3},    {"ListedFirst", anita, "Anita", 1}, {"AnotherDay", dora, "Anita", 1},
        {"AnotherUnit", bence, "Anita", 1}, {"ThePatternRow", 1, "Anita", 1},   {"NoSuchOrder", 999999, "Anita", 1},
    };
    OrderListFilter f;
    f.deadlineWindow = true;
    f.from = WindowEdge(today, QStringLiteral("00:00"), false);
    f.to = WindowEdge(today, QStringLiteral("23:59"), true);
    f.unitFilter = true;
    f.unit = buffet;
    f.sort = OrderSort::Name;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderListData data(*dm);
        data.reloadOrders(f, todayAt(8), c.kept);
        EXPECT_EQ(data.orders().field(QStringLiteral("NEV")).toString(), QString::fromUtf8(c.expected));
        EXPECT_EQ(data.orders().recordCount(), c.rowsRead);
    }
}

TEST(OrderListEdges, TimeFieldsMakeTheWindowsEnds) {
    const QDate day(2026, 5, 4);
    EXPECT_EQ(WindowEdge(day, QStringLiteral("07:30"), false), QDateTime(day, QTime(7, 30)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("  :  "), false), QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("  :  "), true), QDateTime(day, QTime(23, 59)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("25:00"), true), QDateTime(day, QTime(23, 59)));
}

}  // namespace
