#pragma once
// What the main window's "Beállítások" tab decides itself besides opening windows: the
// registration of the rights catalogue, the declaration document and the product and stock
// views the pre-order list works on.
#include <QStringList>
#include <functional>

class QWidget;

namespace db {
class DataModule;
}
namespace report {
class PreparedReport;
}

namespace kelvora {

// "Jogok": asks first (false on No, nothing done). While the catalogue is rebuilt the main
// window reads "Vellomar", the caption the catalogue knows it by; its own caption comes back
// also when the rebuild fails.
bool RegisterRightsCatalogue(QWidget& mainWindow, const std::function<void()>& rebuild);

// "Nyilatkozat": the invoicing program's declaration, one A4 page of fixed text.
report::PreparedReport PrepareDeclaration(QStringList* warnings = nullptr);

// The statements of the product dataset `Kaja` and the warehouse stock `Raktarkeszlet`:
// the pre-order list's (finished products offered for sale only) and the one left after it.
QString PreOrderProductSql();
QString PreOrderStockSql();
QString AfterPreOrderStockSql();

// "Rendelések": `show` runs on the pre-order list's views; afterwards the stock holds every
// active product of the warehouse outside product group 3 again, also when `show` fails.
void ShowWithPreOrderViews(db::DataModule& dm, const std::function<void()>& show);

}  // namespace kelvora
