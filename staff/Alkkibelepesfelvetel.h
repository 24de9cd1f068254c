#pragma once
// TAlkkibelepesfelvetel: "Kezelő belépés felvétel", records the start of a new
// employment period of the chosen operator.
#include "shared/Clock.h"
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
namespace Ui {
class Alkkibelepesfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TAlkkibelepesfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TAlkkibelepesfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TAlkkibelepesfelvetel() override;

    void setClock(const kelvora::Clock& clock) { clock_ = &clock; }
    void openDialog() override;

    void FormShow();
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Ticking "Kilépés :" proposes the open period's entry: OK then closes that period.
    void onLeavingToggled(bool on);
    std::unique_ptr<Ui::Alkkibelepesfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QDateEdit* entryDateEdit_ = nullptr;
    QCheckBox* leavingCheck_ = nullptr;
    QDateEdit* leavingDateEdit_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
    const kelvora::Clock* clock_ = &kelvora::Clock::system();
};

}  // namespace zovoza
