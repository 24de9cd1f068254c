#pragma once
// What the stock browser's lists decide: the quantity filter of each list as the text of
// its query, the filter's caption for the printed list, and the colour of a row's text.
#include <QColor>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace kelvora {

// The five radios under each list, in their order.
enum class QuantityFilter { All = 0, Positive, Zero, Negative, NonZero };

// "Mind", ">0", "=0", "<0", "<>0".
QString FilterCaption(QuantityFilter filter);
// The condition on a quantity column ("and RK.Mennyiseg>0"); empty for "Mind".
QString QuantityCondition(QuantityFilter filter, const QString& column);
// The stock rows of warehouse :azon (product group 3 left out, active rows) by product name.
// With `byNameIndex` the rows come walking the products' name index (IX_KAJA_MEGNEV), so the
// first screenful arrives at once however large the catalogue; without it (a database made
// before the index) the database sorts them.
QString WarehouseStockSql(QuantityFilter filter, bool byNameIndex);
// Whether the database has the products' name index.
bool HasProductNameIndex(db::Connection& connection);
// The contents of cabinet :azon by product name.
QString CabinetStockSql(QuantityFilter filter);

// Text colour of a stock row on the grids' black ground: red below 0, yellow at 0, lime above.
QColor QuantityColour(const QVariant& quantity);

}  // namespace kelvora
