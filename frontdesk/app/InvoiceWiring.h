#pragma once
// The invoice dialog with its small dialogs, and the invoicing windows of the settings tab.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclareInvoiceWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
