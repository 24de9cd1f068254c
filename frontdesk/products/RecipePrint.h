#pragma once
// The printed recipe of a product (A4 landscape): the product's name, then every row of the
// recipe view with its unit, unit weight, quantity and weight, the total row included.
#include "report/PreparedReport.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Dataset;
}

namespace kelvora {

report::PreparedReport PrepareRecipe(const QString& productName, db::Dataset& recipeView,
                                     QStringList* warnings = nullptr);

// Where the prepared recipe goes, with the workstation's A4 printer (empty: the default
// printer): the preview in the program, a recording double in tests.
using RecipeOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
RecipeOutput RecipePreviewOutput();

}  // namespace kelvora
