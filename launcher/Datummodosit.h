#pragma once
// "Dátumot módosít": sets the workstation's clock to the picked date and time. The
// launcher creates it but no path of the launcher shows it.
#include "shared/Clock.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace Ui {
class Datummodosit;
}

namespace verevo {

// Sets the local clock; false without the right to change it.
bool SetLocalClock(const QDateTime& when);

class TDatummodosit : public QDialog {
    Q_OBJECT
public:
    explicit TDatummodosit(QWidget* parent = nullptr);
    ~TDatummodosit() override;

    void FormShow();

    // The clock setter used by "OK" (tests put a recorder here).
    std::function<bool(const QDateTime&)> setClock = SetLocalClock;
    // The clock the pickers start from (tests put a fixed time here).
    const kelvora::Clock* workstationClock = &kelvora::Clock::system();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();
    void onCancelClicked();
    void onSyncClicked();

    std::unique_ptr<Ui::Datummodosit> ui_;
    QDateEdit* datePicker_ = nullptr;
    QTimeEdit* timePicker_ = nullptr;
    QComboBox* timeServerList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* syncButton_ = nullptr;
};

}  // namespace verevo
