#pragma once
// The pass windows: the type editor with the dialogs of its lists, the change dialogs of the
// pass selected in the "Főmenü" tab's list, and the coupons and discount rules.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TFomenuTab;

void DeclarePassChangeWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectPassChangeWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu);
void DeclarePricingWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectPricingWindows(ui::WindowRegistry& windows, TFomenuTab& fomenu);
void ConnectPassTypeEditor(ui::WindowRegistry& windows, TFomenuTab& fomenu);

}  // namespace kelvora
