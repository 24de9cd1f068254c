#pragma once
// The settings windows: the system settings with the e-mail addresses, the logos, the sellers,
// the printing and the closed days.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclareSettingsWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
