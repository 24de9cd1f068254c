#pragma once
// The "Bér" page of the main window: one employee's wage row of the chosen month with
// its products and total, the booked items, and the "Kiadva" lock.
#include "shared/Wired.h"
#include "staff/Payroll.h"
#include "staff/StaffData.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui
namespace Ui {
class BerTab;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TStaffNumberEdit;

class StaffDialog;
class StaffLists;
class TDolgozoTab;
struct StaffSession;

// The chosen wage row's figures (zeros when there is none).
WageFigures ChosenWageFigures(db::DataModule& dm);

class TBerTab : public QWidget {
    Q_OBJECT
public:
    TBerTab(db::DataModule& dm, StaffSession& session, StaffLists& lists, TDolgozoTab& employees,
            QWidget* parent = nullptr);
    ~TBerTab() override;

    void setPrintDialog(StaffDialog* dialog) { print_ = dialog; }
    // The page's year, month and group lists follow the main window's selectors.
    ui::DBLookupComboBox* groupList() const { return groupList_; }
    ui::DBLookupComboBox* monthList() const { return monthList_; }
    ui::DBLookupComboBox* yearList() const { return yearList_; }

    // The page's show step.
    void showPage();
    void groupChosen();
    void monthChosen();
    void yearChosen();
    // The chosen operator changed elsewhere (the "Dolgozó" page).
    void operatorChanged();
    // Products and total of the wage row; the hourly or monthly field greyed by the switch.
    void SumPayrollItems();
    // "Fizetés :" is locked once the wage was paid out.
    void applyPaidOutLock();
    void onAllEmployeesClicked();

private:
    void employeeChosen(int key);
    // The schedule's worked hours and overtime of the chosen wage row's month.
    void showScheduleHours();
    void reloadSelectors();

    std::unique_ptr<Ui::BerTab> ui_;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* monthList_ = nullptr;
    ui::DBLookupComboBox* yearList_ = nullptr;
    ui::DBLookupComboBox* employeeList_ = nullptr;
    ui::DBLookupComboBox* allEmployeesList_ = nullptr;
    QCheckBox* allEmployeesCheck_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QLabel* employeeLabel_ = nullptr;
    ui::TMyDBCheckBox* paidOutCheck_ = nullptr;
    TStaffNumberEdit* hoursEdit_ = nullptr;
    TStaffNumberEdit* hourlyRateEdit_ = nullptr;
    TStaffNumberEdit* monthlyRateEdit_ = nullptr;
    TStaffNumberEdit* overtimeHoursEdit_ = nullptr;
    TStaffNumberEdit* overtimeRateEdit_ = nullptr;
    ui::TAutosizeDBGrid* bookedItemsGrid_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QLabel* scheduledHoursLabel_ = nullptr;
    QLabel* scheduledOvertimeLabel_ = nullptr;
    QLineEdit* hourlyProductEdit_ = nullptr;
    QLineEdit* overtimeProductEdit_ = nullptr;
    QLineEdit* supplementEdit_ = nullptr;
    QLineEdit* weekendEdit_ = nullptr;
    QLineEdit* finesEdit_ = nullptr;
    QLineEdit* deductionsEdit_ = nullptr;
    QLineEdit* allowancesEdit_ = nullptr;
    QLineEdit* totalEdit_ = nullptr;
    QGroupBox* payBox_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffSession& session_;
    StaffLists& lists_;
    TDolgozoTab& employees_;
    ui::Wired<StaffDialog> print_{"BerTab.print_"};
    bool following_ = false;
};

}  // namespace zovoza
