/*
 * Puts the member that is current in the member list into a group picked from a lookup. Showing
 * the dialog opens the group lists and binds the lookup; OK makes the chosen group the current
 * row, turns away the day-ticket group and writes the membership through MemberGroups. The dialog
 * closes only after a successful write.
 */
#include "frontdesk/members/Tagokcsoptagsagfelvetel.h"

#include "ui_Tagokcsoptagsagfelvetel.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

TTagokcsoptagsagfelvetel::TTagokcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    groupBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    setObjectName(QStringLiteral("Tagokcsoptagsagfelvetel"));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TTagokcsoptagsagfelvetel::~TTagokcsoptagsagfelvetel() = default;

void TTagokcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsoptagsagfelvetel::FormShow() {
    // Opening comes before binding, so the lookup is bound to lists that have been opened.
    OpenGroupLists(dm_, true);
    BindGroupChoice(dm_, groupBox_);
    groupBox_->setFocus(Qt::OtherFocusReason);
}

void TTagokcsoptagsagfelvetel::onOkClicked() {
    // The group chosen is the list's current row, whichever way it was chosen.
    const QVariant chosen = groupBox_->currentData();
    db::Dataset& groups = lists_.memberGroups();
    if (chosen.isValid() && groups.isOpen()) groups.locate(QStringLiteral("AZON"), chosen);
    // A valid choice wins even if the list was closed and could not be moved: choosing 4 gives 4.
    // Without a choice the current group is used.
    const int group = chosen.isValid() ? chosen.toInt() : CurrentGroup(dm_);
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupTakesNoMember);
        return;
    }
    // The member is not chosen here; it is the row the member list stands on when OK is pressed.
    const int member = CurrentKey(MemberLists(dm_).findMembers()).toInt();
    if (!MemberGroups(dm_).addMember(member, group, ProgramOperator(windows_))) return;
    // Done before closing, so the caller gets control back with the memberships reloaded.
    ReloadMemberships(dm_);
    accept();
}

}  // namespace kelvora
