#pragma once
// Zeroing every quantity of a warehouse (PROC_RAKTARKESZLET_MODOSIT, MELYIK 2) after
// the operator confirmed it twice: the front desk's exit, the cabinet window's "0" and
// the order window's "Raktár=0" ask the same questions. And the stock window's price sync
// (MELYIK 3).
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

// "Valóban nullázzuk a <name> raktáron lévő mennyiségeit?" asked twice; on two Yes answers
// as above. True when it was zeroed.
bool ZeroWarehouseConfirmedTwice(db::DataModule& dm, int warehouseKey, const QString& warehouseName, int unitKey);

// "Valóban szinkronizáljuk a <to> árait a <from>hoz?"; on Yes the gross sale prices of the
// second warehouse become those of the same products in the first, in one action, and the
// stock lists are read again. True when they were synchronised.
bool SyncWarehousePricesAsked(db::DataModule& dm, int fromWarehouse, const QString& fromName, int toWarehouse,
                              const QString& toName, int unitKey);

}  // namespace kelvora
