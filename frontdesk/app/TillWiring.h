#pragma once
// The till and its dialogs, the business units with their groups, and the unit and month takings.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class MainWindow;
class TFomenuTab;

void DeclareTillWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void DeclareUnitWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectTill(ui::WindowRegistry& windows, db::DataModule& dm, MainWindow& form, TFomenuTab& fomenu);

}  // namespace kelvora
