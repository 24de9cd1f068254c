#pragma once
// THavikassza: "Havi kassza", a business unit's twelve months of one year: opening, closing,
// shortage and bank figures typed into the grid as they are. Leaving stores what was typed
// (a refusal keeps the window open with it) and puts the program's unit back by key.
#include "frontdesk/cashdesk/UnitBookData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Havikassza;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class Clock;

class THavikassza : public QDialog {
    Q_OBJECT
public:
    THavikassza(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock, QWidget* parent = nullptr);
    ~THavikassza() override;

    // The year's months of the unit anew, for the year chosen.
    void ReloadMonths();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void showMonths();
    void onExitClicked();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const Clock& clock_;
    UnitBookData data_;
    std::unique_ptr<Ui::Havikassza> ui_;
    ui::DBLookupComboBox* unitList_;
    ui::DBLookupComboBox* yearList_;
    ui::TAutosizeDBGrid* grid_;
    QVariant keptUnit_;
    QVariant keptWarehouse_;
    bool wired_ = false;
};

}  // namespace kelvora
