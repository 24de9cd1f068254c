#pragma once
// The product area's shared lists, by what they hold: the windows bind their grids and
// combos to these and read their current rows, never a dataset looked up by its name.
#include <initializer_list>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class ProductTables {
public:
    explicit ProductTables(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& products();           // KAJA, active, by name
    db::Dataset& optionProducts();     // products sold as options, with their price
    db::Dataset& optionSurcharges();   // a product's option surcharges (procedure)
    db::Dataset& productGroups();      // KAJACSOP
    db::Dataset& makers();             // KAJAGYARTO
    db::Dataset& productionGroups();   // KAJAGYCSOP
    db::Dataset& productionPosts();    // KAJAGYPOSZT
    db::Dataset& vatRates();           // AFAKULCS
    db::Dataset& measures();           // MERTEKE
    db::Dataset& ntakCategories();     // NTAKFKAT
    db::Dataset& ntakSubcategories();  // NTAKAKAT
    db::Dataset& discountRates();      // KAMAT
    db::Dataset& warehouses();         // RAKTAR, the first warehouse picked
    db::Dataset& otherWarehouses();    // RAKTAR, the second warehouse of a move
    db::Dataset& stock();              // RAKTARKESZLET of the first warehouse
    db::Dataset& otherStock();         // RAKTARKESZLET of the second warehouse
    db::Dataset& stockMoves();         // the stock movement view
    db::Dataset& cabinets();           // SZEKRENY
    db::Dataset& cabinetStock();       // SZEKRENYKESZLET of the cabinet
    db::Dataset& makerStock();         // a maker's opened stock (the recipe mixer)
    db::Dataset& mixScratch();         // KAJAMIXTEMP of the operator
    db::Dataset& receipts();           // RENDJEGY, open
    db::Dataset& receiptLines();       // KMTORZS of the receipt
    db::Dataset& lineOptions();        // KMOTORZS of the line
    db::Dataset& suppliers();          // BESZALLITO
    db::Dataset& supplierProducts();   // KAJABESZALLITO of the supplier

    // Opens those of the lists that are closed; an open one stays on its row.
    static void openClosed(std::initializer_list<db::Dataset*> lists);

private:
    db::Dataset& named(const char* name);

    db::DataModule& dm_;
};

}  // namespace kelvora
