/*
 * Puts the current member into a group picked from a combo box. Showing the dialog opens the group
 * lists and binds the combo. The first button takes the chosen group and the key of the current
 * Tagok row, passes both to MemberGroups::addMember(), reloads the memberships and closes. The
 * second button closes the dialog without adding anything.
 */
#include "frontdesk/members/TagokcsoptagsagfelvetelUnit.h"

#include "ui_TagokcsoptagsagfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"

namespace kelvora {

TTagokcsoptagsagfelvetel::TTagokcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokcsoptagsagfelvetel"));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TTagokcsoptagsagfelvetel::~TTagokcsoptagsagfelvetel() = default;

ui::DBLookupComboBox* TTagokcsoptagsagfelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QPushButton* TTagokcsoptagsagfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TTagokcsoptagsagfelvetel::BitBtn2() const { return ui_->BitBtn2; }

void TTagokcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsoptagsagfelvetel::FormShow() {
    OpenGroupLists(dm_, true);
    BindGroupChoice(dm_, ui_->DBLookupComboBox1);
    ui_->DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
}

void TTagokcsoptagsagfelvetel::BitBtn1Click() {
    // The group chosen is the list's current row, whichever way it was chosen.
    const QVariant chosen = ui_->DBLookupComboBox1->currentData();
    db::Dataset& groups = dm_.dataset(QStringLiteral("Tagokcsop"));
    if (chosen.isValid() && groups.isOpen()) groups.locate(QStringLiteral("AZON"), chosen);
    // A valid choice is used as it stands, even when the group list is closed and could not be
    // moved to it. Without one, the group falls back to CurrentGroup().
    const int group = chosen.isValid() ? chosen.toInt() : CurrentGroup(dm_);
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupTakesNoMember);
        return;
    }
    const int member = CurrentKey(dm_, QStringLiteral("Tagok")).toInt();
    // A false result leaves the dialog open and skips the reload, so the user can pick another
    // group or cancel.
    if (!MemberGroups(dm_).addMember(member, group, ProgramOperator(dm_, windows_))) return;
    ReloadMemberships(dm_);
    accept();
}

}  // namespace kelvora
