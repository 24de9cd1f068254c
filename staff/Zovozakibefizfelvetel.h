#pragma once
// TZovozakibefizfelvetel: "Dolgozó ki és befizetései", books an allowance, a deduction
// or a fine on the chosen wage row: deductions and fines are stored negative and
// allowances positive, whatever sign is typed.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Ui {
class Zovozakibefizfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TZovozakibefizfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozakibefizfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozakibefizfelvetel() override;

    void openDialog() override;

    void FormShow();
    // "OK": the item booked; a refusal or a failure keeps the dialog and its input.
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The message, and the amount field ready for correction.
    void refuseAmount(const QString& message);
    std::unique_ptr<Ui::Zovozakibefizfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* descriptionEdit_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* secondNoteEdit_ = nullptr;
    QRadioButton* allowanceRadio_ = nullptr;
    QRadioButton* deductionRadio_ = nullptr;
    QRadioButton* penaltyRadio_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
};

}  // namespace zovoza
