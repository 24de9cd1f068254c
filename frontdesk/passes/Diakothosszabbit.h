#pragma once
// TDiakothosszabbit: the student card of the current member ("Diákothosszabbít"), opened by
// the pass sale's checks. "Diák" is stored at once; "OK" extends the card to the chosen date,
// for a student only.
#include "core/MemberRoles.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QPushButton;

namespace ui {
class DBEdit;
class TDBDateEdit;
}  // namespace ui

namespace Ui {
class Diakothosszabbit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TMyDBCheckBox;
}

namespace kelvora {

class TDiakothosszabbit : public QDialog, public StudentCardDialog {
    Q_OBJECT
public:
    explicit TDiakothosszabbit(db::DataModule& dm, const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TDiakothosszabbit() override;

    void showStudentCard() override;

    void FormShow();
    void onStudentClicked();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Dataset& members();
    bool isStudent();
    void showPicker();

    db::DataModule& dm_;
    const Clock& clock_;
    std::unique_ptr<Ui::Diakothosszabbit> ui_;
    ui::DBEdit* cardNumberEdit_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::TDBDateEdit* cardExpiryEdit_ = nullptr;
    ui::TMyDBCheckBox* studentCheck_ = nullptr;
    QDateEdit* extendToPicker_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
