/*
 * Gives the product windows typed access to datasets shared through the data module. Most
 * accessors look a dataset up by its fixed name, while products, stock, receipts, their lines and
 * the first warehouse go through the helpers of the core lists. The class keeps nothing but the
 * reference to the data module, so two instances over the same module reach the same lists.
 */
#include "frontdesk/products/ProductTables.h"

#include "core/OrderLists.h"
#include "core/ProductLists.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"

namespace kelvora {

// The name must match the data module's spelling; callers get a reference and own nothing.
db::Dataset& ProductTables::named(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

// The helper is a temporary, gone after this statement, so the returned dataset has to live
// outside it.
db::Dataset& ProductTables::products() { return ProductLists(dm_).products(); }
db::Dataset& ProductTables::optionProducts() { return named("Kajaopciok"); }
db::Dataset& ProductTables::optionSurcharges() { return named("Kajararafizet_Lekerdez"); }
db::Dataset& ProductTables::productGroups() { return named("Kajacsop"); }
db::Dataset& ProductTables::makers() { return named("Kajagyarto"); }
db::Dataset& ProductTables::productionGroups() { return named("Kajagycsop"); }
db::Dataset& ProductTables::productionPosts() { return named("Kajagyposzt"); }
db::Dataset& ProductTables::vatRates() { return named("Afakulcs"); }
db::Dataset& ProductTables::measures() { return named("Merteke"); }
db::Dataset& ProductTables::ntakCategories() { return named("Ntakfkat"); }
db::Dataset& ProductTables::ntakSubcategories() { return named("Ntakakat"); }
db::Dataset& ProductTables::discountRates() { return named("Kamat"); }
db::Dataset& ProductTables::warehouses() { return Warehouses(dm_); }
db::Dataset& ProductTables::otherWarehouses() { return named("Raktar2"); }
db::Dataset& ProductTables::stock() { return ProductLists(dm_).stock(); }
db::Dataset& ProductTables::otherStock() { return named("Raktarkeszlet2"); }
db::Dataset& ProductTables::stockMoves() { return named("RaktarmozgasQuery1"); }
db::Dataset& ProductTables::cabinets() { return named("Szekreny"); }
db::Dataset& ProductTables::cabinetStock() { return named("Szekrenykeszlet"); }
db::Dataset& ProductTables::makerStock() { return named("KajaturmixQuery1"); }
db::Dataset& ProductTables::mixScratch() { return named("Kajamixtemp"); }
db::Dataset& ProductTables::receipts() { return OrderLists(dm_).orders(); }
db::Dataset& ProductTables::receiptLines() { return OrderLists(dm_).lines(); }
db::Dataset& ProductTables::lineOptions() { return named("KMOTorzs"); }
db::Dataset& ProductTables::suppliers() { return named("Beszallito"); }
db::Dataset& ProductTables::supplierProducts() { return named("Kajabeszallito"); }

// Opens in the order given, so a list that depends on another's row belongs after it. A list named
// twice is opened once. The pointers must not be null.
void ProductTables::openClosed(std::initializer_list<db::Dataset*> lists) {
    for (db::Dataset* list : lists)
        if (!list->isOpen()) list->open();
}

}  // namespace kelvora
