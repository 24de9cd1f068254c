#pragma once
// TEvesnaptar: "Évesnaptár", the days of a financial year, where the kind of each day
// ("Munkanap", "Szabadnap", "Ünnepnap") is changed. Choosing a year moves the shared
// year list.
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Evesnaptar;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TEvesnaptar : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TEvesnaptar(db::DataModule& dm, QWidget* parent = nullptr);
    ~TEvesnaptar() override;

    void openDialog() override;
    Ui::Evesnaptar& form() { return *ui_; }

    void FormShow();
    // "Frissítés": a pending change stored, the days read again, on the same day.
    void BitBtn1Click();
    // "Kilépés": a pending change stored, closed.
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Evesnaptar> ui_;
    db::DataModule& dm_;
};

}  // namespace zovoza
