/*
 * Serves the window that gathers products and turns them into a supplementary or a returns order.
 * The lines are gathered under order key 1, told apart by operator and unit, and gatheredCount and
 * beyondStock look at just those lines. createOrder then writes the order head, its payment and,
 * for returns, the stock movement as one action. Most lists are the data module's own datasets, so
 * changing the stock list's statement here changes it for whoever else uses that dataset.
 */
#include "frontdesk/preorders/SupplementaryData.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/ProductLists.h"
#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "shared/FlagColumn.h"

namespace kelvora {

// Joins each stock row to its product and leaves out inactive stock rows and product group 3. The
// filters are added as further conditions, so the order by must come last. The kind All adds
// nothing, and neither does the quantity All.
QString StoreStockSql(StockQuantityFilter quantity, StockKindFilter kind) {
    QString sql = QStringLiteral(
        "select * from RAKTARKESZLET RK, KAJA K where RK.Raktarazon=:azon and RK.Kajaazon=K.azon "
        "and K.Kajacsopazon<>3 and RK.Aktiv='T'");
    switch (quantity) {
    case StockQuantityFilter::Positive: sql += QStringLiteral(" and RK.Mennyiseg>0"); break;
    case StockQuantityFilter::Zero: sql += QStringLiteral(" and RK.Mennyiseg=0"); break;
    case StockQuantityFilter::Negative: sql += QStringLiteral(" and RK.Mennyiseg<0"); break;
    case StockQuantityFilter::NonZero: sql += QStringLiteral(" and RK.Mennyiseg<>0"); break;
    case StockQuantityFilter::All: break;
    }
    if (kind == StockKindFilter::Cakes) sql += QStringLiteral(" and K.Kellek='F'");
    if (kind == StockKindFilter::Accessories) sql += QStringLiteral(" and K.Kellek='T'");
    return sql + QStringLiteral(" order by K.megnev");
}

db::Dataset& SupplementaryData::stock() { return ProductLists(dm_).stock(); }
db::Dataset& SupplementaryData::gathered() { return OrderLists(dm_).gathered(); }
db::Dataset& SupplementaryData::orderRows() { return OrderLists(dm_).lines(); }
db::Dataset& SupplementaryData::orders() { return OrderLists(dm_).orders(); }
db::Dataset& SupplementaryData::warehouses() { return Warehouses(dm_); }
db::Dataset& SupplementaryData::units() { return dm_.dataset(QStringLiteral("Egyseg3")); }
db::Dataset& SupplementaryData::stores() { return dm_.dataset(QStringLiteral("Raktar3")); }
db::Dataset& SupplementaryData::producers() { return dm_.dataset(QStringLiteral("AlkGy")); }

// The result is null both when the unit does not exist and when it has no such store set, so a
// caller cannot tell the two apart.
QVariant SupplementaryData::returnStoreOf(int unit) {
    db::Query q(dm_.connection(), QStringLiteral("ReturnStoreOf"));
    q.setSql(QStringLiteral("select RAKTARAZON3 from EGYSEG where AZON = :A"));
    q.setParam(QStringLiteral("A"), unit);
    q.open();
    const QVariant store = q.eof() ? QVariant() : q.field(0);
    q.close();
    return store;
}

void SupplementaryData::reloadStock(StockQuantityFilter quantity, StockKindFilter kind) {
    db::Dataset& store = warehouses();
    // The warehouse list is opened before the stock is read. The statement's :azon is not set in
    // this method.
    if (!store.isOpen()) store.open();
    db::Dataset& list = stock();
    // The key is taken before the statement changes. After the reload the cursor goes back to it
    // if it can; a row the new filters leave out is no error, as the result of the search is not
    // looked at.
    const QVariant kept = list.isOpen() && list.recNo() > 0 ? list.field(QStringLiteral("AZON")) : QVariant();
    list.close();
    list.setSql(StoreStockSql(quantity, kind));
    list.open();
    list.fetchAll();
    if (!kept.isNull()) list.locate(QStringLiteral("AZON"), kept);
}

int SupplementaryData::gatheredCount(int unit, int operatorKey) {
    db::Query q(dm_.connection(), QStringLiteral("GatheredCount"));
    q.setSql(
        QStringLiteral("select count(*) from KMTORZS where RENDJEGYAZON = 1 and ALKAZON = :O and EGYSEGAZON = :E"));
    q.setParam(QStringLiteral("O"), operatorKey);
    q.setParam(QStringLiteral("E"), unit);
    q.open();
    // A count gives one row even when nothing matches, so 0 normally comes from the query itself.
    const int n = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return n;
}

// Creates the order and returns its key. The head is inserted first, because the payment and the
// returns step both need the key it yields. If a step throws, the commit at the end is not reached
// and no key is returned.
int SupplementaryData::createOrder(const SupplementOrder& order) {
    const std::optional<UnitAddress> address = OrderEntryData(dm_).unitAddress(order.unit);
    // A unit without an address does not stop the order: the address fields are then filled from
    // an empty record.
    const UnitAddress unit = address.value_or(UnitAddress{});
    // Only a supplementary order is written as active; a returns order gets 'F'. The head and the
    // payment use the same value, so the second call does not undo the first.
    const QString active = flagText(order.kind == SupplementKind::Supplementary);
    const QVariant zero = QVariant::fromValue(db::Decimal());
    // The address is read before the guard begins, so the guarded part holds just the writes.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("P_Rendjegy_Beszuras"));
    // The parameters are cleared first, so that none set for an earlier order can slip into this
    // one.
    insert.clearParams();
    // The order's name is cut to 80 characters and the producer's short name to 4, so longer texts
    // are shortened silently. The unit is given both as the order's unit and as the sample's unit.
    // Amounts are zero and the main payment mode is unpaid, since such an order asks no money; the
    // texts without a meaning here are passed empty rather than left unset.
    const QVariantMap head{
        {QStringLiteral("NEV"), order.name.left(80)},
        {QStringLiteral("IRANYITO"), unit.postcode},
        {QStringLiteral("VAROS"), unit.town},
        {QStringLiteral("CIM"), unit.street},
        {QStringLiteral("TEL"), unit.phone},
        {QStringLiteral("TELJESCIM"), unit.postcode + QLatin1Char(' ') + unit.town + QLatin1Char(' ') + unit.street},
        {QStringLiteral("MOBIL"), QString()},
        {QStringLiteral("FAX"), QString()},
        {QStringLiteral("EMAIL"), QString()},
        {QStringLiteral("MEGJEGY"), QString()},
        {QStringLiteral("FELIRAT"), QString()},
        {QStringLiteral("FELIRAT2"), QString()},
        {QStringLiteral("FELIRAT3"), QString()},
        {QStringLiteral("KEDVNEV"), QString()},
        {QStringLiteral("KEDVEAN"), QString()},
        {QStringLiteral("KISZIDO"), QString()},
        {QStringLiteral("INTRENDSZAM"), QString()},
        {QStringLiteral("OSSZEG"), zero},
        {QStringLiteral("FIZMODAZON"), procmode::payment::kUnpaid},
        {QStringLiteral("ELOLEG"), zero},
        {QStringLiteral("FIZMODAZONE"), procmode::payment::kCash},
        {QStringLiteral("EGYSEGAZON"), order.unit},
        {QStringLiteral("MINTAEGYSEGAZON"), order.unit},
        {QStringLiteral("HATDATUM"), order.deadline},
        {QStringLiteral("FIZDATUM"), order.now},
        {QStringLiteral("ALKFIZ"), order.operatorKey},
        {QStringLiteral("ALKAZON"), order.operatorKey},
        {QStringLiteral("ALKFELVETTE"), order.producer},
        {QStringLiteral("ROVIDNEV"), order.producerShortName.left(4)},
        {QStringLiteral("RENDELES"), QStringLiteral("T")},
        {QStringLiteral("ELADASHONNAN"), 2},
        {QStringLiteral("AKTIV"), active},
        {QStringLiteral("KEDVSZAZALEK"), QStringLiteral("0%")},
        {QStringLiteral("KAMATAZON"), 1},
        {QStringLiteral("KEDV"), zero},
        {QStringLiteral("FIZMODAZONK"), procmode::payment::kCash},
        {QStringLiteral("UZLET"), QStringLiteral("T")},
        {QStringLiteral("SABLON"), QStringLiteral("F")},
        {QStringLiteral("NTAKKASSZA"), QStringLiteral("T")}};
    for (auto it = head.begin(); it != head.end(); ++it) insert.setParam(it.key(), it.value());
    insert.execute();
    // The output can be read only after execute, and every later step refers to the order by this
    // key.
    const int key = insert.output(QStringLiteral("AZONOSITO")).toInt();

    db::StoredProc& paid = dm_.proc(QStringLiteral("P_Rendjegy_Modosit"));
    paid.clearParams();
    // The payment repeats the zero amounts, the 0% discount and the payment modes of the head, so
    // both calls leave the order with the same figures. These values appear twice in this method
    // and have to be changed together.
    const QVariantMap payment{{QStringLiteral("MELYIK"), procmode::orderchange::kPayment},
                              {QStringLiteral("RENDJEGYAZON"), key},
                              {QStringLiteral("AKTIV"), active},
                              {QStringLiteral("HIBAS"), QStringLiteral("F")},
                              {QStringLiteral("FIZMODAZONE"), procmode::payment::kCash},
                              {QStringLiteral("ELOLEG"), zero},
                              {QStringLiteral("FIZMODAZON"), procmode::payment::kUnpaid},
                              {QStringLiteral("FIZMODAZONK"), procmode::payment::kCash},
                              {QStringLiteral("OSSZEG"), zero},
                              {QStringLiteral("KEDV"), zero},
                              {QStringLiteral("KEDVSZAZALEK"), QStringLiteral("0%")},
                              {QStringLiteral("KEDVNEV"), QString()},
                              {QStringLiteral("KEDVEAN"), QString()},
                              {QStringLiteral("KAMATAZON"), 1},
                              {QStringLiteral("ALKFIZ"), order.operatorKey}};
    for (auto it = payment.begin(); it != payment.end(); ++it) paid.setParam(it.key(), it.value());
    paid.execute();

    // Returns alone move stock here, from the order's store to the return store. The unit passed
    // is the desk's, not the one the order is made for.
    if (order.kind == SupplementKind::Returns) {
        db::StoredProc& back = dm_.proc(QStringLiteral("P_KMTorzs_Visszaru"));
        back.clearParams();
        back.setParam(QStringLiteral("MELYIK"), procmode::returnstock::kToReturnStore);
        back.setParam(QStringLiteral("RENDJEGYAZON"), key);
        back.setParam(QStringLiteral("RAKTARAZON1"), order.store);
        back.setParam(QStringLiteral("RAKTARAZON2"), order.returnStore);
        back.setParam(QStringLiteral("EGYSEGAZON"), order.deskUnit);
        back.setParam(QStringLiteral("ALKAZON"), order.operatorKey);
        back.execute();
    }
    guard.commit();
    return key;
}

// Names the gathered products whose quantity is more than the store holds; an empty list means
// that all of them are covered. The lines are added up by product first: with 5 in stock, lines of
// 3 and 4 make 7 and the product is listed, although neither line alone exceeds the stock. A
// quantity equal to the stock is not listed. A product with no stock row counts as 0, so gathering
// 1 of it is enough.
QStringList SupplementaryData::beyondStock(int unit, int operatorKey, int store) {
    db::Query q(dm_.connection(), QStringLiteral("BeyondStock"));
    // The name stands in max because the rows are grouped by the product's key; each group has a
    // single product, so this is simply its name. The stock is summed without regard to the active
    // flag that the stock list filters by.
    q.setSql(
        QStringLiteral("select max(K.MEGNEV) from KMTORZS M join KAJA K on K.AZON = M.KAJAAZON "
                       "where M.RENDJEGYAZON = 1 and M.ALKAZON = :O and M.EGYSEGAZON = :E group by M.KAJAAZON "
                       "having sum(M.MENNYISEG) > coalesce((select sum(R.MENNYISEG) from RAKTARKESZLET R "
                       "where R.KAJAAZON = M.KAJAAZON and R.RAKTARAZON = :R), 0)"));
    q.setParam(QStringLiteral("O"), operatorKey);
    q.setParam(QStringLiteral("E"), unit);
    q.setParam(QStringLiteral("R"), store);
    QStringList names;
    for (q.open(); !q.eof(); q.next()) names << q.field(0).toString().trimmed();
    q.close();
    return names;
}

// Order, unit and operator together say whose lines are loaded; any other field of the record
// keeps its default.
void SupplementaryData::loadOrderLines(int order, int unit, int operatorKey) {
    EntryLines whose;
    whose.order = order;
    whose.unit = unit;
    whose.operatorKey = operatorKey;
    OrderEntryData(dm_).loadLines(whose);
}

}  // namespace kelvora
