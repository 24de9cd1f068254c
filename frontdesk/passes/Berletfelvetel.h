#pragma once
// TBerletfelvetel: "Bérlet típus felvétel", a new pass or day-ticket type. It lands whole: the
// type, its membership of the group chosen and gate 1 accepting it; afterwards it is the current
// row of Berletek. A day ticket takes a code no other type has.
#include "core/PassRoles.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletfelvetel;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

class PassTypeEditorData;
class Session;

class TBerletfelvetel : public QDialog, public PassTypeAddDialog {
    Q_OBJECT
public:
    TBerletfelvetel(db::DataModule& dm, Session& session, const Clock& clock = Clock::system(),
                    QWidget* parent = nullptr);
    ~TBerletfelvetel() override;

    bool showAddRow() override;

    void FormShow();
    void UpdateKindControls();
    void DayTicketChosen();  // "Napijegy"
    void GroupChosen();      // "Bérletcsop. :"
    void onOkClicked();
    // The key of the type made by the last "OK"; 0 before one.
    int newType() const { return newType_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourByGroup();

    db::DataModule& dm_;
    const Clock& clock_;
    Session& session_;
    std::unique_ptr<PassTypeEditorData> data_;
    std::unique_ptr<Ui::Berletfelvetel> ui_;
    QRadioButton* passRadio_ = nullptr;
    QRadioButton* dayTicketRadio_ = nullptr;
    ui::DBLookupComboBox* passKindCombo_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QLineEdit* tariffNumberEdit_ = nullptr;
    QLineEdit* unitPriceEdit_ = nullptr;
    ui::DBLookupComboBox* vatCombo_ = nullptr;
    ui::DBLookupComboBox* passGroupCombo_ = nullptr;
    QLineEdit* occasionsEdit_ = nullptr;
    QLineEdit* minutesPerOccasionEdit_ = nullptr;
    QRadioButton* daysRadio_ = nullptr;
    QRadioButton* fixedDateRadio_ = nullptr;
    QLineEdit* expiryDaysEdit_ = nullptr;
    QLineEdit* validDaysEdit_ = nullptr;
    QDateEdit* expiryDatePicker_ = nullptr;
    QCheckBox* studentCardCheck_ = nullptr;
    QCheckBox* newMembersOnlyCheck_ = nullptr;
    QCheckBox* oncePerDayCheck_ = nullptr;
    QCheckBox* coursePassCheck_ = nullptr;
    QGroupBox* dayTicketBox_ = nullptr;
    QComboBox* barcodeCombo_ = nullptr;
    QLineEdit* extraPrice1Edit_ = nullptr;
    QLineEdit* extraPrice2Edit_ = nullptr;
    QLineEdit* extraPrice3Edit_ = nullptr;
    QLineEdit* extraPrice4Edit_ = nullptr;
    QLineEdit* extraPrice5Edit_ = nullptr;
    QLineEdit* extraPrice6Edit_ = nullptr;
    QLineEdit* extraPrice7Edit_ = nullptr;
    QLineEdit* extraPrice8Edit_ = nullptr;
    QLineEdit* extraPrice9Edit_ = nullptr;
    QLineEdit* extraPrice10Edit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int newType_ = 0;
};

}  // namespace kelvora
