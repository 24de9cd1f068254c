#pragma once
// TEvfelvetel: "Pénzügyi év lérehozása", creates a financial year or completes an
// existing one (calendar, revenue-book rows, every operator's schedule rows), keeps
// the public holidays and the workstation's VAT-rate choices of the revenue book.
#include "shared/Wired.h"
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"

#include <QDialog>
#include <QVariant>
#include <array>
#include <memory>

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui
namespace Ui {
class Evfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TEvfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TEvfelvetel(db::DataModule& dm, StaffSession& session, StaffLists& lists, QWidget* parent = nullptr);
    ~TEvfelvetel() override;

    void openDialog() override;
    // "+" opens the holiday dialog.
    void setHolidayEntry(StaffDialog* dialog) { holidayEntry_ = dialog; }

    void FormShow();
    // "OK": creates or checks the year named in "Év :".
    void onOkClicked();
    // "Mégse".
    void onCancelClicked();
    // "Vátoztat": the revenue book's VAT rates from the chosen date.
    void onChangeVatClicked();
    void onAddHolidayClicked();
    // "-": the selected holiday deleted.
    void onRemoveHolidayClicked();

signals:
    // A year step has ended: the main window's year lists and schedules follow.
    void yearStepDone();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Posts a holiday edited in the list (its day checked); false when it names no day.
    bool storeHolidayEdit();
    void storeWorkstationRow();
    QVariant selectedOperator() const;

    std::unique_ptr<Ui::Evfelvetel> ui_;
    QLineEdit* yearEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* changeVatButton_ = nullptr;
    QPushButton* addHolidayButton_ = nullptr;
    QPushButton* removeHolidayButton_ = nullptr;
    QDateEdit* vatFromDate_ = nullptr;
    ui::TAutosizeDBGrid* holidayGrid_ = nullptr;
    // The revenue book's VAT-rate choices, one a column of kVatColumns.
    std::array<ui::DBLookupComboBox*, 6> vatRateCombos_{};
    db::DataModule& dm_;
    StaffData data_;
    StaffSession& session_;
    StaffLists& lists_;
    ui::Wired<StaffDialog> holidayEntry_{"Evfelvetel.holidayEntry_"};
};

}  // namespace zovoza
