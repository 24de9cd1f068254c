#pragma once
// TZovozabermodosit: "Dolgozó bér módositás", edits the chosen wage row (rates,
// supplements, working-time type, monthly pay, paid out) and, with "Minden sort
// módosít", carries its settings over to the operator's later unpaid rows.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui
namespace Ui {
class Zovozabermodosit;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TStaffNumberEdit;

class TZovozabermodosit : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozabermodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozabermodosit() override;

    void openDialog() override;

    void FormShow();
    // Monthly pay: the hourly wage is locked, otherwise the monthly one.
    void applyRateRule();
    // "Kilépés": the row stored and, when asked, carried over; a failure keeps the dialog.
    void onCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::Zovozabermodosit> ui_;
    TStaffNumberEdit* hourlyRateEdit_ = nullptr;
    TStaffNumberEdit* monthlyRateEdit_ = nullptr;
    TStaffNumberEdit* overtimeRateEdit_ = nullptr;
    TStaffNumberEdit* weekendEdit_ = nullptr;
    TStaffNumberEdit* supplementEdit_ = nullptr;
    ui::DBLookupComboBox* workingTimeList_ = nullptr;
    ui::TMyDBCheckBox* monthlyPayCheck_ = nullptr;
    ui::TMyDBCheckBox* paidOutCheck_ = nullptr;
    QCheckBox* everyRowCheck_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
};

}  // namespace zovoza
