#pragma once
// The product catalogue and its lookup lists, the cabinets' stock, the single product sale and
// the counter sale's screen with its item, table and payment dialogs.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclareCatalogueWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void DeclareStockWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void DeclareProductSaleWindow(ui::WindowRegistry& windows, db::DataModule& dm);
void DeclarePointOfSaleWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
