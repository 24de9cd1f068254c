#pragma once
// TAlkprgfelvetel: "Alkprgfelvetel": a program the selected operator may run is recorded (only listed, no program reads it).
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Alkprgfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TAlkprgfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TAlkprgfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TAlkprgfelvetel() override;

    void openDialog() override { exec(); }
    Ui::Alkprgfelvetel& form() { return *ui_; }

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Alkprgfelvetel> ui_;
    db::DataModule& dm_;
};

}  // namespace zovoza
