#pragma once
// The facility windows of the front desk: the sunbed, court and massage-bed group editors with
// their add dialogs and the tube-change log, the training types, and the room and pool windows
// with their add dialogs, each connected to the dialogs it opens.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclareFacilityWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
