/*
 * Finds, opens and rereads the datasets the sale screen shows, and reads the heads of single
 * receipts. The datasets are reached through the data module, so what one method sets on them is
 * met by the others: loadItems leaves SQL, parameters and the master link behind, and rereadItems
 * and rereadLineLists only close and open again on top of that. Both reread methods pass over a
 * closed list, so they load nothing until something else has opened it.
 */
#include "frontdesk/products/PointOfSaleData.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/ProductLists.h"
#include "core/ReportRows.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "frontdesk/products/SaleLines.h"

namespace kelvora {
namespace {

const QString kItemList = QStringLiteral(
    "select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon)");
const QString kLinesHead = QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A ");

}  // namespace

// This member hides db::opened inside the class, which is why the calls that take a dataset rather
// than a name are written with db::.
db::Dataset& PointOfSaleData::opened(const QString& name) {
    db::Dataset& d = dm_.dataset(name);
    if (!d.isOpen()) d.open();
    return d;
}

db::Dataset& PointOfSaleData::stock() { return ProductLists(dm_).stock(); }
db::Dataset& PointOfSaleData::items() { return OrderLists(dm_).gathered(); }
db::Dataset& PointOfSaleData::lines() { return OrderLists(dm_).lines(); }
db::Dataset& PointOfSaleData::orders() { return OrderLists(dm_).orders(); }
db::Dataset& PointOfSaleData::order() { return db::opened(OrderLists(dm_).orders()); }

db::Dataset* PointOfSaleData::summary() {
    db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
    return summary && summary->isOpen() ? summary : nullptr;
}

int PointOfSaleData::currentOrder() { return CurrentField(order(), "AZON").toInt(); }

QVariant PointOfSaleData::summaryField(const char* field) {
    db::Dataset* rows = summary();
    return rows ? CurrentField(*rows, field) : QVariant();
}

void PointOfSaleData::openWorkingLists() {
    db::opened(Warehouses(dm_));
    order();
    opened(QStringLiteral("Fizmod"));
}

void PointOfSaleData::loadItems(const SaleItemRequest& r) {
    db::Dataset& list = items();
    list.close();
    QString sql = kItemList;
    using namespace procmode::basketlines;
    // Only this mode's SQL has :Azon, so the parameter is set only in its case below.
    if (r.mode == kEveryActiveDue) sql += QStringLiteral(" where Rjegyazon=:Azon");
    list.setSql(sql);
    // All four filters go back to null, since the dataset is reused and a table number or receipt
    // left from the last mode would be passed on again. The switch then sets those the new mode
    // needs.
    for (const char* p : {"Rendjegyazon", "Asztalszam", "Datumtol", "Datumig"})
        list.setParam(QString::fromLatin1(p), QVariant());
    list.setParam(QStringLiteral("Melyik"), r.mode);
    list.setParam(QStringLiteral("Egysegazon"), r.unit);
    list.setParam(QStringLiteral("Alkazon"), r.operatorKey);
    db::Dataset& open = lines();
    open.close();
    switch (r.mode) {
    case kCounter: list.setParam(QStringLiteral("Asztalszam"), r.counter); break;
    case kTable:
    case kTableUnprinted: list.setParam(QStringLiteral("Asztalszam"), r.table); break;
    case kOrderToo: list.setParam(QStringLiteral("Rendjegyazon"), r.receipt); break;
    case kEveryActiveDue:
        list.setParam(QStringLiteral("Datumtol"), r.from);
        list.setParam(QStringLiteral("Datumig"), r.to);
        list.setParam(QStringLiteral("Azon"), r.order);
        [[fallthrough]];
    default: list.setParam(QStringLiteral("Rendjegyazon"), r.order); break;
    }
    list.open();
    if (r.mode == kCounter || r.mode == kTable || r.mode == kTableUnprinted) {
        // These lines have no receipt yet, so they cannot hang on the current order, and a master
        // link left by an earlier mode must be cut.
        open.setMaster(nullptr);
        // The open lines are found through the receipt index (no receipt yet); the table
        // number, 0 on every pre-order line, would make the engine walk them all.
        open.setSql(kLinesHead +
                    QStringLiteral("where KMT.Kajaazon=K.Azon and KMT.Alkazon=A.Azon and KMT.Asztalszam+0=:Asztal ") +
                    (r.mode == kCounter ? QStringLiteral("and KMT.Alkazon=:Operator ") : QString()) +
                    QStringLiteral("and KMT.Rendjegyazon is null order by K.Megnev"));
        // Open counter lines are those with table number 0 and the request's operator, while a
        // table shows its lines whoever entered them. r.counter goes only to the item list.
        open.setParam(QStringLiteral("Asztal"), r.mode == kCounter ? 0 : r.table);
        if (r.mode == kCounter) open.setParam(QStringLiteral("Operator"), r.operatorKey);
    } else {
        open.setSql(kLinesHead + QStringLiteral("where KMT.Rendjegyazon=:Azon and KMT.Kajaazon=K.Azon "
                                                "and KMT.Alkazon=A.Azon order by K.Megnev"));
        // :Azon is not set here: it comes from the current order's row, and order() opens that
        // list if needed. This holds for kOrderToo as well, where the item list follows r.receipt
        // instead.
        open.setMaster(&order());
    }
    open.open();
    dm_.commitRetaining();
    list.fetchAll();
    open.fetchAll();
}

void PointOfSaleData::rereadItems(int keepLine) {
    db::Dataset& list = items();
    if (!list.isOpen()) return;
    list.close();
    list.open();
    list.fetchAll();
    // The list is fetched whole before this, so the line can be found wherever it stands; 0 means
    // there is no line to return to.
    if (keepLine) list.locate(QStringLiteral("KMTORZSAZON"), keepLine);
}

void PointOfSaleData::rereadLineLists() {
    for (db::Dataset* d : {&lines(), &dm_.dataset(QStringLiteral("KMOTorzs"))}) {
        if (!d->isOpen()) continue;
        d->close();
        d->open();
        d->fetchAll();
    }
}

// The left joins keep the entry's row even when its operator or unit has no row.
QVariantMap PointOfSaleData::tillEntry(int entry) {
    return FirstRow(dm_.connection(),
                    QStringLiteral("select T.FIZMODAZON, T.DATUM, A.NEV as ALKNEV, E.MEGNEV as "
                                   "EGYSEGMEGNEV from TTORZS T left join ALK A on A.AZON = "
                                   "T.ALKAZON left join EGYSEG E on E.AZON = T.EGYSEGAZON "
                                   "where T.AZON = :A"),
                    entry);
}

QVariantMap PointOfSaleData::receiptHead(int receipt) {
    return FirstRow(dm_.connection(),
                    QStringLiteral("select ELADASHONNAN, NEV, DOLGOZONEV, HATDATUM, TAGOKAZON, "
                                   "KAMATAZON, ALKFELVETTE from PROC_RENDJEGY_LEKERDEZ(:A)"),
                    receipt);
}

QVariantMap PointOfSaleData::depositHead(int order) {
    return FirstRow(dm_.connection(),
                    QStringLiteral("select ELADASHONNAN, HATDATUM, ELOLEG from RENDJEGY where AZON = :A"), order);
}

}  // namespace kelvora
