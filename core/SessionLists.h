#pragma once
// The session's lists for the files that move them with the session: the workstations'
// settings rows and the business unit the unit list stands on; the warehouse of the unit in
// force; and the company row's database version and the system row.
#include "core/ProgramRows.h"

#include <QString>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The workstations' settings rows (Ibini); null in a program that has none.
db::Dataset* WorkstationRows(db::DataModule& dm);
// The unit list's (Egyseg) current row as a unit.
ListedUnit CurrentListedUnit(db::DataModule& dm);
// Raktar, the warehouses; null in a program that has none.
db::Dataset& Warehouses(db::DataModule& dm);
db::Dataset* FindWarehouses(db::DataModule& dm);
// Raktar, opened when closed, on the warehouse of the unit in force.
void PlaceWarehouse(db::DataModule& dm, int warehouse);
// REGCEG.DBSVER, the database's version; empty while the company row is closed.
QString DatabaseVersion(db::DataModule& dm);
// RENDSZER, the remote exit's row, opened when closed; SystemRows as it stands.
db::Dataset& SystemRow(db::DataModule& dm);
db::Dataset& SystemRows(db::DataModule& dm);

}  // namespace kelvora
