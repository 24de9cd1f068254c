#pragma once
// What the two calculation windows of the production plan share: the group's planned products
// and its recipes for one piece beside what the window calculates, "Blokk" (F3) counting the
// receipt on the workstation and printing it on the receipt printer, "A4" (F4) showing the A4
// list in the preview, Esc leaving.
#include "frontdesk/preorders/ProductionPlanData.h"
#include "frontdesk/preorders/ProductionPlanPrint.h"
#include "frontdesk/preorders/ProductionPrint.h"
#include "shared/Clock.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class PlanCalculationWindow : public QDialog {
    Q_OBJECT
public:
    void setClock(const Clock& clock) { clock_ = &clock; }
    // The receipt goes straight to its printer, the A4 list to the preview.
    void setPrintOutputs(ReportOutput receipt, ReportOutput a4) {
        receipt_ = std::move(receipt);
        a4_ = std::move(a4);
    }

    void onReceiptClicked();
    void onA4Clicked();

protected:
    struct Controls {
        ui::TAutosizeDBGrid* products = nullptr;
        ui::TAutosizeDBGrid* recipes = nullptr;
        QPlainTextEdit* recipeNotes = nullptr;
        QPushButton* receiptButton = nullptr;
        QPushButton* a4Button = nullptr;
        QPushButton* exitButton = nullptr;
    };
    PlanCalculationWindow(db::DataModule& dm, Session& session, PlanKind kind, const Clock& clock, QWidget* parent);
    // After setupUi: the shared controls connected.
    void attach(const Controls& controls);
    // The plan's products, recipes and the group's notes shown from `data`.
    void showPlan(ProductionPlanData& data);
    // What the prints say above their rows.
    virtual QString ingredientName() const { return {}; }
    void keyPressEvent(QKeyEvent* event) override;

    db::DataModule& dm_;
    Session& session_;
    ProductionPlanData* data_ = nullptr;

private:
    QString printerOf(const char* column) const;
    PlanPrintHeading heading() const;

    PlanKind kind_;
    const Clock* clock_;
    Controls c_;
    ReportOutput receipt_;
    ReportOutput a4_;
};

}  // namespace kelvora
