/*
 * Looks up the shared order datasets in the data module by fixed names, afresh at each call. The
 * class holds just the module reference, so it is cheap to create wherever a list is needed.
 */
#include "core/OrderLists.h"

#include "database/DataModule.h"

namespace kelvora {

db::Dataset& OrderLists::orders() const { return dm_.dataset(QStringLiteral("Rendjegy")); }
db::Dataset& OrderLists::lines() const { return dm_.dataset(QStringLiteral("KMTorzs")); }
db::Dataset& OrderLists::gathered() const { return dm_.dataset(QStringLiteral("KMTorzs_Lekerdez")); }
db::Dataset& OrderLists::shopUnits() const { return dm_.dataset(QStringLiteral("Egyseg2")); }

db::Dataset* OrderLists::findOrders() const { return dm_.findDataset(QStringLiteral("Rendjegy")); }
db::Dataset* OrderLists::findShopUnits() const { return dm_.findDataset(QStringLiteral("Egyseg2")); }

}  // namespace kelvora
