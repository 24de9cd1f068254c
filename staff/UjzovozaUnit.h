#pragma once
// TUjzovoza: "Új kezelő felvétele", records a new operator with his personal and payroll
// data, then his schedule and wage rows for this financial year and the later ones.
#include "staff/NewOperator.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Ujzovoza;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TUjzovoza : public QDialog, public NewOperatorEntry {
    Q_OBJECT
public:
    explicit TUjzovoza(db::DataModule& dm, QWidget* parent = nullptr);
    ~TUjzovoza() override;

    // The date the dialog takes as today (tests set their own).
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

    std::optional<int> enterNewOperator() override;
    // What the fields hold, as OK would store it.
    NewOperator typed() const;

    void FormShow();
    // "OK": records the operator; a refusal or a failure keeps the dialog and its input.
    void BitBtn1Click();
    void BitBtn2Click();

    Ui::Ujzovoza& form() { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Ujzovoza> ui_;
    db::DataModule& dm_;
    std::function<QDate()> today_;
    std::optional<int> created_;
};

}  // namespace zovoza
