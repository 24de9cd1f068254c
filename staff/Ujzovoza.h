#pragma once
// TUjzovoza: "Új kezelő felvétele", records a new operator with his personal and payroll
// data, then his schedule and wage rows for this financial year and the later ones.
#include "shared/Clock.h"
#include "staff/NewOperator.h"
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Ujzovoza;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
}

namespace zovoza {

class StaffLists;

class TUjzovoza : public QDialog, public NewOperatorEntry {
    Q_OBJECT
public:
    TUjzovoza(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TUjzovoza() override;

    // The date the dialog takes as today (tests set their own).
    void setClock(const kelvora::Clock& clock) { clock_ = &clock; }

    std::optional<int> enterNewOperator() override;
    // What the fields hold, as OK would store it.
    NewOperator typed() const;

    void FormShow();
    // "OK": records the operator; a refusal or a failure keeps the dialog and its input.
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Ujzovoza> ui_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QLineEdit* addressEdit_ = nullptr;
    QLineEdit* phoneEdit_ = nullptr;
    QLineEdit* birthPlaceEdit_ = nullptr;
    QLineEdit* idCardEdit_ = nullptr;
    QLineEdit* motherNameEdit_ = nullptr;
    QLineEdit* maidenNameEdit_ = nullptr;
    QLineEdit* taxIdEdit_ = nullptr;
    QLineEdit* taxNumberEdit_ = nullptr;
    QLineEdit* socialSecurityEdit_ = nullptr;
    QLineEdit* pensionFundNumberEdit_ = nullptr;
    QLineEdit* startingWageEdit_ = nullptr;
    QLineEdit* emailEdit_ = nullptr;
    QDateEdit* birthDatePicker_ = nullptr;
    QDateEdit* pensionFundDatePicker_ = nullptr;
    QComboBox* lunchBreakCombo_ = nullptr;
    QCheckBox* familyAllowanceCheck_ = nullptr;
    ui::DBLookupComboBox* pensionFundCombo_ = nullptr;
    ui::DBLookupComboBox* childrenCombo_ = nullptr;
    ui::DBLookupComboBox* educationCombo_ = nullptr;
    ui::DBLookupComboBox* warehouseCombo_ = nullptr;
    QLabel* warehouseLabel_ = nullptr;
    ui::DBLookupComboBox* groupCombo_ = nullptr;
    ui::DBLookupComboBox* unitCombo_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    db::DataModule& dm_;
    StaffLists& lists_;
    StaffData data_{dm_};
    const kelvora::Clock* clock_ = &kelvora::Clock::system();
    std::optional<int> created_;
};

}  // namespace zovoza
