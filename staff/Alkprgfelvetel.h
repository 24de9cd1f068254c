#pragma once
// TAlkprgfelvetel: "Alkprgfelvetel": a program the selected operator may run is recorded (only listed, no program reads it).
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
namespace Ui {
class Alkprgfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TAlkprgfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TAlkprgfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    ~TAlkprgfelvetel() override;

    void openDialog() override { exec(); }

    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Alkprgfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QComboBox* programList_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
};

}  // namespace zovoza
