#pragma once
// TEgysegbevetel: "Egység bevétel", one month of a business unit's revenue book. The unit,
// year and month lists choose the rows; the figures are typed into either grid and the
// days are coloured by their type. Leaving stores what was typed (a refusal keeps the window
// open with it) and puts the program's unit back by key.
#include "frontdesk/cashdesk/UnitBookData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Egysegbevetel;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class Clock;

class TEgysegbevetel : public QDialog {
    Q_OBJECT
public:
    TEgysegbevetel(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock,
                   QWidget* parent = nullptr);
    ~TEgysegbevetel() override;

    // The month's rows of the unit anew, for the year and the month chosen.
    void ReloadRevenueDays();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void showBook();
    void onPeriodChosen();
    void onExitClicked();
    void showChosenRows();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const Clock& clock_;
    UnitBookData data_;
    std::unique_ptr<Ui::Egysegbevetel> ui_;
    ui::DBLookupComboBox* unitList_;
    ui::DBLookupComboBox* yearList_;
    ui::DBLookupComboBox* monthList_;
    ui::TAutosizeDBGrid* fullGrid_;
    ui::TAutosizeDBGrid* partGrid_;
    ui::TMyDBCheckBox* correctBox_;
    QVariant keptUnit_;
    QVariant keptWarehouse_;
    bool wired_ = false;
};

}  // namespace kelvora
