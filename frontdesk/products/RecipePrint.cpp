/*
 * Fills the recipe report from a product name and the open recipe view, and hands the result to
 * whatever output the caller chose.
 */
#include "frontdesk/products/RecipePrint.h"

#include "core/ReportRows.h"
#include "database/Dataset.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

namespace kelvora {

report::PreparedReport PrepareRecipe(const QString& productName, db::Dataset& recipeView, QStringList* warnings) {
    report::Report r;
    r.load(QStringLiteral(":/reports/receptura.xml"));
    // Both source names have to match those the report template uses. The report is given pointers
    // to these locals, so prepare has to run before they go out of scope.
    RowSource product(QStringLiteral("frxDBKaja"), {{QStringLiteral("MEGNEV"), productName}});
    DatasetSource lines(QStringLiteral("frxDBKajaturmix_Lekerdez"), recipeView);
    r.setDataSource(&product);
    r.setDataSource(&lines);
    report::PreparedReport prepared = r.prepare();
    if (warnings) *warnings = r.warnings();
    return prepared;
}

RecipeOutput RecipePreviewOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
}

}  // namespace kelvora
