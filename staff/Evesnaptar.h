#pragma once
// TEvesnaptar: "Évesnaptár", the days of a financial year, where the kind of each day
// ("Munkanap", "Szabadnap", "Ünnepnap") is changed. Choosing a year moves the shared
// year list.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui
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

    void FormShow();
    // "Frissítés": a pending change stored, the days read again, on the same day.
    void onRefreshClicked();
    // "Kilépés": a pending change stored, closed.
    void onCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // A day's kind typed into the list is stored whichever way the dialog closes.
    void done(int result) override;

private:
    std::unique_ptr<Ui::Evesnaptar> ui_;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    ui::TAutosizeDBGrid* calendarGrid_ = nullptr;
    ui::DBLookupComboBox* yearList_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
};

}  // namespace zovoza
