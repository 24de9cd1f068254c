#pragma once
// TUjzovoza: "Új kezelő felvétele", records a new operator with his personal and payroll
// data, then his schedule and wage rows for this financial year and the later ones.
#include "shared/Clock.h"
#include "staff/NewOperator.h"
#include "staff/StaffRoles.h"

#include <QDialog>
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
    void setClock(const kelvora::Clock& clock) { clock_ = &clock; }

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
    const kelvora::Clock* clock_ = &kelvora::Clock::system();
    std::optional<int> created_;
};

}  // namespace zovoza
