#pragma once
// TAlkkibelepesfelvetel: "Kezelő belépés felvétel", records the start of a new
// employment period of the chosen operator.
#include "staff/StaffRoles.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Alkkibelepesfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TAlkkibelepesfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TAlkkibelepesfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TAlkkibelepesfelvetel() override;

    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    void openDialog() override;
    Ui::Alkkibelepesfelvetel& form() { return *ui_; }

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Alkkibelepesfelvetel> ui_;
    db::DataModule& dm_;
    std::function<QDate()> today_;
};

}  // namespace zovoza
