#pragma once
// Zeroing every quantity of a warehouse (PROC_RAKTARKESZLET_MODOSIT, MELYIK 2) after
// the operator confirmed it twice: the front desk's exit, the cabinet window's "0" and
// the order window's "Raktár=0" ask the same questions.
#include <QString>

namespace db {
class DataModule;
}

namespace kelvora {

// Stock rows of the warehouse, tools ("kellék") left out, whose quantity is not zero.
int StockRowsWithQuantity(db::DataModule& dm, int warehouseKey);

// "Nullázzuk a <name> raktáron lévő mennyiségeit?", then "Valóban nullázzuk a …"; on two
// Yes answers the warehouse's quantities become zero in one action and the stock lists
// are read again. True when it was zeroed.
bool ZeroWarehouseAsked(db::DataModule& dm, int warehouseKey, const QString& warehouseName, int unitKey);

}  // namespace kelvora
