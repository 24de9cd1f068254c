/*
 * Lets the members of a chosen group in one by one, by sending their codes through the front
 * desk's code routing. setRouting has to come first: without it the dialog lists groups and
 * members but enters nobody. The choice lives in the current record of the group dataset, which
 * GroupChosen moves and which both the member list and the entry run read through CurrentGroup.
 */
#include "frontdesk/members/Tagokcsopbelepes.h"

#include "ui_Tagokcsopbelepes.h"

#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

TTagokcsopbelepes::TTagokcsopbelepes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Tagokcsopbelepes>()),
      members_(MakeGroupMemberList(dm.connection())) {
    ui_->setupUi(this);
    enterButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    groupBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    memberGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    setObjectName(QStringLiteral("Tagokcsopbelepes"));
    memberGrid_->setDataset(members_.get());
    memberGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memberGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // activated comes only from the operator's choice, so filling the box in FormShow does not
    // reload the list.
    ui::on(groupBox_, qOverload<int>(&QComboBox::activated), this, [this] { GroupChosen(); });
    ui::on(enterButton_, &QPushButton::clicked, this, [this] { onEnterClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    CentreOnScreen(this);
}

TTagokcsopbelepes::~TTagokcsopbelepes() = default;

void TTagokcsopbelepes::setRouting(CodeRouter& router, FrontDeskView& view,
                                   std::function<std::optional<QDate>()> poolDay) {
    router_ = &router;
    view_ = &view;
    poolDay_ = std::move(poolDay);
}

void TTagokcsopbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The order matters: the group lists must be open before the box is bound to them, and the member
// list follows the group that is then current.
void TTagokcsopbelepes::FormShow() {
    OpenGroupLists(dm_, false);
    BindGroupChoice(dm_, groupBox_);
    LoadGroupMembers();
    groupBox_->setFocus(Qt::OtherFocusReason);
}

void TTagokcsopbelepes::LoadGroupMembers() {
    ListGroupOn(*members_, CurrentGroup(dm_));
    memberGrid_->datasetModel()->setColumns({"NEV", "EAN"}, {"NÉV", "VONALKÓD"});
    memberGrid_->AutoSizeColumns();
    enterButton_->setEnabled(members_->recordCount() > 0);
}

void TTagokcsopbelepes::GroupChosen() {
    const QVariant key = groupBox_->currentData();
    // With nothing selected the key is invalid and the current group stays.
    if (key.isValid()) lists_.memberGroups().locate(QStringLiteral("AZON"), key);
    LoadGroupMembers();
}

void TTagokcsopbelepes::onEnterClicked() {
    // The routing may open windows with their own event loop; a disabled button keeps a second run
    // from starting meanwhile.
    enterButton_->setEnabled(false);
    // Asked once, so the whole group is entered for the same day. No function set counts as no
    // day.
    const std::optional<QDate> day = poolDay_ ? poolDay_() : std::nullopt;
    if (router_ && view_ && day && view_->ActiveTab() == TabUszas) {
        // Read before the first entry: what one member's entry does cannot change who follows.
        const QList<GroupMember> group = GroupMembers(dm_.connection(), CurrentGroup(dm_));
        // Members come in, not pre-bookings.
        router_->SetPreBooking(false);
        for (const GroupMember& m : group) {
            view_->SetHandOverCode(m.code);
            // A member the operator cancels, or whose code is refused, does not stop the others.
            ui::runGuarded([&] { router_->RouteScannedCode(NormaliseScannedCode(m.code), false, *day); });
        }
    }
    // Emptied whether or not somebody was entered, so no member's code stays behind; the dialog
    // then closes in either case.
    if (view_) view_->SetHandOverCode(QString());
    enterButton_->setEnabled(true);
    accept();
}

void TTagokcsopbelepes::onCancelClicked() { reject(); }

}  // namespace kelvora
