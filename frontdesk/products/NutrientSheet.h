#pragma once
// The nutrient sheet: one workbook sheet "Termékek" that lists products in column A, each with
// a bold line (name, pieces, weight) and, as ticked, its composition in percent, its nutrients
// of 100 g and its allergens.
#include "database/Decimal.h"

#include <QString>
#include <array>
#include <vector>

namespace kelvora {

inline constexpr int kNutrientAmounts = 4;  // energy (kcal), protein, fat, carbohydrate
inline constexpr int kAllergens = 11;

// The energy is kept in kcal; kJ is kcal × 4.1868.
db::Decimal Kilojoules(const db::Decimal& kilocalories);

// The allergens' names in the order of their ids (5-15).
const std::array<QString, kAllergens>& AllergenNames();

struct SheetProduct {
    QString name;
    QString pieces;  // KISZERELES as the list shows it (empty when it has none)
    bool hasRecipe = false;
    // The recipe's lines without the total row: component name and line weight (kg).
    std::vector<std::pair<QString, db::Decimal>> lines;
    db::Decimal totalWeight;  // kg
    std::array<db::Decimal, kNutrientAmounts> per100g{};
    std::array<bool, kAllergens> allergens{};
};

// What the export's three boxes ask for.
struct SheetParts {
    bool composition = true;  // "Összetevők"
    bool nutrients = true;    // "Tápanyag"
    bool allergens = true;    // "Allergén"
};

struct SheetLine {
    QString text;
    bool bold = false;
};

// The lines one product takes, in order.
std::vector<SheetLine> NutrientSheetLines(const SheetProduct& product, const SheetParts& parts);

// The sheet written to `path` whole; false with the reason when it could not be.
bool WriteNutrientSheet(const QString& path, const std::vector<SheetProduct>& products, const SheetParts& parts,
                        QString* error);

}  // namespace kelvora
