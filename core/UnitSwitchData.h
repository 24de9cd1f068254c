#pragma once
// The unit switch's data: the booking boards whose resource lists (rooms, machine groups,
// courts, beds, pools) follow the business unit in force, and their lists read for a unit.
#include <QList>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The tab pages of the boards whose lists follow the unit.
QList<int> UnitBoardPages();
// The board's resource list read again for `unit`; its detail lists are closed first and the
// lists it needs are opened.
void ReloadBoardResources(db::DataModule& dm, int page, int unit);
// The units the switch offers (the active units with their warehouse), in a list of its own:
// choosing in it moves no list the rest of the program reads.
std::unique_ptr<db::Dataset> UnitChoices(db::DataModule& dm);

// A unit taking effect (also after an operator switch): the information line, the caption,
// the warehouse, and the booking boards the operator sees reload their rooms, pools and groups.
// The current row of Egyseg becomes the unit in force.
void ApplyBusinessUnit(db::DataModule& dm, ui::WindowRegistry& windows);
// The listed unit of that key becomes the unit in force (the unit list follows it); a key
// the list does not offer changes nothing.
void ApplyBusinessUnitKey(db::DataModule& dm, ui::WindowRegistry& windows, const QVariant& unit);

}  // namespace kelvora
