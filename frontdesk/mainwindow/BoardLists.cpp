#include "frontdesk/mainwindow/BoardLists.h"

#include "database/DataModule.h"

namespace kelvora {

db::Dataset& BoardLists::instructors() const { return dm_.dataset(QStringLiteral("Oktatok")); }
db::Dataset& BoardLists::classTypes() const { return dm_.dataset(QStringLiteral("Edzestipus")); }
db::Dataset& BoardLists::passGroups() const { return dm_.dataset(QStringLiteral("Berletcsop")); }

}  // namespace kelvora
