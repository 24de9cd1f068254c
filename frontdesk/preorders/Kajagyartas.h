#pragma once
// TKajagyartas: "Termék gyártás", the production plan: a production group chosen, the quantity
// to produce typed per active product of the group (kept on the product until typed over);
// "Kalkuláció" (F1, or a double click) stores what was typed and shows the ingredient totals.
#include "frontdesk/preorders/ProductionPlanData.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDialog>

class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;
class TKajagyartaskalk;

class TKajagyartas : public QDialog {
    Q_OBJECT
public:
    TKajagyartas(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);

    void setCalculationWindow(TKajagyartaskalk* window) { calculationWindow_ = window; }

    void FormShow();
    void onGroupChosen();
    void onCalculateClicked();
    void onExitClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void reject() override;

private:
    void showCurrentGroup();
    bool takeTypedQuantity();

    const Session& session_;
    ProductionPlanData data_;
    ui::DBLookupComboBox* groupChoice_;
    ui::TAutosizeDBGrid* productsGrid_;
    QPushButton* calculateButton_;
    QPushButton* exitButton_;
    ui::Wired<TKajagyartaskalk> calculationWindow_{"Kajagyartas.calculationWindow_"};
};

}  // namespace kelvora
