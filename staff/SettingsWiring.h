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

class TZovozamodosit;

void DeclareSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm, TZovozamodosit& main);

}  // namespace zovoza
