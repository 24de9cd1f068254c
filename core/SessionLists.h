#pragma once
// The session's lists for the windows that bind to them or show their rows: the operators,
// the workstations' settings rows and the business units, reached by what they hold; and
// the company row's database version and the system row.
#include "core/ProgramRows.h"

#include <QString>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The operator list (Alk) and the workstations' settings rows (Ibini); null in a program
// that has none.
db::Dataset* OperatorList(db::DataModule& dm);
db::Dataset* WorkstationRows(db::DataModule& dm);
// The business units (Egyseg) as the unit switch offers them: opened, read whole.
db::Dataset& UnitList(db::DataModule& dm);
// The unit list's current row as a unit.
ListedUnit CurrentListedUnit(db::DataModule& dm);
// Raktar, opened when closed, on the warehouse of the unit in force.
void PlaceWarehouse(db::DataModule& dm, int warehouse);
// REGCEG.DBSVER, the database's version; empty while the company row is closed.
QString DatabaseVersion(db::DataModule& dm);
// RENDSZER, the remote exit's row, opened when closed.
db::Dataset& SystemRow(db::DataModule& dm);

}  // namespace kelvora
