/*
 * Fills two report templates from the plan's datasets and returns them prepared, without printing.
 * The kind chooses which calculation supplies the ordered rows, and both prints take them through
 * the same helper under the same source name. Nothing is calculated here: the datasets are printed
 * as they stand, so the calculation for the wanted kind must have been run before.
 */
#include "frontdesk/preorders/ProductionPlanPrint.h"

#include "core/ReportRows.h"
#include "frontdesk/preorders/ProductionPlanData.h"
#include "report/Report.h"

namespace kelvora {
namespace {

db::Dataset& orderedRows(ProductionPlanData& data, PlanKind kind) {
    return kind == PlanKind::Totals ? data.totals() : data.ingredientUse();
}

}  // namespace

// A null key and a key of 0 both mean a heading. The grids use this test too, so screen and
// receipt mark the same rows.
bool IsRecipeHeading(const QVariant& productKey) { return productKey.isNull() || productKey.toInt() == 0; }

report::PreparedReport PreparePlanReceipt(ProductionPlanData& data, PlanKind kind, const PlanPrintHeading& heading,
                                          const QDateTime& now) {
    report::Report r;
    r.load(QStringLiteral(":/reports/termek_gyartas_blokk.xml"));
    // The report is given the addresses of these local sources, so they have to live until prepare
    // has read them at the end of the function.
    DatasetSource products(QStringLiteral("frxDBKajagy"), data.products());
    DatasetSource ordered(QStringLiteral("frxDBKajakalk"), orderedRows(data, kind));
    DatasetSource recipes(QStringLiteral("frxDBKajakalk2"), data.recipes());
    r.setDataSource(&products);
    r.setDataSource(&ordered);
    r.setDataSource(&recipes);
    r.setText(QStringLiteral("Memo1"), heading.groupName);
    // Over the totals the ingredient's name is emptied rather than skipped, so no text of the
    // template remains there.
    r.setText(QStringLiteral("Memo2"), kind == PlanKind::IngredientUse ? heading.ingredientName : QString());
    r.setText(QStringLiteral("Memo16"), heading.operatorName);
    r.setText(QStringLiteral("Memo17"), QString::number(heading.count));
    // Every planned product with its pieces.
    report::ReportObject* pieces = r.object(QStringLiteral("MemoDarab"));
    // The unit is added to the text the template already holds, so this must come after load.
    pieces->text += QStringLiteral(" db");
    // Runs before each row of the ordered quantities. The weight is set both ways, because the
    // objects are reused from row to row and bold would otherwise stay on after a total row.
    r.setBeforePrint(QStringLiteral("MasterData2"), [](report::Report& rep) {
        const bool total =
            rep.value(QStringLiteral("frxDBKajakalk"), QStringLiteral("MEGNEV")).toString() == kIngredientTotalName;
        for (const char* name : {"MemoNev", "MemoMertek", "MemoMenny"})
            rep.object(QString::fromLatin1(name))->font.bold = total;
    });
    // The rule line is shown only at a heading, which sets each product's recipe apart from the
    // one before; on ingredient rows it is hidden again.
    r.setBeforePrint(QStringLiteral("MasterData3"), [](report::Report& rep) {
        const bool heading = IsRecipeHeading(rep.value(QStringLiteral("frxDBKajakalk2"), QStringLiteral("KAJAAZON")));
        rep.object(QStringLiteral("MemoRNev"))->font.bold = heading;
        rep.object(QStringLiteral("LineFej"))->visible = heading;
    });
    return r.prepare(now);
}

// Only the ordered rows are registered, and the heading's count is not used: the A4 list carries
// no receipt number.
report::PreparedReport PreparePlanA4(ProductionPlanData& data, PlanKind kind, const PlanPrintHeading& heading,
                                     const QDateTime& now) {
    report::Report r;
    r.load(QStringLiteral(":/reports/termek_gyartas_a4.xml"));
    DatasetSource ordered(QStringLiteral("frxDBKajakalk"), orderedRows(data, kind));
    r.setDataSource(&ordered);
    r.setText(QStringLiteral("Memo1"), heading.groupName);
    r.setText(QStringLiteral("Memo2"), kind == PlanKind::IngredientUse ? heading.ingredientName : QString());
    r.setText(QStringLiteral("Memo5"), heading.operatorName);
    return r.prepare(now);
}

}  // namespace kelvora
