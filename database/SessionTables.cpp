/*
 * Maps each SessionTable value to a dataset name and asks the DataModule for that dataset. The
 * named helpers all go through sessionTable or findSessionTable, so the names stand in one switch,
 * and a new enumerator needs its case there.
 */
#include "database/SessionTables.h"

#include "database/DataModule.h"

namespace db {

QString sessionTableName(SessionTable table) {
    switch (table) {
    case SessionTable::Operators: return QStringLiteral("Alk");
    case SessionTable::Workstations: return QStringLiteral("Ibini");
    case SessionTable::TillDays: return QStringLiteral("Astat");
    case SessionTable::Units: return QStringLiteral("Egyseg");
    }
    // No enumerator listed above gets here; only a value cast from outside the enumeration does.
    return {};
}

Dataset& sessionTable(DataModule& dm, SessionTable table) { return dm.dataset(sessionTableName(table)); }

Dataset* findSessionTable(DataModule& dm, SessionTable table) { return dm.findDataset(sessionTableName(table)); }

Dataset& operatorRows(DataModule& dm) { return sessionTable(dm, SessionTable::Operators); }

Dataset& unitRows(DataModule& dm) { return sessionTable(dm, SessionTable::Units); }

Dataset& workstationSettingRows(DataModule& dm) { return sessionTable(dm, SessionTable::Workstations); }

Dataset& shiftRows(DataModule& dm) { return sessionTable(dm, SessionTable::TillDays); }

Dataset* findUnitRows(DataModule& dm) { return findSessionTable(dm, SessionTable::Units); }

}  // namespace db
