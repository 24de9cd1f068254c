#pragma once
// TTagokcsoptagsagfelvetel2: "Tagcsoport felvétel" of the member-group editor: a member,
// chosen by name or by a code read into the field, into the group the editor shows.
#include "core/MemberLists.h"
#include "frontdesk/members/MemberGroupWindows.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Tagokcsoptagsagfelvetel2;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;

class TTagokcsoptagsagfelvetel2 : public QDialog, public GroupMemberAddDialog {
    Q_OBJECT
public:
    // The code field joins the registry: the card reader hands its code to ProcessCodeField.
    TTagokcsoptagsagfelvetel2(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                              QWidget* parent = nullptr);
    ~TTagokcsoptagsagfelvetel2() override;

    void showAddGroupMember() override { exec(); }
    void FormShow();
    // The member of the code becomes the chosen one; the field is emptied.
    void ProcessCodeField();
    void MemberChosen();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokcsoptagsagfelvetel2> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ui::DBLookupComboBox* memberBox_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    std::unique_ptr<MemberLookup> lookup_;
};

}  // namespace kelvora
