/*
 * Counts a warehouse's non-zero stock rows and, once the operator has agreed, zeroes a warehouse
 * or copies prices between two. The asking functions hold only the questions; after the last Yes
 * they go through modifyStock, which runs the stored procedure as one action and then rereads both
 * stock lists. The count stands apart: no asking function calls it, so a caller that wants to pass
 * over an empty warehouse has to count first.
 */
#include "core/StockZeroing.h"

#include "core/ProcedureModes.h"
#include "core/ProductLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"

namespace kelvora {
namespace {

// Gives an invalid QVariant when the list is null, closed, without a current row (recNo 0) or
// lacks the column, so a stock list that is not open does not stop the procedure call.
QVariant current(const db::Dataset* ds, const QString& field) {
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->hasField(field)) return {};
    return ds->field(field);
}

QVariant current(db::DataModule& dm, const QString& dataset, const QString& field) {
    return current(dm.findDataset(dataset), field);
}

// A list that is not open stays closed; it is not opened just for the refresh.
void readAgain(db::Dataset* ds) {
    if (!ds || !ds->isOpen()) return;
    ds->reopenKeepPosition();
    ds->fetchAll();
}

}  // namespace

int StockRowsWithQuantity(db::DataModule& dm, int warehouseKey) {
    db::Query q(dm.connection(), QStringLiteral("StockRowsWithQuantity"));
    q.clearSql();
    q.addLine(QStringLiteral("select count(*)"));
    q.addLine(QStringLiteral("from RAKTARKESZLET RK, KAJA K"));
    q.addLine(QStringLiteral("where RK.Kajaazon=K.Azon"));
    q.addLine(QStringLiteral("and RK.Raktarazon=:Raktarazon"));
    q.addLine(QStringLiteral("and K.Kellek='F'"));
    // Negative quantities count too; a null quantity fails the comparison and is left out.
    q.addLine(QStringLiteral("and RK.Mennyiseg<>0"));
    q.setParam(QStringLiteral("Raktarazon"), warehouseKey);
    q.open();
    // A count without grouping gives one row even for an empty warehouse, so the 0 for eof is only
    // a fallback.
    const int rows = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return rows;
}

namespace {

// PROC_RAKTARKESZLET_MODOSIT in the mode given, the other values as the stock lists stand;
// one action, and the stock lists are read again.
void modifyStock(db::DataModule& dm, int mode, const QVariant& warehouse, const QVariant& warehouse2, int unitKey) {
    {
        // The inner block ends the guard before the lists are read again, so they are reread after
        // the commit. An exception from execute skips both the commit and the rereading.
        db::ActionGuard guard(dm.connection());
        db::StoredProc& p = dm.proc(QStringLiteral("P_Raktarkeszlet_Modosit"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), mode);
        // In the zeroing mode this is the warehouse to be emptied; in the price mode it is the
        // source and RAKTARAZON2 the target.
        p.setParam(QStringLiteral("RAKTARAZON"), warehouse);
        p.setParam(QStringLiteral("RAKTARAZON2"), warehouse2);
        p.setParam(QStringLiteral("EGYSEGAZON"), unitKey);
        // Read by neither mode; passed as the stock lists stand.
        p.setParam(QStringLiteral("RAKTARKESZLETAZON"), current(ProductLists(dm).findStock(), QStringLiteral("AZON")));
        p.setParam(QStringLiteral("RAKTARKESZLETAZON2"),
                   current(dm, QStringLiteral("Raktarkeszlet2"), QStringLiteral("AZON")));
        p.setParam(QStringLiteral("AR"), current(ProductLists(dm).findStock(), QStringLiteral("AR")));
        p.setParam(QStringLiteral("BESZERAR"), current(ProductLists(dm).findStock(), QStringLiteral("BESZERAR")));
        p.setParam(QStringLiteral("MENNYISEG"), current(ProductLists(dm).findStock(), QStringLiteral("MENNYISEG")));
        p.execute();
        guard.commit();
    }
    readAgain(ProductLists(dm).findStock());
    readAgain(dm.findDataset(QStringLiteral("Raktarkeszlet2")));
}

}  // namespace

bool ZeroWarehouseAsked(db::DataModule& dm, int warehouseKey, const QString& warehouseName, int unitKey) {
    if (!ui::Messages::question(QStringLiteral("Nullázzuk a %1 raktáron lévő mennyiségeit?").arg(warehouseName)))
        return false;
    if (!ui::Messages::question(
            QStringLiteral("Valóban nullázzuk a %1 raktáron lévő mennyiségeit?").arg(warehouseName)))
        return false;
    // The second warehouse is merely the row Raktar2 stands on, or an empty value when that list
    // has none.
    modifyStock(dm, procmode::warehouse::kZero, warehouseKey,
                current(dm, QStringLiteral("Raktar2"), QStringLiteral("AZON")), unitKey);
    return true;
}

bool ZeroWarehouseConfirmedTwice(db::DataModule& dm, int warehouseKey, const QString& warehouseName, int unitKey) {
    const QString question = QStringLiteral("Valóban nullázzuk a %1 raktáron lévő mennyiségeit?").arg(warehouseName);
    // The first No ends it: the second question is then not shown and nothing is run.
    if (!ui::Messages::question(question) || !ui::Messages::question(question)) return false;
    modifyStock(dm, procmode::warehouse::kZero, warehouseKey,
                current(dm, QStringLiteral("Raktar2"), QStringLiteral("AZON")), unitKey);
    return true;
}

bool SyncWarehousePricesAsked(db::DataModule& dm, int fromWarehouse, const QString& fromName, int toWarehouse,
                              const QString& toName, int unitKey) {
    // The target is named first: from "A" to "B" the question speaks of the prices of B being
    // matched to A. Swapping the two names would ask for the opposite of what is run.
    if (!ui::Messages::question(QStringLiteral("Valóban szinkronizáljuk a %1 árait a %2hoz?").arg(toName, fromName)))
        return false;
    modifyStock(dm, procmode::warehouse::kCopyPrices, fromWarehouse, toWarehouse, unitKey);
    return true;
}

}  // namespace kelvora
