/*
 * Adds a member to the group that is current in the group list. The member comes from a name
 * lookup or from a code, which reaches ProcessCodeField by a key press in the field or through the
 * registry. Neither way hands the member to OK directly: onOkClicked reads the current row of the
 * member list, so both have to work through that row. A successful write reloads the memberships
 * and closes the dialog.
 */
#include "frontdesk/members/Tagokcsoptagsagfelvetel2.h"

#include "ui_Tagokcsoptagsagfelvetel2.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {

TTagokcsoptagsagfelvetel2::TTagokcsoptagsagfelvetel2(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsoptagsagfelvetel2>()),
      lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    memberBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    setObjectName(QStringLiteral("Tagokcsoptagsagfelvetel2"));
    FollowFoundMember(*lookup_, dm);
    memberBox_->bindSearch(&lists_.members(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    codeEdit_->installEventFilter(this);
    ui::on(memberBox_, qOverload<int>(&QComboBox::activated), this, [this] { MemberChosen(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The argument is ignored because codeEdit_ is the one field registered with this handler.
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TTagokcsoptagsagfelvetel2::~TTagokcsoptagsagfelvetel2() = default;

void TTagokcsoptagsagfelvetel2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsoptagsagfelvetel2::FormShow() {
    OpenGroupLists(dm_, true);
    memberBox_->reload();
    // Selected after the reload, so the member is looked for among the entries just loaded.
    ShowCurrentMember(dm_, memberBox_);
    codeEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

void TTagokcsoptagsagfelvetel2::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    // The normalised code stays visible during the lookup and any message, until it is cleared
    // below.
    codeEdit_->setText(code);
    // The lookup says so itself when no member has the code; the member chosen before stays.
    if (CodeCanBeAnyones(code))
        lookup_->FindMemberByCode(code);
    else
        ui::Messages::warning(kNoMemberWithCode);
    // Emptied after a miss as well, so the next code does not run on from the last one.
    codeEdit_->clear();
    ShowCurrentMember(dm_, memberBox_);
}

void TTagokcsoptagsagfelvetel2::MemberChosen() { TakeChosenMember(dm_, memberBox_); }

void TTagokcsoptagsagfelvetel2::onOkClicked() {
    // The group is not chosen in this dialog; it is the one the group list stands on.
    const int group = CurrentGroup(dm_);
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupTakesNoMember);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int member = CurrentKey(MemberLists(dm_).findMembers()).toInt();
    // On a refusal the dialog stays open with the same member and group, and nothing is reloaded.
    if (!MemberGroups(dm_).addMember(member, group, ProgramOperator(windows_))) return;
    ReloadMemberships(dm_);
    accept();
}

bool TTagokcsoptagsagfelvetel2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEdit_) {
        if (event->type() == QEvent::KeyPress) {
            // With an empty field the key is left alone and goes on to the edit as usual.
            if (IsCodeKey(static_cast<QKeyEvent*>(event)->key()) && !codeEdit_->text().isEmpty()) {
                ui::runGuarded([this] { ProcessCodeField(); });
                // The key is consumed, so it cannot also press the dialog's default button and add
                // the member at once.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            ui::RecolourRequiredEdit(codeEdit_);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
