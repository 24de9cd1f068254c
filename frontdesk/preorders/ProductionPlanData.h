#pragma once
// The reads and writes of the production plan: the production groups offered (group 1 never),
// the group's active products whose planned quantities (KAJA.GYARTMENNY) the kitchen types, the
// three calculations of PROC_KAJAGYCSOP_LEKERDEZ (the ingredient totals, the recipes for one
// piece, one ingredient's use by product) and the workstation's receipt counters.
#include "shared/NumberField.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

// Room of a planned quantity: a kitchen plan of at most 99999 pieces, with KAJA.GYARTMENNY's
// four decimals; times a recipe line it still fits the calculation's numbers.
inline constexpr ui::NumberRoom kPlannedQuantityRoom{5, 4, false};

// The name of the total row of an ingredient's use.
inline const QString kIngredientTotalName = QStringLiteral("ÖSSZESEN");

// What a calculation window shows: the ingredient totals, or one ingredient's use by product.
enum class PlanKind { Totals, IngredientUse };

class ProductionPlanData {
public:
    explicit ProductionPlanData(db::DataModule& dm);
    ~ProductionPlanData();

    db::Dataset& groups();         // Kajagycsop
    db::Dataset& products();       // Kajagy, the current group's active products
    db::Dataset& totals();         // mode 4
    db::Dataset& recipes();        // mode 2
    db::Dataset& ingredientUse();  // mode 3

    // The active groups but group 1, by name, with the products of the current one, all read.
    void openPlan();
    bool isPlanOpen();
    // The group list given back the query the data module starts with, on the same group.
    void closePlan();
    // A pending edit of a planned quantity posted and committed; a refusal is thrown and the edit kept.
    void storePlannedQuantities();
    // The totals and the recipes of the current group for the warehouse, read anew.
    void calculate(const QVariant& warehouse);
    // The use of one ingredient of the totals by the group's products, with its total row.
    void calculateIngredient(const QVariant& warehouse, const QVariant& ingredient, const QVariant& total);
    // The workstation's receipt counter raised by one and committed; the new count.
    int countReceipt(Session& session, PlanKind kind);

private:
    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> totals_;
    std::unique_ptr<db::Dataset> recipes_;
    std::unique_ptr<db::Dataset> ingredientUse_;
};

}  // namespace kelvora
