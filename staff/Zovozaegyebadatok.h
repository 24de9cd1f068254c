#pragma once
// TZovozaegyebadatok: the add dialog the four lookup-list editors share; its captions,
// labels and fields follow the mode set before it is shown.
#include "staff/LookupLists.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class Zovozaegyebadatok;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TZovozaegyebadatok : public QDialog {
    Q_OBJECT
public:
    explicit TZovozaegyebadatok(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozaegyebadatok() override;

    // The operator selected in the main window records the row.
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    // Another mode number leaves the dialog as it was; the mode lasts until the next call.
    void SetListMode(int mode);
    const LookupListMode* mode() const { return mode_; }

    void FormShow();
    // "OK": the row added and the list reopened; a refusal keeps the dialog and its input.
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozaegyebadatok> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* firstEdit_ = nullptr;
    QLineEdit* secondEdit_ = nullptr;
    QLineEdit* overtimeEdit_ = nullptr;
    QLineEdit* hoursEdit_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QLabel* overtimeLabel_ = nullptr;
    QLabel* hoursLabel_ = nullptr;
    db::DataModule& dm_;
    std::function<int()> recorder_;
    const LookupListMode* mode_ = nullptr;
};

}  // namespace zovoza
