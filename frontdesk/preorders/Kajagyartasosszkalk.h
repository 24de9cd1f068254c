#pragma once
// TKajagyartasosszkalk: "Termék gyártás összetevő kalkuláció", how much of one ingredient of the
// plan's totals each planned product needs, with the total row; printable as a counted receipt
// or on A4.
#include "frontdesk/preorders/PlanCalculationWindow.h"

#include <QString>

class QLabel;

namespace kelvora {

class TKajagyartasosszkalk : public PlanCalculationWindow {
    Q_OBJECT
public:
    TKajagyartasosszkalk(db::DataModule& dm, Session& session, const Clock& clock = Clock::system(),
                         QWidget* parent = nullptr);

    // The use of `ingredient` as `data` has just read it, shown modally.
    void showIngredientUse(ProductionPlanData& data, const QString& ingredient);

protected:
    QString ingredientName() const override { return ingredient_; }

private:
    QLabel* ingredientLabel_;
    ui::TAutosizeDBGrid* useGrid_;
    QString ingredient_;
};

}  // namespace kelvora
