#pragma once
// The staff program's group, rights, lookup-list and allowed-program windows: declared
// with the program's windows and connected to the main window's buttons.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace zovoza {

class StaffLists;
class TZovozamodosit;

void DeclareSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm, StaffLists& lists);
void ConnectSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm, StaffLists& lists, TZovozamodosit& main);

}  // namespace zovoza
