#pragma once
// TEvfelvetel: "Pénzügyi év lérehozása", creates a financial year or completes an
// existing one (calendar, revenue-book rows, every operator's schedule rows), keeps
// the public holidays and the workstation's VAT-rate choices of the revenue book.
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"

#include <QDialog>
#include <QVariant>
#include <memory>

namespace Ui {
class Evfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TEvfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TEvfelvetel(db::DataModule& dm, StaffSession& session, QWidget* parent = nullptr);
    ~TEvfelvetel() override;

    void openDialog() override;
    Ui::Evfelvetel& form() { return *ui_; }
    // "+" opens the holiday dialog.
    void setHolidayEntry(StaffDialog* dialog) { holidayEntry_ = dialog; }

    void FormShow();
    // "OK": creates or checks the year named in "Év :".
    void BitBtn1Click();
    // "Mégse".
    void BitBtn2Click();
    // "Vátoztat": the revenue book's VAT rates from the chosen date.
    void BitBtn3Click();
    void BitBtn4Click();
    // "-": the selected holiday deleted.
    void BitBtn5Click();

signals:
    // A year step has ended: the main window's year lists and schedules follow.
    void yearStepDone();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void storeWorkstationRow();
    QVariant selectedOperator() const;

    std::unique_ptr<Ui::Evfelvetel> ui_;
    db::DataModule& dm_;
    StaffSession& session_;
    StaffDialog* holidayEntry_ = nullptr;
};

}  // namespace zovoza
