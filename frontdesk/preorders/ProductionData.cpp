/*
 * Reads and changes production lines through datasets that the data module hands out by name; the
 * class itself holds no rows. reloadLines sets the statement and parameters of the line list,
 * changeLine writes one step, and reloadLinesOn then runs the same statement again, so a
 * reloadLines has to come first. The delivery list is opened for one of the times that
 * deliveryRuns returns.
 */
#include "frontdesk/preorders/ProductionData.h"

#include "core/OrderLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"

namespace kelvora {
namespace {

// Opens a lookup list on first use and reads it whole. A list already open is returned as it
// stands, so rows changed in the database since then do not appear until it is closed.
db::Dataset& opened(db::Dataset& ds) {
    if (!ds.isOpen()) {
        ds.open();
        ds.fetchAll();
    }
    return ds;
}

}  // namespace

db::Dataset& ProductionData::lines() { return dm_.dataset(QStringLiteral("KMTorzs_Gyartas_Lekerdez")); }
db::Dataset& ProductionData::orders() { return OrderLists(dm_).orders(); }
db::Dataset& ProductionData::orderRows() { return OrderLists(dm_).lines(); }
db::Dataset& ProductionData::deliveryList() { return dm_.dataset(QStringLiteral("KMTorzs_Gyartas_Nyomtatas")); }
db::Dataset& ProductionData::producers() { return opened(dm_.dataset(QStringLiteral("AlkGy"))); }
db::Dataset& ProductionData::receivers() { return opened(dm_.dataset(QStringLiteral("AlkA"))); }
db::Dataset& ProductionData::posts() { return opened(dm_.dataset(QStringLiteral("Kajagyposzt2"))); }
db::Dataset& ProductionData::shopUnits() { return opened(OrderLists(dm_).shopUnits()); }

void ProductionData::reloadLines(const ProductionFilter& filter) {
    db::Dataset& list = lines();
    list.close();
    list.setSql(ProductionLinesSql(filter));
    const QVariantMap params = ProductionLinesParams(filter);
    for (auto it = params.begin(); it != params.end(); ++it) list.setParam(it.key(), it.value());
    list.open();
    list.fetchAll();
    dm_.commitRetaining();
}

void ProductionData::reloadLinesOn(const QVariant& line, int row) {
    db::Dataset& list = lines();
    list.close();
    list.open();
    list.fetchAll();
    // The cursor is still moved after this commit, so it has to be the retaining kind, which
    // leaves the list open.
    dm_.commitRetaining();
    if (list.recordCount() == 0) return;
    if (!line.isNull() && list.locate(QStringLiteral("KMTORZSAZON"), line)) return;
    // If the last of 7 lines was changed and left the list, row 7 is clamped to 6; a row of 0
    // becomes 1. The empty list must have returned earlier, since clamp needs an upper bound of at
    // least 1.
    list.setRecNo(std::clamp(row, 1, list.recordCount()));
}

void ProductionData::changeLine(const LineChange& change) {
    // An invalid time means the step does not use it, and it reaches the procedure as null.
    const auto orNull = [](const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(); };
    // If execute throws, the commit below is skipped and the exception goes on to the caller.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& step = dm_.proc(QStringLiteral("P_KMTorzs_Gyartas_Modosit"));
    // Clears what an earlier step left in the procedure's parameters before this one's are set.
    step.clearParams();
    step.setParam(QStringLiteral("MELYIK"), static_cast<int>(change.step));
    step.setParam(QStringLiteral("KMTORZSAZON"), change.line);
    step.setParam(QStringLiteral("MENNYISEG"), change.quantity);
    step.setParam(QStringLiteral("DATUMTOL"), orNull(change.from));
    step.setParam(QStringLiteral("DATUMIG"), orNull(change.to));
    step.setParam(QStringLiteral("EGYSEGAZON"), change.unit);
    step.setParam(QStringLiteral("DATUM"), orNull(change.when));
    step.setParam(QStringLiteral("ALKAZON"), change.operatorKey);
    step.execute();
    guard.commit();
}

QList<QDateTime> ProductionData::deliveryRuns(int order) {
    db::Query q(dm_.connection(), QStringLiteral("DeliveryRuns"));
    // Lines delivered at the same time give one entry. An order of 12 limits the list to that
    // order's lines, while 0 or less takes the lines of all orders. The same test decides below
    // whether the parameter is bound, so text and parameters must change together.
    q.setSql(QStringLiteral("select distinct KMT.Szallitodatum from KMTORZS KMT where KMT.Szallitodatum is not null") +
             (order > 0 ? QStringLiteral(" and KMT.Rendjegyazon=:Rendjegyazon") : QString()) +
             QStringLiteral(" order by KMT.Szallitodatum desc"));
    if (order > 0) q.setParam(QStringLiteral("Rendjegyazon"), order);
    q.open();
    QList<QDateTime> runs;
    for (; !q.eof(); q.next()) runs.append(q.field(0).toDateTime());
    q.close();
    return runs;
}

void ProductionData::reloadDeliveryList(const QDateTime& run, const QVariant& unit) {
    db::Dataset& list = deliveryList();
    list.close();
    // The time is compared for equality, so the run has to be passed exactly as deliveryRuns
    // returned it. The joins are inner: a line without its product, unit or order row is left out.
    list.setSql(QStringLiteral("select K.Megnev,KMT.Mennyiseg,KMT.Gyartottmennyiseg,E.Rovidmegnev, RJ.Nev, RJ.Azon "
                               "from KMTORZS KMT, Kaja K, Egyseg E, Rendjegy RJ where KMT.Szallitodatum is not null "
                               "and KMT.Kajaazon=K.Azon and KMT.Egysegazon=E.Azon and KMT.Rendjegyazon=RJ.Azon "
                               "and KMT.Szallitodatum=:Datum") +
                (unit.isNull() ? QString() : QStringLiteral(" and KMT.Egysegazon=:Egysegazon")) +
                QStringLiteral(" order by K.Megnev"));
    // No run yet: a time no line carries, so the list is empty.
    list.setParam(QStringLiteral("Datum"), run.isValid() ? QVariant(run) : QVariant());
    if (!unit.isNull()) list.setParam(QStringLiteral("Egysegazon"), unit);
    list.open();
    list.fetchAll();
}

}  // namespace kelvora
