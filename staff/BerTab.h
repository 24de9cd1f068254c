#pragma once
// The "Bér" page of the main window: one employee's wage row of the chosen month with
// its products and total, the booked items, and the "Kiadva" lock.
#include "staff/Payroll.h"

#include <QWidget>
#include <memory>

namespace Ui {
class BerTab;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffDialog;
class TDolgozoTab;
struct StaffSession;

// The chosen wage row's figures (zeros when there is none).
WageFigures ChosenWageFigures(db::DataModule& dm);

class TBerTab : public QWidget {
    Q_OBJECT
public:
    TBerTab(db::DataModule& dm, StaffSession& session, TDolgozoTab& employees, QWidget* parent = nullptr);
    ~TBerTab() override;

    Ui::BerTab& form() { return *ui_; }
    void setPrintDialog(StaffDialog* dialog) { print_ = dialog; }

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
    void CheckBox1Click();

private:
    void employeeChosen(int key);
    void reloadSelectors();

    std::unique_ptr<Ui::BerTab> ui_;
    db::DataModule& dm_;
    StaffSession& session_;
    TDolgozoTab& employees_;
    StaffDialog* print_ = nullptr;
    bool following_ = false;
};

}  // namespace zovoza
