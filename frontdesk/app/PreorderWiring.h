#pragma once
// The pre-orders: the order list with its entry window, deposit and item dialogs, production and
// receiving, the supplementary orders and returns, and the production plan.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclarePreorderWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
