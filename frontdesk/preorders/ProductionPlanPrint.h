#pragma once
// The production plan's calculation prints: the receipt (the group's planned products, the
// ordered quantities and the recipes for one piece) and the A4 list of the ordered quantities.
// The ordered quantities are the ingredient totals, or one ingredient's use by product.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>

namespace kelvora {

class ProductionPlanData;
enum class PlanKind;

struct PlanPrintHeading {
    QString groupName;
    QString ingredientName;  // only over one ingredient's use
    QString operatorName;
    int count = 0;  // the receipt counter just raised
};

report::PreparedReport PreparePlanReceipt(ProductionPlanData& data, PlanKind kind, const PlanPrintHeading& heading,
                                          const QDateTime& now);
report::PreparedReport PreparePlanA4(ProductionPlanData& data, PlanKind kind, const PlanPrintHeading& heading,
                                     const QDateTime& now);

// A recipe row without a product key is the product's heading.
bool IsRecipeHeading(const QVariant& productKey);

}  // namespace kelvora
