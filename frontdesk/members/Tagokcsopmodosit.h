#pragma once
// TTagokcsopmodosit: "Tagcsoportot módosít", the member groups. The group chosen in the
// lookup is edited in place (name and note); "+" and "-" beside it add and delete groups,
// those of "Tagok :" put members into the group and take them out. The day-ticket group 1
// is never listed.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"
#include "frontdesk/members/MemberGroupWindows.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Tagokcsopmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TTagokcsopmodosit : public QDialog, public MemberGroupEditor {
    Q_OBJECT
public:
    TTagokcsopmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TTagokcsopmodosit() override;

    void setDialogs(NewGroupDialog* newGroup, GroupMemberAddDialog* addMember);
    void showMemberGroups() override { exec(); }

    void FormShow();
    // The members of the current group into "Tagok :", by name.
    void ListGroupMembers();
    void GroupChosen();  // the lookup closed or a key released in it
    void onNewGroupClicked();
    void onDeleteGroupClicked();
    void onAddMemberClicked();
    void onRemoveMemberClicked();
    void onExitClicked();

    db::Dataset& members() const { return *members_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::Dataset& groups();
    int currentGroup();
    // The group's pending name or note stored; false (the reason shown) when refused.
    bool storeGroupEdits();
    void showCurrentGroup();
    QMetaObject::Connection groupFollow_;

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokcsopmodosit> ui_;
    ui::TAutosizeDBGrid* memberGrid_ = nullptr;
    QPushButton* newGroupButton_ = nullptr;
    QPushButton* deleteGroupButton_ = nullptr;
    QPushButton* addMemberButton_ = nullptr;
    QPushButton* removeMemberButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* remarkEdit_ = nullptr;
    ui::DBLookupComboBox* groupBox_ = nullptr;
    std::unique_ptr<db::Dataset> members_;
    MemberGroups writes_;
    ui::Wired<NewGroupDialog> newGroup_{"Tagokcsopmodosit.newGroup_"};
    ui::Wired<GroupMemberAddDialog> addMember_{"Tagokcsopmodosit.addMember_"};
};

}  // namespace kelvora
