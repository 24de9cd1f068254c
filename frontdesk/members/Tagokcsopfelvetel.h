#pragma once
// TTagokcsopfelvetel: "Tagcsoport felvétel", a new member group with its name and note. A
// refusal (a required field empty) keeps the dialog open with what was typed.
#include "core/MemberLists.h"
#include "frontdesk/members/MemberGroupWindows.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Tagokcsopfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TTagokcsopfelvetel : public QDialog, public NewGroupDialog {
    Q_OBJECT
public:
    TTagokcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TTagokcsopfelvetel() override;

    void showNewGroup() override { exec(); }
    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokcsopfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
};

}  // namespace kelvora
