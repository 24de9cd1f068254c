/*
 * Edits the business unit groups in place: the text fields are bound to the groups dataset, the
 * list picks the group and the grid shows its members. showGroups opens and binds everything on
 * each showing, and showCurrentGroup then follows the dataset's current row. Before either add
 * button runs its dialog, the group's pending edits are stored. The exit button and reject share
 * onExitClicked, which commits the typed fields, checks the name and stores before closing.
 */
#include "frontdesk/cashdesk/Egysegcsopmodosit.h"

#include "ui_Egysegcsopmodosit.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

namespace {

// Gives a null value when the dataset is closed or has no current row, so callers need one isNull
// test to cover both.
QVariant currentKey(db::Dataset& list) {
    if (!list.isOpen() || list.currentIndex() < 0) return {};
    return list.field(QStringLiteral("AZON"));
}

}  // namespace

TEgysegcsopmodosit::TEgysegcsopmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), data_(dm), ui_(std::make_unique<Ui::Egysegcsopmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegcsopmodosit"));
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    nameField_ = designed<ui::DBEdit>(this, "DBEdit1");
    shortNameField_ = designed<ui::DBEdit>(this, "DBEdit2");
    remarkField_ = designed<ui::DBEdit>(this, "DBEdit3");
    memberGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteGroupButton_ = designed<QPushButton>(this, "BitBtn2");
    addMemberButton_ = designed<QPushButton>(this, "BitBtn3");
    removeMemberButton_ = designed<QPushButton>(this, "BitBtn4");
    exitButton_ = designed<QPushButton>(this, "BitBtn5");
    ui::on(addGroupButton_, &QPushButton::clicked, this, &TEgysegcsopmodosit::onAddGroupClicked);
    ui::on(deleteGroupButton_, &QPushButton::clicked, this, &TEgysegcsopmodosit::onDeleteGroupClicked);
    ui::on(addMemberButton_, &QPushButton::clicked, this, &TEgysegcsopmodosit::onAddMemberClicked);
    ui::on(removeMemberButton_, &QPushButton::clicked, this, &TEgysegcsopmodosit::onRemoveMemberClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TEgysegcsopmodosit::onExitClicked);
    groupList_->setMinimumWidth(240);
    resize(520, 460);
    CentreOnScreen(this);
}

TEgysegcsopmodosit::~TEgysegcsopmodosit() = default;

// Has to be called before the add buttons are used, as they run these dialogs.
void TEgysegcsopmodosit::setDialogs(TEgysegcsopfelvetel* addGroup, TEgysegcsoptagsagfelvetel* addMember) {
    addGroupDialog_ = addGroup;
    addMemberDialog_ = addMember;
}

void TEgysegcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { showGroups(); });
}

void TEgysegcsopmodosit::showGroups() {
    data_.opened(data_.units()).fetchAll();
    db::Dataset& groups = data_.opened(data_.groups());
    groups.fetchAll();
    db::Dataset& members = data_.opened(data_.members());
    groupList_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    nameField_->bind(&groups, QStringLiteral("MEGNEV"));
    shortNameField_->bind(&groups, QStringLiteral("ROVIDMEGNEV"));
    remarkField_->bind(&groups, QStringLiteral("MEGJEGY"));
    // Columns and edit triggers are set once, when the grid first gets the dataset. The grid is
    // read-only: memberships change through the two member buttons.
    if (memberGrid_->dataset() != &members) {
        memberGrid_->setDataset(&members);
        memberGrid_->datasetModel()->setColumns({QStringLiteral("EGYSEGSZ")}, {QStringLiteral("EGYSÉG")});
        memberGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Connected once only. The datasets outlast a showing, and a connection added each time would
    // run showCurrentGroup several times per move.
    if (!following_) {
        following_ = true;
        ui::on(&groups, &db::Dataset::currentChanged, this, &TEgysegcsopmodosit::showCurrentGroup);
    }
    showCurrentGroup();
    groupList_->setFocus();
}

// Brings list and grid in line with the current group. The blocked signals keep this selection
// from passing for a choice by the user; without a current group, a key not found clears the
// list's selection.
void TEgysegcsopmodosit::showCurrentGroup() {
    const QSignalBlocker block(groupList_);
    groupList_->setCurrentIndex(groupList_->findData(currentKey(data_.groups())));
    memberGrid_->AutoSizeColumns();
}

void TEgysegcsopmodosit::onAddGroupClicked() {
    ui::ButtonDisabler disabled(addGroupButton_);
    // Typed changes to the current group are written before the other dialog adds a row. If
    // storing throws, that dialog does not open.
    data_.store(data_.groups());
    addGroupDialog_->exec();
    data_.units().fetchAll();
    data_.groups().fetchAll();
    // The list needs its new entries before showCurrentGroup looks up the key in it; a group not
    // yet listed would leave the selection empty.
    groupList_->reload();
    showCurrentGroup();
}

void TEgysegcsopmodosit::onDeleteGroupClicked() {
    ui::ButtonDisabler disabled(deleteGroupButton_);
    // The key is taken before the question is asked, and without a current group there is no
    // question at all.
    const QVariant group = currentKey(data_.groups());
    if (group.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.deleteGroup(group);
    groupList_->reload();
    showCurrentGroup();
}

void TEgysegcsopmodosit::onAddMemberClicked() {
    ui::ButtonDisabler disabled(addMemberButton_);
    // A member needs a group to go into. The dialog run below is handed no key: it looks up the
    // current group itself when its OK is clicked.
    if (currentKey(data_.groups()).isNull()) return;
    data_.store(data_.groups());
    addMemberDialog_->exec();
    memberGrid_->AutoSizeColumns();
}

void TEgysegcsopmodosit::onRemoveMemberClicked() {
    ui::ButtonDisabler disabled(removeMemberButton_);
    // This is the key of the membership row, not of the unit it names.
    const QVariant membership = currentKey(data_.members());
    if (membership.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removeMember(membership);
}

void TEgysegcsopmodosit::onExitClicked() {
    // What is typed and not yet written goes into the row first, so that it is checked too.
    if (!ui::commitTypedFields(this)) return;
    db::Dataset& groups = data_.groups();
    // A group without a name could not be told apart in any list.
    if (groups.isOpen() && groups.currentIndex() >= 0 &&
        groups.field(QStringLiteral("MEGNEV")).toString().trimmed().isEmpty()) {
        ui::Messages::warning(kGroupNameMissing);
        nameField_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    // What cannot be stored keeps the window open with it, the reason shown.
    if (!ui::runGuarded([this] { data_.store(data_.groups()); })) return;
    QDialog::accept();
}

// Escape and the window's close button thus meet the same checks as the exit button.
void TEgysegcsopmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
