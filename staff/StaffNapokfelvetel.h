#pragma once
// TStaffNapokfelvetel: "Napok felvétel", a public holiday by its "MM.DD." date and name.
// The fields keep what was typed between uses.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class Napokfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TStaffNapokfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TStaffNapokfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TStaffNapokfelvetel() override;

    void openDialog() override;
    // The date as typed: points kept, a blank where no digit was typed.
    QString typedDate() const;
    void onOkClicked();

private:
    std::unique_ptr<Ui::Napokfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* dateEdit_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
};

}  // namespace zovoza
