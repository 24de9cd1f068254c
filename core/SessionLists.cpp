/*
 * Gives access to the session's datasets by name, so callers need not know the table names. The
 * Find forms and WorkstationRows return a pointer to test, the others a reference.
 */
#include "core/SessionLists.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace kelvora {

db::Dataset* WorkstationRows(db::DataModule& dm) { return db::findSessionTable(dm, db::SessionTable::Workstations); }

ListedUnit CurrentListedUnit(db::DataModule& dm) {
    db::Dataset& units = db::unitRows(dm);
    return {units.field(QStringLiteral("AZON")).toInt(), units.field(QStringLiteral("MEGNEV")).toString(),
            units.field(QStringLiteral("RAKTARAZON")).toInt()};
}

db::Dataset& Warehouses(db::DataModule& dm) { return dm.dataset(QStringLiteral("Raktar")); }

db::Dataset* FindWarehouses(db::DataModule& dm) { return dm.findDataset(QStringLiteral("Raktar")); }

void PlaceWarehouse(db::DataModule& dm, int warehouse) {
    db::Dataset& raktar = Warehouses(dm);
    // The dataset must be open before locate can search it; an already open one is not reopened.
    if (!raktar.isOpen()) raktar.open();
    raktar.locate(QStringLiteral("AZON"), warehouse);
}

QString DatabaseVersion(db::DataModule& dm) {
    db::Dataset* regceg = dm.findDataset(QStringLiteral("Regceg"));
    // A program without Regceg gets the same empty string as one where it is closed.
    return regceg && regceg->isOpen() ? regceg->field(QStringLiteral("DBSVER")).toString() : QString();
}

db::Dataset& SystemRows(db::DataModule& dm) { return dm.dataset(QStringLiteral("Rendszer")); }

db::Dataset& SystemRow(db::DataModule& dm) {
    db::Dataset& rendszer = SystemRows(dm);
    if (!rendszer.isOpen()) rendszer.open();
    return rendszer;
}

}  // namespace kelvora
