#pragma once
// TKajagyartaskalk: "Termék gyártás kalkuláció", the ingredient totals of the plan beside the
// group's planned products and recipes; "Kalkuláció" (F1, or a double click) shows one
// ingredient's use by product.
#include "frontdesk/preorders/PlanCalculationWindow.h"
#include "shared/Wired.h"

class QLabel;

namespace kelvora {

class TKajagyartasosszkalk;

class TKajagyartaskalk : public PlanCalculationWindow {
    Q_OBJECT
public:
    TKajagyartaskalk(db::DataModule& dm, Session& session, const Clock& clock = Clock::system(),
                     QWidget* parent = nullptr);

    void setIngredientWindow(TKajagyartasosszkalk* window) { ingredientWindow_ = window; }
    // The totals `data` has just read, shown modally.
    void showCalculation(ProductionPlanData& data);

    void onCalculateClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* groupLabel_;
    ui::TAutosizeDBGrid* totalsGrid_;
    QPushButton* calculateButton_;
    ui::Wired<TKajagyartasosszkalk> ingredientWindow_{"Kajagyartaskalk.ingredientWindow_"};
};

}  // namespace kelvora
