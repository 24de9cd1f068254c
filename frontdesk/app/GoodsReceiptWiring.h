#pragma once
// The goods receipt with its line dialog, and the suppliers' windows: declared for the
// program, and reached from the main window's "B" and "Beszállító", the stock window's
// "Bevételez" and the goods receipt's "M".
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TBeallitasokTab;
class TFomenuTab;

void DeclareGoodsReceiptWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectGoodsReceipt(ui::WindowRegistry& windows, db::DataModule& dm, TFomenuTab& fomenu,
                         TBeallitasokTab& settings);

}  // namespace kelvora
