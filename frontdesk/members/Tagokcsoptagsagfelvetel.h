/*
 * Declares a modal dialog whose addMemberToGroup blocks in exec() until OK succeeds or the user
 * cancels.
 */
#pragma once
// TTagokcsoptagsagfelvetel: "Tagcsoport felvétel" of the member editor: the member it shows
// into the group chosen here.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Tagokcsoptagsagfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TTagokcsoptagsagfelvetel : public QDialog, public MemberGroupAddDialog {
    Q_OBJECT
public:
    TTagokcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    // Defined in the .cpp file, because Ui::Tagokcsoptagsagfelvetel is incomplete here and
    // unique_ptr must delete it.
    ~TTagokcsoptagsagfelvetel() override;

    void addMemberToGroup() override { exec(); }
    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Held by reference, so the data module must outlive the dialog, as must the window registry
    // below.
    db::DataModule& dm_;
    // Must stay below dm_: members are initialised in order of declaration, and this one is built
    // from it.
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokcsoptagsagfelvetel> ui_;
    // The widgets belong to the form; these pointers are null until the constructor has run
    // setupUi and looked them up.
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ui::DBLookupComboBox* groupBox_ = nullptr;
};

}  // namespace kelvora
