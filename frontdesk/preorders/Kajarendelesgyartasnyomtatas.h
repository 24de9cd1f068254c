#pragma once
// TKajarendelesgyartasnyomtatas: the delivery note of one delivery run, for one business unit
// or for all; "Mind" prints one note per unit that has lines in the run.
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/ProductionData.h"
#include "frontdesk/preorders/ProductionPrint.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TKajarendelesgyartasnyomtatas : public QDialog, public DeliveryListWindow {
    Q_OBJECT
public:
    TKajarendelesgyartasnyomtatas(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);

    void setPrintOutput(ReportOutput output) { print_ = std::move(output); }

    // DeliveryListWindow
    void showDeliveryList() override { exec(); }

    void LoadDeliveryDates();
    void ReloadDeliveryList();
    // 1 the list shown; 2 one list per business unit with lines in the run.
    void PrintDeliveryList(int mode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printShown();
    void onUnitBoxToggled();

    db::DataModule& dm_;
    const Session& session_;
    ProductionData data_;
    QCheckBox* unitBox_;
    QComboBox* unitChoice_;
    QComboBox* runChoice_;
    ui::TAutosizeDBGrid* grid_;
    QPushButton* allButton_;
    QPushButton* currentButton_;
    QPushButton* exitButton_;
    ReportOutput print_;
};

}  // namespace kelvora
