/*
 * Edits member groups in one modal window: a lookup picks the current row of the group list, two
 * bound fields edit that row, and a grid lists its members from a dataset the dialog owns. Pending
 * edits are stored before another group is shown, before a group or member is added, before a
 * group is deleted and before the window closes; a refusal stops the action. Afterwards
 * showCurrentGroup and ListGroupMembers bring the lookup and the grid back in step with the
 * current row. setDialogs supplies the windows that the add buttons open.
 */
#include "frontdesk/members/Tagokcsopmodosit.h"

#include "ui_Tagokcsopmodosit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>

namespace kelvora {

TTagokcsopmodosit::TTagokcsopmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsopmodosit>()),
      members_(MakeGroupMemberList(dm.connection())), writes_(dm) {
    ui_->setupUi(this);
    memberGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    newGroupButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteGroupButton_ = designed<QPushButton>(this, "BitBtn2");
    addMemberButton_ = designed<QPushButton>(this, "BitBtn3");
    removeMemberButton_ = designed<QPushButton>(this, "BitBtn4");
    exitButton_ = designed<QPushButton>(this, "BitBtn5");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    remarkEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    groupBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    setObjectName(QStringLiteral("Tagokcsopmodosit"));
    // The grid is bound once, because members_ stays the same object for the dialog's life and
    // ListGroupMembers only has it listed anew.
    memberGrid_->setDataset(members_.get());
    // Cells cannot be edited in place; memberships change through the buttons and their handlers.
    memberGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memberGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<QPushButton*, void (TTagokcsopmodosit::*)()> buttons[] = {
        {newGroupButton_, &TTagokcsopmodosit::onNewGroupClicked},
        {deleteGroupButton_, &TTagokcsopmodosit::onDeleteGroupClicked},
        {addMemberButton_, &TTagokcsopmodosit::onAddMemberClicked},
        {removeMemberButton_, &TTagokcsopmodosit::onRemoveMemberClicked}};
    // The init-capture copies the member pointer: the table is gone when the constructor returns,
    // and C++17 does not let a lambda capture a structured binding by name.
    for (const auto& [button, handler] : buttons)
        ui::on(button, &QPushButton::clicked, this,
               [this, h = handler] { ui::runGuarded([this, h] { (this->*h)(); }); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // activated comes from a choice by the user, not from setCurrentIndex, so showCurrentGroup
    // does not lead back into GroupChosen.
    ui::on(groupBox_, qOverload<int>(&QComboBox::activated), this, [this] { GroupChosen(); });
    CentreOnScreen(this);
}

TTagokcsopmodosit::~TTagokcsopmodosit() = default;

void TTagokcsopmodosit::setDialogs(NewGroupDialog* newGroup, GroupMemberAddDialog* addMember) {
    newGroup_ = newGroup;
    addMember_ = addMember;
}

db::Dataset& TTagokcsopmodosit::groups() { return lists_.memberGroups(); }

int TTagokcsopmodosit::currentGroup() { return CurrentGroup(dm_); }

void TTagokcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsopmodosit::FormShow() {
    // The lists are opened first, since the bindings and the member list below work on them.
    OpenGroupLists(dm_, false);
    db::Dataset& list = groups();
    BindGroupChoice(dm_, groupBox_);
    nameEdit_->bind(&list, QStringLiteral("MEGNEV"));
    remarkEdit_->bind(&list, QStringLiteral("MEGJEGY"));
    // Once per showing: a guarded handler is no member pointer, so Qt cannot keep it unique.
    QObject::disconnect(groupFollow_);
    // On the first showing groupFollow_ is still empty and the disconnect does nothing; later it
    // drops the link of the previous showing, so showCurrentGroup runs once per change.
    groupFollow_ = ui::on(&list, &db::Dataset::currentChanged, this, &TTagokcsopmodosit::showCurrentGroup);
    ListGroupMembers();
    groupBox_->setFocus();
}

void TTagokcsopmodosit::showCurrentGroup() {
    const QSignalBlocker block(groupBox_);
    // A group that is not in the lookup gives index -1, which leaves the lookup without a choice.
    groupBox_->setCurrentIndex(groupBox_->findData(currentGroup()));
}

void TTagokcsopmodosit::ListGroupMembers() {
    ListGroupOn(*members_, currentGroup());
    // Fields and headings pair by position: NEV stands under NÉV, EAN under VONALKÓD.
    memberGrid_->datasetModel()->setColumns({"NEV", "EAN", "AZON"}, {"NÉV", "VONALKÓD", "AZON"});
    memberGrid_->AutoSizeColumns();
}

bool TTagokcsopmodosit::storeGroupEdits() { return StorePendingEdits(dm_, {QStringLiteral("Tagokcsop")}); }

void TTagokcsopmodosit::GroupChosen() {
    // A name or note changed on the group shown is stored before another one is shown; edits
    // that cannot be stored keep their group on screen.
    if (storeGroupEdits()) {
        const QVariant key = groupBox_->currentData();
        // With nothing selected currentData is invalid, and the current row stays where it is.
        if (key.isValid()) groups().locate(QStringLiteral("AZON"), key);
    }
    // This also undoes a refused choice: if group 5 is picked while edits to group 3 cannot be
    // stored, the row is still 3 and the lookup returns to 3.
    showCurrentGroup();
    ListGroupMembers();
}

void TTagokcsopmodosit::onNewGroupClicked() {
    ui::ButtonDisabler off(newGroupButton_);
    if (!storeGroupEdits()) return;
    newGroup_->showNewGroup();
    // showNewGroup reports no result, so the list and the lookup are refreshed after a cancel too.
    groups().fetchAll();
    groupBox_->reload();
    showCurrentGroup();
}

void TTagokcsopmodosit::onDeleteGroupClicked() {
    ui::ButtonDisabler off(deleteGroupButton_);
    const int group = currentGroup();
    if (group <= 0 || !storeGroupEdits()) return;
    // When the delete is refused nothing has changed, so nothing is reloaded.
    if (!writes_.deleteGroup(group)) return;
    db::Dataset& list = groups();
    // No key is passed, because the row that was current has just been deleted and could not be
    // found again.
    ReopenListOn(list, QVariant());
    list.fetchAll();
    groupBox_->reload();
    showCurrentGroup();
    // The list below follows the group now shown, so no member seems to be in a group that is gone.
    ListGroupMembers();
}

void TTagokcsopmodosit::onAddMemberClicked() {
    ui::ButtonDisabler off(addMemberButton_);
    if (currentGroup() <= 0 || !storeGroupEdits()) return;
    addMember_->showAddGroupMember();
    ListGroupMembers();
}

void TTagokcsopmodosit::onRemoveMemberClicked() {
    ui::ButtonDisabler off(removeMemberButton_);
    // A closed list or an index below 0 means there is no row to take a membership from.
    if (!members_->isOpen() || members_->currentIndex() < 0) return;
    // This AZON is that of the row in members_; the field of the same name in groups() is the
    // group's key.
    if (!writes_.removeMembership(members_->field(QStringLiteral("AZON")).toInt())) return;
    ReloadMemberships(dm_);
    ListGroupMembers();
}

void TTagokcsopmodosit::onExitClicked() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storeGroupEdits()) return;
    members_->close();
    // The only way out: it also ends a reject(), so exec() returns Accepted however the window was
    // closed.
    QDialog::accept();
}

// Escape and the window's close button arrive here in a QDialog, so they store pending edits just
// as the exit button does.
void TTagokcsopmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
