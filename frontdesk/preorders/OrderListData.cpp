/*
 * Reads the order list, its count, and an order's total, lines and posts through dm_. The list and
 * line datasets are shared with other screens, so each load closes them and sets what it needs
 * before opening; counting and the production call use queries of their own. selectedOrder gives 0
 * until the list is open, and its key feeds the reads for one order, where loadLines and
 * orderTotal treat 1 or less as no order.
 */
#include "frontdesk/preorders/OrderListData.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/preorders/OrderRows.h"

namespace kelvora {

db::Dataset& OrderListData::orders() { return OrderLists(dm_).orders(); }
// The names cross over: lines() is the gathered set here, while orderRows() is what OrderLists
// calls lines().
db::Dataset& OrderListData::lines() { return OrderLists(dm_).gathered(); }
db::Dataset& OrderListData::orderRows() { return OrderLists(dm_).lines(); }
db::Dataset& OrderListData::shopUnits() {
    db::Dataset& units = OrderLists(dm_).shopUnits();
    // Opened on first use and left open, so later calls do not run the query again.
    if (!units.isOpen()) units.open();
    return units;
}

void OrderListData::reloadOrders(const OrderListFilter& filter, const QDateTime& now, const QVariant& keep) {
    db::Dataset& list = orders();
    list.close();
    // The same statement again keeps its prepared reads (the list's, and those from an order).
    const QString sql = OrderListSql(filter);
    if (list.sql() != sql) list.setSql(sql);
    db::DatasetOptions options = list.options();
    // The seek columns depend on the filter's sort and must match the statement before openAtKey
    // uses them: sorting by deadline seeks on RJ.Hatdatum with RJ.Azon as the key.
    options.seek = OrderListSeek(filter);
    list.setOptions(options);
    const QVariantMap params = OrderListParams(filter, now);
    for (auto it = params.begin(); it != params.end(); ++it) list.setParam(it.key(), it.value());
    // The shared order list may stand on an order of another window (the point of sale's): it
    // opens there through the index, reading a screenful, not every order above it.
    if (!keep.isNull() && list.openAtKey(keep)) return;
    // Reached without a key to keep or when openAtKey returned false; the list may be open by
    // then, so it is opened only if still closed.
    if (!list.isOpen()) list.open();
    list.first();
}

int OrderListData::countOrders(const OrderListFilter& filter, const QDateTime& now) {
    db::Query count(dm_.connection(), QStringLiteral("CountOrders"));
    count.setSql(OrderPanelCountSql(filter));
    // Read whole: another desk summing the kept rows is seen before or after, never halfway.
    count.setSnapshotTransaction(true);
    // Statement and parameters must come from the same filter, because both switch between
    // counting rows and summing kept counts.
    const QVariantMap params = OrderPanelCountParams(filter, now);
    for (auto it = params.begin(); it != params.end(); ++it) count.setParam(it.key(), it.value());
    count.open();
    const int n = count.eof() ? 0 : count.field(0).toInt();
    count.close();
    return n;
}

int OrderListData::selectedOrder() {
    db::Dataset& list = orders();
    if (!list.isOpen() || list.recNo() == 0) return 0;
    return list.field(QStringLiteral("AZON")).toInt();
}

db::Decimal OrderListData::orderTotal(int order, int unit, int operatorKey) {
    // Key 1 is the pattern row that the list statement leaves out, so it counts as no order and
    // totals zero.
    if (order <= 1) return {};
    db::StoredProc& total = dm_.proc(QStringLiteral("P_KMTorzs_Ar"));
    total.clearParams();
    total.setParam(QStringLiteral("MELYIK"), procmode::basketprice::kOrderWithOptions);
    total.setParam(QStringLiteral("RENDJEGYAZON"), order);
    total.setParam(QStringLiteral("EGYSEGAZON"), unit);
    total.setParam(QStringLiteral("ALKAZON"), operatorKey);
    total.execute();
    return AmountOf(total.output(QStringLiteral("KAJAAR")));
}

void OrderListData::loadLines(int order, int unit, int operatorKey) {
    db::Dataset& items = lines();
    items.close();
    // The point-of-sale screen may have left another view's statement on the shared list.
    items.setSql(
        QStringLiteral("select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,"
                       ":Datumig,:Egysegazon,:Alkazon)"));
    items.setParam(QStringLiteral("Melyik"), procmode::basketlines::kOrder);
    // Without an order the key goes as null but the query still runs, so the shared dataset stops
    // showing the previous order's lines.
    items.setParam(QStringLiteral("Rendjegyazon"), order > 1 ? QVariant(order) : QVariant());
    items.setParam(QStringLiteral("Asztalszam"), QVariant());
    items.setParam(QStringLiteral("Datumtol"), QVariant());
    items.setParam(QStringLiteral("Datumig"), QVariant());
    items.setParam(QStringLiteral("Egysegazon"), unit);
    items.setParam(QStringLiteral("Alkazon"), operatorKey);
    items.open();
    // All lines are fetched and the order's own rows reopened first; the commit comes last, after
    // both reads.
    items.fetchAll();
    ReopenOrderRows(dm_);
    dm_.commitRetaining();
}

QList<ReceiptPost> OrderListData::receiptPosts(int order, int unit, int operatorKey) {
    db::Query& posts = dm_.query(QStringLiteral("KMTorzs_Lekerdez2"));
    posts.close();
    // The distinct reduces many lines to one row per post, and the join drops lines whose post has
    // no row in Kajagyposzt. The key is the last sort column, so posts of the same name keep a
    // fixed order.
    posts.setSql(
        QStringLiteral("select distinct KL.Kajagyposztazon, KGY.Megnev from Proc_KMTorzs_Lekerdez(:Melyik,"
                       ":Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon) KL, Kajagyposzt KGY "
                       "where KL.Gyartasnal='T' and KL.Nyomtatni='T' and KL.Kajagyposztazon=KGY.Azon "
                       "order by KGY.Megnev, KL.Kajagyposztazon"));
    posts.setParam(QStringLiteral("Melyik"), procmode::basketlines::kOrder);
    posts.setParam(QStringLiteral("Rendjegyazon"), order);
    posts.setParam(QStringLiteral("Asztalszam"), QVariant());
    posts.setParam(QStringLiteral("Datumtol"), QVariant());
    posts.setParam(QStringLiteral("Datumig"), QVariant());
    posts.setParam(QStringLiteral("Egysegazon"), unit);
    posts.setParam(QStringLiteral("Alkazon"), operatorKey);
    posts.open();
    QList<ReceiptPost> out;
    for (; !posts.eof(); posts.next()) out.append({posts.field(0).toInt(), posts.field(1).toString()});
    posts.close();
    return out;
}

void OrderListData::touchProduction(int order) {
    db::Query production(dm_.connection(), QStringLiteral("TouchProduction"));
    production.setSql(
        QStringLiteral("select * from Proc_KMTorzs_Gyartas_Lekerdez(:Melyik,:Rendjegyazon,:Datumtol,:Datumig)"));
    production.setParam(QStringLiteral("Melyik"), procmode::productionlines::kOrderToo);
    production.setParam(QStringLiteral("Rendjegyazon"), order);
    production.setParam(QStringLiteral("Datumtol"), QVariant());
    production.setParam(QStringLiteral("Datumig"), QVariant());
    // No row is fetched; the query is local, so the shared line datasets keep their statement and
    // position.
    production.open();
    production.close();
}

}  // namespace kelvora
