// The order list's statement from its filters, run on the database: which orders each
// filter lets through, in which order.
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/OrderListFilter.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/support/ProcedureHarness.h"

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

// A reload stands on the kept order when the list holds it, else on the first: the list opens at
// the kept order, reading neither the rows above it nor, for an order the filter leaves out
// (another day, another unit, the pattern row), any row past the first.
TEST_F(OrderListFilterTest, AReloadStandsOnTheKeptOrderOnlyWhenListed) {
    const struct {
        const char* name;
        int kept;
        const char* expected;
        int rowsRead;
    } cases[] = {
        {"ListedLast", feri, "Feri", 1},    {"ListedFirst", anita, "Anita", 1}, {"AnotherDay", dora, "Anita", 1},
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

// The keys of the list as a plain read of its statement from the top gives them.
QList<int> wholeList(db::Connection& conn, const OrderListFilter& f, const QDateTime& now) {
    db::Query q(conn);
    q.setSql(OrderListSql(f));
    const QVariantMap params = OrderListParams(f, now);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    QList<int> keys;
    for (q.open(); !q.eof(); q.next()) keys << q.field(QStringLiteral("AZON")).toInt();
    q.close();
    return keys;
}

// The keys the list holds once scrolled up to its top and down to its end, a few rows at a time.
QList<int> scrolledThrough(db::Dataset& list) {
    while (list.fetchBefore(2) > 0) {}
    while (list.fetchMore(2) > 0) {}
    QList<int> keys;
    for (int r = 0; r < list.recordCount(); ++r) keys << list.value(r, list.fieldIndex(QStringLiteral("AZON"))).toInt();
    return keys;
}

// Opened at an order, the list stands on it, and scrolled to both ends it holds exactly the rows of
// the list read whole, in its order: orders without a name or a deadline, and orders of one name
// and of one name and deadline among them, whichever order the list is in and wherever the kept
// order stands in it.
TEST_F(OrderListFilterTest, OpenedAtAnOrderTheListScrollsToBothEndsAsReadWhole) {
    const int nameless = order(QStringLiteral("-"), todayAt(11), buffet);
    const int namelessUndated = order(QStringLiteral("-"), todayAt(11), buffet);
    exec(QStringLiteral("update RENDJEGY set NEV = null where AZON in (:A, :B)"),
         {{"A", nameless}, {"B", namelessUndated}});
    exec(QStringLiteral("update RENDJEGY set HATDATUM = null where AZON = :A"), {{"A", namelessUndated}});
    const int anitaTwin = order(QStringLiteral("Anita"), todayAt(9), buffet);
    const int anitaLater = order(QStringLiteral("Anita"), todayAt(10), buffet);
    const int feriTwin = order(QStringLiteral("Feri"), todayAt(15, 30), buffet);
    const int undated = order(QStringLiteral("Gábor"), todayAt(8), buffet);
    exec(QStringLiteral("update RENDJEGY set HATDATUM = null where AZON = :A"), {{"A", undated}});
    for (int i = 0; i < 6; ++i) order(QStringLiteral("Zsolt %1").arg(i), todayAt(12 + i % 3), buffet);
    const QDateTime now = todayAt(8);
    const struct {
        const char* name;
        bool unit;
        OrderSort sort;
    } lists[] = {
        {"UnitByName", true, OrderSort::Name},         {"AllByName", false, OrderSort::Name},
        {"UnitByDeadline", true, OrderSort::Deadline}, {"AllByDeadline", false, OrderSort::Deadline},
        {"UnitByNumber", true, OrderSort::Number},
    };
    for (const auto& l : lists) {
        OrderListFilter f;
        f.unitFilter = l.unit;
        f.unit = buffet;
        f.sort = l.sort;
        const QList<int> whole = wholeList(dm->connection(), f, now);
        ASSERT_GT(whole.size(), 10);
        const QList<int> kept = {whole.first(),   whole[whole.size() / 2],
                                 whole.last(),    nameless,
                                 namelessUndated, anitaTwin,
                                 anitaLater,      anita,
                                 feriTwin,        undated,
                                 bence,           1,
                                 999999};
        for (int k : kept) {
            SCOPED_TRACE(QStringLiteral("%1, kept %2").arg(QString::fromLatin1(l.name)).arg(k).toStdString());
            OrderListData data(*dm);
            data.reloadOrders(f, now, k);
            db::Dataset& list = data.orders();
            const int current = whole.contains(k) ? k : whole.first();
            EXPECT_EQ(data.selectedOrder(), current);
            // Opened at the order, not read from the top down to it: only an order whose sort
            // column is NULL stands among the rows the list reads first.
            if (!list.field(OrderListSeek(f).field).isNull()) {
                EXPECT_EQ(list.currentIndex(), 0);
            }
            EXPECT_EQ(scrolledThrough(list), whole);
            EXPECT_EQ(data.selectedOrder(), current) << "scrolling leaves the current order";
        }
    }
}

// An order another desk adds, renames or hands out and commits between two openings shows at the
// next one as the list read whole shows it, wherever it falls around the kept order.
TEST_F(OrderListFilterTest, AnotherDesksCommittedOrdersShowAtTheNextOpening) {
    std::unique_ptr<db::Connection> deskB = connectAgain();
    testsupport::ProcedureHarness b(*deskB);
    OrderListFilter f;
    f.unitFilter = true;
    f.unit = buffet;
    f.status = OrderStatusFilter::NotHandedOut;
    f.sort = OrderSort::Name;
    const QDateTime now = todayAt(8);
    OrderListData data(*dm);
    data.reloadOrders(f, now, feri);
    ASSERT_EQ(data.selectedOrder(), feri);
    const auto newOrder = [this](const QVariant& name) {
        return testsupport::Row{{"NEV", name},   {"AKTIV", "T"},    {"HIBAS", "F"},
                                {"SABLON", "F"}, {"RENDELES", "T"}, {"EGYSEGAZON", buffet},
                                {"UZLET", "F"},  {"STATUS", 1},     {"HATDATUM", todayAt(13)}};
    };
    // Above the kept order, below it, and one without a name; Anita handed out, Dóra renamed to below it.
    const int aladar = b.insert("RENDJEGY", newOrder(QStringLiteral("Aladár")));
    const int zoe = b.insert("RENDJEGY", newOrder(QStringLiteral("Zoé")));
    const int nobody = b.insert("RENDJEGY", newOrder(QVariant()));
    b.exec("update RENDJEGY set STATUS = 2 where AZON = :A", {{"A", anita}});
    b.exec("update RENDJEGY set NEV = 'Xavér' where AZON = :A", {{"A", dora}});
    deskB->commitRetaining();

    data.reloadOrders(f, now, feri);
    EXPECT_EQ(data.selectedOrder(), feri);
    const QList<int> keys = scrolledThrough(data.orders());
    EXPECT_EQ(keys, (QList<int>{nobody, aladar, feri, dora, zoe}));
    EXPECT_EQ(keys, wholeList(dm->connection(), f, now));
}

TEST(OrderListEdges, TimeFieldsMakeTheWindowsEnds) {
    const QDate day(2026, 5, 4);
    EXPECT_EQ(WindowEdge(day, QStringLiteral("07:30"), false), QDateTime(day, QTime(7, 30)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("  :  "), false), QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("  :  "), true), QDateTime(day, QTime(23, 59)));
    EXPECT_EQ(WindowEdge(day, QStringLiteral("25:00"), true), QDateTime(day, QTime(23, 59)));
}

}  // namespace
