#pragma once
// TMunkaido: "Munkaidő", makes the schedule rows of a chosen financial year for every
// operator that lacks them, showing each operator as it is done.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class DBLookupComboBox;
}  // namespace ui
namespace Ui {
class Munkaido;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TMunkaido : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TMunkaido(db::DataModule& dm, QWidget* parent = nullptr);
    ~TMunkaido() override;

    void openDialog() override;

    // The total of operators and the latest year chosen.
    void PrepareYearChoice();
    // "OK": every operator's rows of the chosen year; the window stays open.
    void onOkClicked();
    bool running() const { return running_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::Munkaido> ui_;
    ui::DBLookupComboBox* yearList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* operatorNameLabel_ = nullptr;
    QLabel* doneCountLabel_ = nullptr;
    QLabel* totalCountLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    bool running_ = false;
    bool closeWhenDone_ = false;
};

}  // namespace zovoza
