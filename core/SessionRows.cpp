/*
 * Finds a unit again in the unit list by its AZON; a null key leaves the current row alone.
 */
#include "core/SessionRows.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace kelvora {

void RestoreUnit(db::DataModule& dm, const QVariant& unit) {
    db::Dataset* units = db::findUnitRows(dm);
    if (!units || !units->isOpen() || unit.isNull()) return;
    if (!units->locate(QStringLiteral("AZON"), unit)) units->first();
}

}  // namespace kelvora
