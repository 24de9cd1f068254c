/*
 * Shows one member group at a time with its name, note and members, and lets the user change them.
 * The current row of the Tagokcsop dataset decides which group that is: the lookup moves it, the
 * edits are bound to it, and the grid is filled from its key. Handlers that change the group, add
 * to it, delete it or close the window first call storeGroupEdits and go no further if it fails.
 * The add buttons need the dialogs passed to setDialogs and report NotYetAvailable without them.
 */
#include "frontdesk/members/TagokcsopmodositUnit.h"

#include "ui_TagokcsopmodositUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

#include <QKeyEvent>

namespace kelvora {

TTagokcsopmodosit::TTagokcsopmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsopmodosit>()),
      members_(MakeGroupMemberList(dm.connection())), writes_(dm) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokcsopmodosit"));
    ui_->AutosizeDBGrid1->setDataset(members_.get());
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->AutosizeDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One table and one loop wire these buttons alike, so each handler runs inside runGuarded.
    const std::pair<QPushButton*, void (TTagokcsopmodosit::*)()> buttons[] = {
        {ui_->BitBtn1, &TTagokcsopmodosit::BitBtn1Click},
        {ui_->BitBtn2, &TTagokcsopmodosit::BitBtn2Click},
        {ui_->BitBtn3, &TTagokcsopmodosit::BitBtn3Click},
        {ui_->BitBtn4, &TTagokcsopmodosit::BitBtn4Click}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this,
                [this, h = handler] { ui::runGuarded([this, h] { (this->*h)(); }); });
    connect(ui_->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { GroupChosen(); }));
    CentreOnScreen(this);
}

TTagokcsopmodosit::~TTagokcsopmodosit() = default;

ui::DBLookupComboBox* TTagokcsopmodosit::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBEdit* TTagokcsopmodosit::DBEdit1() const { return ui_->DBEdit1; }
ui::DBEdit* TTagokcsopmodosit::DBEdit2() const { return ui_->DBEdit2; }
ui::TAutosizeDBGrid* TTagokcsopmodosit::AutosizeDBGrid1() const { return ui_->AutosizeDBGrid1; }

QPushButton* TTagokcsopmodosit::BitBtn(int number) const {
    // The list follows the numbers in the widget names, from BitBtn1 at index 0: BitBtn(1) gives
    // b[0] and BitBtn(5) gives b[4], while 0 and 6 give nullptr.
    const QList<QPushButton*> b{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5};
    return number >= 1 && number <= b.size() ? b[number - 1] : nullptr;
}

void TTagokcsopmodosit::setDialogs(NewGroupDialog* newGroup, GroupMemberAddDialog* addMember) {
    newGroup_ = newGroup;
    addMember_ = addMember;
}

db::Dataset& TTagokcsopmodosit::groups() { return dm_.dataset(QStringLiteral("Tagokcsop")); }

int TTagokcsopmodosit::currentGroup() { return CurrentGroup(dm_); }

void TTagokcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsopmodosit::FormShow() {
    OpenGroupLists(dm_, false);
    db::Dataset& list = groups();
    BindGroupChoice(dm_, ui_->DBLookupComboBox1);
    ui_->DBEdit1->bind(&list, QStringLiteral("MEGNEV"));
    ui_->DBEdit2->bind(&list, QStringLiteral("MEGJEGY"));
    // FormShow runs at each showing, and UniqueConnection keeps a second link from being added. It
    // works because the slot is a member function pointer; Qt cannot compare lambdas this way.
    connect(&list, &db::Dataset::currentChanged, this, &TTagokcsopmodosit::showCurrentGroup, Qt::UniqueConnection);
    ListGroupMembers();
    ui_->DBLookupComboBox1->setFocus();
}

