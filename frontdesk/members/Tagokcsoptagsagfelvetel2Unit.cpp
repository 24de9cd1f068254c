/*
 * Lets the user pick a member by name or by code and puts that member into the current group. The
 * code field, the lookup and OK meet in the Tagok dataset: its current row is the member that
 * BitBtn1Click adds. A code may come from the keyboard, through eventFilter, or from the registry,
 * and both end in ProcessCodeField. FormShow prepares the lists and empties the code field
 * whenever the dialog is shown.
 */
#include "frontdesk/members/Tagokcsoptagsagfelvetel2Unit.h"

#include "ui_Tagokcsoptagsagfelvetel2Unit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {

TTagokcsoptagsagfelvetel2::TTagokcsoptagsagfelvetel2(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsoptagsagfelvetel2>()),
      lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokcsoptagsagfelvetel2"));
    // Linked in the constructor, before any code can be looked up, and once for the life of the
    // dialog.
    FollowFoundMember(*lookup_, dm);
    ui_->DBLookupComboBox1->bindSearch(&dm.dataset(QStringLiteral("Tagok")), QStringLiteral("AZON"),
                                       QStringLiteral("NEV"));
    ui_->Edit1->installEventFilter(this);
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { MemberChosen(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The registry gets the field, this dialog and the handler together, so a code delivered
    // through it takes the same path as a typed one.
    registry.add(ui_->Edit1, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TTagokcsoptagsagfelvetel2::~TTagokcsoptagsagfelvetel2() = default;

ui::DBLookupComboBox* TTagokcsoptagsagfelvetel2::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QLineEdit* TTagokcsoptagsagfelvetel2::Edit1() const { return ui_->Edit1; }
QPushButton* TTagokcsoptagsagfelvetel2::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TTagokcsoptagsagfelvetel2::BitBtn2() const { return ui_->BitBtn2; }

void TTagokcsoptagsagfelvetel2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsoptagsagfelvetel2::FormShow() {
    // The group lists are opened at each showing, before OK can ask CurrentGroup for the target.
    OpenGroupLists(dm_, true);
    ui_->DBLookupComboBox1->reload();
    ShowCurrentMember(dm_, ui_->DBLookupComboBox1);
    ui_->Edit1->clear();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

void TTagokcsoptagsagfelvetel2::ProcessCodeField() {
    // Lives until the method returns, so it covers the lookup and the refresh of the member shown.
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(ui_->Edit1->text());
    // Written back so that the field shows the code in the form that is really looked up.
    ui_->Edit1->setText(code);
    // The lookup says so itself when no member has the code; the member chosen before stays.
    if (CodeCanBeAnyones(code))
        lookup_->FindMemberByCode(code);
    else
        ui::Messages::warning(kNoMemberWithCode);
    ui_->Edit1->clear();
    // Runs after a hit and a miss alike; after a miss it shows the member who was current before.
    ShowCurrentMember(dm_, ui_->DBLookupComboBox1);
}

void TTagokcsoptagsagfelvetel2::MemberChosen() { TakeChosenMember(dm_, ui_->DBLookupComboBox1); }

void TTagokcsoptagsagfelvetel2::BitBtn1Click() {
    const int group = CurrentGroup(dm_);
    // Tested before the required fields, so the user is not asked to fill in a form that this
    // group would refuse anyway.
    if (group == kDayTicketGroup) {
        ui::Messages::warning(kDayTicketGroupTakesNoMember);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    // Read from the dataset's current row, not from the lookup's text, so a member found by code
    // counts as well.
    const int member = CurrentKey(dm_, QStringLiteral("Tagok")).toInt();
    if (!MemberGroups(dm_).addMember(member, group, ProgramOperator(dm_, windows_))) return;
    ReloadMemberships(dm_);
    // Reached only when addMember returned true and the memberships were reloaded.
    accept();
}

bool TTagokcsoptagsagfelvetel2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Edit1) {
        if (event->type() == QEvent::KeyPress) {
            // Both conditions matter: other keys go on as normal typing, and a code key in an
            // empty field starts no lookup.
            if (IsCodeKey(static_cast<QKeyEvent*>(event)->key()) && !ui_->Edit1->text().isEmpty()) {
                ui::runGuarded([this] { ProcessCodeField(); });
                // Returning true stops the key here; passed on, it could also set off the default
                // button.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Recolouring does not consume the event, which goes on to the base class below.
            ui::RecolourRequiredEdit(ui_->Edit1);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
