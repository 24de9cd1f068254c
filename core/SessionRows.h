#pragma once
// The session's own lists put back where the session stands, for the windows that move them
// as their pickers (the unit switch, the unit book, the course manager).
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

// Egyseg back on the unit (its first row when the unit is no longer listed); a closed list
// stays closed.
void RestoreUnit(db::DataModule& dm, const QVariant& unit);

}  // namespace kelvora
