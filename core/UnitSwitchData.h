#pragma once
// The unit switch's data: the booking boards whose resource lists (rooms, machine groups,
// courts, beds, pools) follow the business unit in force, and their lists read for a unit.
#include <QList>

namespace db {
class DataModule;
}

namespace kelvora {

// The tab pages of the boards whose lists follow the unit.
QList<int> UnitBoardPages();
// The board's resource list read again for `unit`; its detail lists are closed first and the
// lists it needs are opened.
void ReloadBoardResources(db::DataModule& dm, int page, int unit);

}  // namespace kelvora
