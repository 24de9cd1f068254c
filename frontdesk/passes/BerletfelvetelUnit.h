#pragma once
// TBerletfelvetel: "Bérlet típus felvétel", a new pass or day-ticket type. It lands whole: the
// type, its membership of the group chosen and gate 1 accepting it; afterwards it is the current
// row of Berletek. A day ticket takes a code no other type has.
#include "core/PassRoles.h"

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
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TBerletfelvetel : public QDialog, public PassTypeAddDialog {
    Q_OBJECT
public:
    TBerletfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletfelvetel() override;

    bool showAddRow() override;

    void FormShow();
    void UpdateKindControls();
    void DayTicketChosen();  // "Napijegy"
    void GroupChosen();      // "Bérletcsop. :"
    void BitBtn1Click();     // "OK"
    // The key of the type made by the last "OK"; 0 before one.
    int newType() const { return newType_; }

    QLineEdit* Edit(int number) const;  // 1 name … 8 validity days, 9 … 18 "+Ár1 :" … "+Ár10 :"
    ui::DBLookupComboBox* DBLookupComboBox(int number) const;  // 1 VAT, 2 group, 3 main kind
    QComboBox* ComboBox1() const;                              // "Vonalkód :"
    QRadioButton* RadioButton(int number) const;               // 1 "Bérlet", 2 "Napijegy", 3 days, 4 fixed date
    QCheckBox* CheckBox(int number) const;                     // 1 student, 2 new members only, 3 once a day
    QDateEdit* DateTimePicker1() const;
    QGroupBox* GroupBox1() const;
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset& ds(const char* name);
    void colourByGroup();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Berletfelvetel> ui_;
    int newType_ = 0;
};

}  // namespace kelvora
