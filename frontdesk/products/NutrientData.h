#pragma once
// What the nutrient dialog reads and writes: a product's own nutrient table (KAJATAPANYAG, the
// fifteen values by id), the same values as its recipe adds them up, the fifteen written as one
// action, the table deleted; and the rows of the nutrient sheet for the editor's product list.
#include "database/Decimal.h"
#include "frontdesk/products/NutrientSheet.h"

#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace db {
class DataModule;
}

namespace kelvora {

// One of the fifteen values: ids 1-4 the amounts of 100 g (energy in kcal, the rest in grams),
// 5-15 the allergens.
struct NutrientKind {
    int id;
    const char* storedName;    // MEGNEV written at insert
    int unitKey;               // MERTEKEAZON written at insert
    const char* recipeColumn;  // the recipe view's per-100 g or allergen column
    const char* pieceColumn;   // the per-piece column (amounts only)
};
const std::array<NutrientKind, kNutrientAmounts + kAllergens>& NutrientKinds();

struct NutrientValues {
    std::array<db::Decimal, kNutrientAmounts> amounts{};
    std::array<bool, kAllergens> allergens{};
};

// A row of the product's own table.
struct StoredNutrient {
    db::Decimal amount;
    bool present = false;
};

// The recipe's total row: 100 g and one piece.
struct RecipeNutrients {
    NutrientValues per100g;
    std::array<db::Decimal, kNutrientAmounts> perPiece{};
};

class NutrientData {
public:
    explicit NutrientData(db::DataModule& dm);

    // The product's flag TAPANYAGVAN is 'T'.
    bool hasOwnTable(const QVariant& product);
    // The product's active rows by id; ids outside 1-15 are left out.
    std::map<int, StoredNutrient> storedValues(const QVariant& product);
    // The recipe's total row counted in the warehouse; nothing when there is no recipe.
    std::optional<RecipeNutrients> recipeTotals(const QVariant& product, const QVariant& warehouse);
    // All fifteen as one action: the rows the product has are changed, the missing ones added.
    void store(const QVariant& product, const NutrientValues& values, const QVariant& operatorKey);
    // The product has no nutrient row afterwards; its flag stays.
    void deleteAll(const QVariant& product);
    // The sheet's products: the shared product list as it stands, in its order, each with its
    // recipe counted in the warehouse.
    std::vector<SheetProduct> sheetProducts(const QVariant& warehouse);
    // The shared list of the product's rows (`Kajatapanyag`) read again where it is open.
    void reopenList();

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
