/*
 * Points the data module's group list at the plan's own query while the plan is shown, and runs
 * three calculations of one stored procedure for the group the list stands on. openPlan and
 * closePlan belong together: between them everyone who uses the module's group list sees the
 * plan's query. The calculations take the group from the list's current row, so the list must be
 * open and on a group before they run. They receive only keys and, for one ingredient, its total,
 * so a quantity still being typed has to be stored first with storePlannedQuantities.
 */
#include "frontdesk/preorders/ProductionPlanData.h"

#include "core/ListEditing.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"

namespace kelvora {
namespace {

// This text is also the mark by which isPlanOpen knows the plan's list, so openPlan must set it
// unchanged.
const QString kPlanGroups = QStringLiteral("select * from Kajagycsop where Aktiv='T' and Azon<>1 order by Megnev");
const QString kModuleGroups = QStringLiteral("select * from KAJAGYCSOP where Aktiv='T' order by Megnev");

// Builds the dataset without opening it: the parameters are still unset here, and reopen gives
// them before the first read.
std::unique_ptr<db::Dataset> calculation(db::DataModule& dm, const char* name, const QString& sql) {
    db::DatasetOptions options;
    options.readOnly = true;
    return std::make_unique<db::Dataset>(dm.connection(), QString::fromLatin1(name), sql, options);
}

// The rows are closed before the parameters change, so that the new values take effect with a
// fresh run of the statement. Parameters not named in the map are left as they are.
void reopen(db::Dataset& rows, const QVariantMap& params) {
    rows.close();
    for (auto it = params.begin(); it != params.end(); ++it) rows.setParam(it.key(), it.value());
    rows.open();
    rows.fetchAll();
}

}  // namespace

ProductionPlanData::ProductionPlanData(db::DataModule& dm)
    : dm_(dm), totals_(calculation(dm, "KajakalkQuery",
                                   QStringLiteral("select Mennys,Mertek,Megnev,Kajaazon from "
                                                  "PROC_KAJAGYCSOP_LEKERDEZ(4,:Kajagycsoport,:Raktar,null,null)"))),
      recipes_(calculation(dm, "KajakalkQuery2",
                           QStringLiteral("select Mennys,Mertek,Megnev,Kajaazon,Sorszam from "
                                          "PROC_KAJAGYCSOP_LEKERDEZ(2,:Kajagycsoport,:Raktar,null,null)"))),
      ingredientUse_(calculation(
          dm, "KajakalkQuery3",
          QStringLiteral("select Mennys,Mertek,Megnev,Kajaazon,Sorszam from "
                         "PROC_KAJAGYCSOP_LEKERDEZ(3,:Kajagycsoport,:Raktar,:Osszetevoazon,:Mennyiseg)"))) {}

ProductionPlanData::~ProductionPlanData() = default;

db::Dataset& ProductionPlanData::groups() { return dm_.dataset(QStringLiteral("Kajagycsop")); }
db::Dataset& ProductionPlanData::products() { return dm_.dataset(QStringLiteral("Kajagy")); }
db::Dataset& ProductionPlanData::totals() { return *totals_; }
db::Dataset& ProductionPlanData::recipes() { return *recipes_; }
db::Dataset& ProductionPlanData::ingredientUse() { return *ingredientUse_; }

void ProductionPlanData::openPlan() {
    db::Dataset& list = groups();
    // The key is read before the list closes; it stays null when the list is closed or on no row,
    // and then there is no group to return to.
    const QVariant kept = list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
    // The products follow the group list: closed while it moves, read once where it stops.
    db::Dataset& planned = products();
    planned.close();
    list.close();
    list.setSql(kPlanGroups);
    ReopenListOn(list, kept);
    list.fetchAll();
    planned.open();
    planned.fetchAll();
}

// An open list is not enough, because the module's own query may be open in the same dataset; the
// statement has to match too.
bool ProductionPlanData::isPlanOpen() { return groups().isOpen() && groups().sql() == kPlanGroups; }

void ProductionPlanData::closePlan() {
    db::Dataset& list = groups();
    const QVariant kept = list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
    // Only the plan shows the products: left closed, they are not read again each time the
    // group list moves (here and in the groups' editor).
    products().close();
    list.close();
    list.setSql(kModuleGroups);
    ReopenListOn(list, kept);
    totals_->close();
}

void ProductionPlanData::storePlannedQuantities() {
    db::ActionGuard guard(dm_.connection());
    db::Dataset& planned = products();
    // Outside Browse an edit or insert is pending. If the post throws, the commit below is not
    // reached.
    if (planned.isOpen() && planned.state() != db::Dataset::State::Browse) planned.post();
    guard.commit();
}

void ProductionPlanData::calculate(const QVariant& warehouse) {
    // Both calculations get the same group and warehouse, so the totals and the recipes describe
    // the same plan.
    const QVariant group = groups().field(QStringLiteral("AZON"));
    const QVariantMap params{{QStringLiteral("Kajagycsoport"), group}, {QStringLiteral("Raktar"), warehouse}};
    reopen(*totals_, params);
    reopen(*recipes_, params);
    dm_.commitRetaining();
}

void ProductionPlanData::calculateIngredient(const QVariant& warehouse, const QVariant& ingredient,
                                             const QVariant& total) {
    // The ingredient and its total come from the caller, while the group is read from the list
    // again: it must still be the one the totals were calculated for.
    reopen(*ingredientUse_, {{QStringLiteral("Kajagycsoport"), groups().field(QStringLiteral("AZON"))},
                             {QStringLiteral("Raktar"), warehouse},
                             {QStringLiteral("Osszetevoazon"), ingredient},
                             {QStringLiteral("Mennyiseg"), total}});
    dm_.commitRetaining();
}

int ProductionPlanData::countReceipt(Session& session, PlanKind kind) {
    // Each kind of print has its own counter, so totals and ingredient receipts are numbered
    // apart.
    return RaiseWorkstationCounter(
        dm_, session, kind == PlanKind::Totals ? QStringLiteral("NYOMTSZAML1") : QStringLiteral("NYOMTSZAML2"));
}

}  // namespace kelvora
