/*
 * Looks up two fixed list names in the data module on each call, as a reference or, through the
 * find pair, as a pointer to test.
 */
#include "core/ProductLists.h"

#include "database/DataModule.h"

namespace kelvora {

db::Dataset& ProductLists::products() const { return dm_.dataset(QStringLiteral("Kaja")); }
db::Dataset& ProductLists::stock() const { return dm_.dataset(QStringLiteral("Raktarkeszlet")); }

db::Dataset* ProductLists::findProducts() const { return dm_.findDataset(QStringLiteral("Kaja")); }
db::Dataset* ProductLists::findStock() const { return dm_.findDataset(QStringLiteral("Raktarkeszlet")); }

}  // namespace kelvora
