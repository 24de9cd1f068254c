#pragma once
// The point-of-sale screen's product list, the shared "Raktarkeszlet" list of the current
// warehouse: while the screen is up it offers the finished products for sale read down the
// name index a screenful at a time, a row found by its product through that index; when the
// screen closes the list is the stock list the other windows know again.
#include <QString>

namespace db {
class DataModule;
}  // namespace db

namespace kelvora {

// The stock list's usual query, with `narrowing` ("and K.Bevetelezesnel='T'") before its order.
QString StockListSql(const QString& narrowing = {});

// The goods receipt's list: the products marked for goods receipt, read down the name index,
// a row found by its product (KAJAAZON) through that index.
void OfferReceiptProducts(db::DataModule& dm);

// Returns whether the list was open before (a window behind the screen reading it).
bool OfferSaleProducts(db::DataModule& dm, bool streetOnly);
void RestoreStockProducts(db::DataModule& dm, bool reopen);
// The offered product whose barcode (KAJA.EAN, letter case ignored) is the code becomes the
// list's current row; false when no offered product has it.
bool LocateSaleProductByBarcode(db::DataModule& dm, const QString& code);

}  // namespace kelvora
