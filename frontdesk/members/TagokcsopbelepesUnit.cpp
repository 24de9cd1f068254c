/*
 * Runs a group entry: the operator picks a member group, sees its members with their codes, and
 * one button sends each code to the front desk's code routing in turn. FormShow opens the lists
 * and loads the members, GroupChosen reloads them after a new choice, and BitBtn1Click does the
 * entries. It enters members only if setRouting was called, a pool day is available and the pool
 * tab is active; otherwise it just closes.
 */
#include "frontdesk/members/TagokcsopbelepesUnit.h"

#include "ui_TagokcsopbelepesUnit.h"

#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"

namespace kelvora {

TTagokcsopbelepes::TTagokcsopbelepes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Tagokcsopbelepes>()),
      members_(MakeGroupMemberList(dm.connection())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokcsopbelepes"));
    ui_->AutosizeDBGrid1->setDataset(members_.get());
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->AutosizeDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { GroupChosen(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    CentreOnScreen(this);
}

TTagokcsopbelepes::~TTagokcsopbelepes() = default;

// These four hand out the form's own widgets; the pointers are good only as long as the dialog
// lives.
ui::DBLookupComboBox* TTagokcsopbelepes::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::TAutosizeDBGrid* TTagokcsopbelepes::AutosizeDBGrid1() const { return ui_->AutosizeDBGrid1; }
QPushButton* TTagokcsopbelepes::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TTagokcsopbelepes::BitBtn2() const { return ui_->BitBtn2; }

void TTagokcsopbelepes::setRouting(CodeRouter& router, FrontDeskView& view,
                                   std::function<std::optional<QDate>()> poolDay) {
    // Only the addresses are kept, so router and view must outlive the dialog's use.
    router_ = &router;
    view_ = &view;
    poolDay_ = std::move(poolDay);
}

void TTagokcsopbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Binding the box needs open lists, and loading the members needs a current group, hence this
// order.
void TTagokcsopbelepes::FormShow() {
    OpenGroupLists(dm_, false);
    BindGroupChoice(dm_, ui_->DBLookupComboBox1);
    LoadGroupMembers();
    ui_->DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void TTagokcsopbelepes::LoadGroupMembers() {
    ListGroupOn(*members_, CurrentGroup(dm_));
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({"NEV", "EAN"}, {"NÉV", "VONALKÓD"});
    ui_->AutosizeDBGrid1->AutoSizeColumns();
    // An empty group leaves nothing to enter, so the button stays off until another group is
    // chosen.
    ui_->BitBtn1->setEnabled(members_->recordCount() > 0);
}

void TTagokcsopbelepes::GroupChosen() {
    const QVariant key = ui_->DBLookupComboBox1->currentData();
    // Moves the shared dataset itself, since LoadGroupMembers and BitBtn1Click take the group from
    // there and not from the box.
    if (key.isValid()) dm_.dataset(QStringLiteral("Tagokcsop")).locate(QStringLiteral("AZON"), key);
    LoadGroupMembers();
}

void TTagokcsopbelepes::BitBtn1Click() {
    ui_->BitBtn1->setEnabled(false);
    const std::optional<QDate> day = poolDay_ ? poolDay_() : std::nullopt;
    // The day is tested as an optional: it is empty when no function is set or the function
    // returns none.
    if (router_ && view_ && day && view_->ActiveTab() == TabUszas) {
        // Read before the first entry: what one member's entry does cannot change who follows.
        const QList<GroupMember> group = GroupMembers(dm_.connection(), CurrentGroup(dm_));
        // Members come in, not pre-bookings.
        router_->SetPreBooking(false);
        for (const GroupMember& m : group) {
            // Set before routing, so the field holds the code of the member whose entry is under
            // way.
            view_->SetHandOverCode(m.code);
            // A member the operator cancels, or whose code is refused, does not stop the others.
            ui::runGuarded([&] { router_->RouteScannedCode(NormaliseScannedCode(m.code), false, *day); });
        }
    }
    // Clears the last member's code from the field, also when the run was skipped.
    if (view_) view_->SetHandOverCode(QString());
    ui_->BitBtn1->setEnabled(true);
    accept();
}

void TTagokcsopbelepes::BitBtn2Click() { reject(); }

}  // namespace kelvora