void TTagokcsopmodosit::showCurrentGroup() {
    // The blocker keeps this change of index from being signalled as if something new had been
    // chosen; it ends with the method.
    const QSignalBlocker block(ui_->DBLookupComboBox1);
    ui_->DBLookupComboBox1->setCurrentIndex(ui_->DBLookupComboBox1->findData(currentGroup()));
}

void TTagokcsopmodosit::ListGroupMembers() {
    // The dataset is refilled before the columns are set and sized, so the widths are worked out
    // on the members now listed.
    ListGroupOn(*members_, currentGroup());
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({"NEV", "EAN", "AZON"}, {"NÉV", "VONALKÓD", "AZON"});
    ui_->AutosizeDBGrid1->AutoSizeColumns();
}

bool TTagokcsopmodosit::storeGroupEdits() { return StorePendingEdits(dm_, {QStringLiteral("Tagokcsop")}); }

void TTagokcsopmodosit::GroupChosen() {
    // A name or note changed on the group shown is stored before another one is shown; edits
    // that cannot be stored keep their group on screen.
    if (storeGroupEdits()) {
        const QVariant key = ui_->DBLookupComboBox1->currentData();
        // Moving the row emits currentChanged when the current row changes, which already calls
        // showCurrentGroup; the call below covers the cases where the row did not move.
        if (key.isValid()) groups().locate(QStringLiteral("AZON"), key);
    }
    showCurrentGroup();
    ListGroupMembers();
}

void TTagokcsopmodosit::BitBtn1Click() {
    ui::ButtonDisabler off(ui_->BitBtn1);
    // Tested before the edits are stored, so a press without a dialog changes nothing.
    if (!newGroup_) return NotYetAvailable();
    if (!storeGroupEdits()) return;
    newGroup_->showNewGroup();
    groups().fetchAll();
    ui_->DBLookupComboBox1->reload();
    // The grid is not listed again here, since adding a group leaves the members of the current
    // one as they were.
    showCurrentGroup();
}

void TTagokcsopmodosit::BitBtn2Click() {
    ui::ButtonDisabler off(ui_->BitBtn2);
    const int group = currentGroup();
    // The key was read before storing and is tested first: 0 or less counts as no group, and then
    // no edits are stored either.
    if (group <= 0 || !storeGroupEdits()) return;
    if (!writes_.deleteGroup(group)) return;
    db::Dataset& list = groups();
    // An invalid key is passed because the deleted group cannot be made current again.
    ReopenListOn(list, QVariant());
    list.fetchAll();
    ui_->DBLookupComboBox1->reload();
    showCurrentGroup();
    // The list below follows the group now shown, so no member seems to be in a group that is gone.
    ListGroupMembers();
}

void TTagokcsopmodosit::BitBtn3Click() {
    ui::ButtonDisabler off(ui_->BitBtn3);
    if (!addMember_) return NotYetAvailable();
    if (currentGroup() <= 0 || !storeGroupEdits()) return;
    addMember_->showAddGroupMember();
    // Listed again whether or not a member was added, as the dialog's call returns nothing to tell
    // the two apart.
    ListGroupMembers();
}

void TTagokcsopmodosit::BitBtn4Click() {
    ui::ButtonDisabler off(ui_->BitBtn4);
    if (!members_->isOpen() || members_->currentIndex() < 0) return;
    if (!writes_.removeMembership(members_->field(QStringLiteral("AZON")).toInt())) return;
    // ReloadMemberships works on the data module, while ListGroupMembers refreshes the dataset of
    // this window, so a removal needs both.
    ReloadMemberships(dm_);
    ListGroupMembers();
}

void TTagokcsopmodosit::BitBtn5Click() {
    ui::BusyCursor busy;
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storeGroupEdits()) return;
    // The member list is closed only once the edits are stored; a refusal leaves it open and on
    // screen.
    members_->close();
    QDialog::accept();
}

// Overridden so that leaving by Escape does not bypass storeGroupEdits.
void TTagokcsopmodosit::reject() { BitBtn5Click(); }

}  // namespace kelvora
