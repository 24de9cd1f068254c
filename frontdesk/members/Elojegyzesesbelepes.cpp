/*
 * Lets a booked guest in by handing a code to the main window's router and then asking the pass
 * and day-ticket dialogs which of them wrote an entry. The code comes either from the field, typed
 * or read by the card reader, or from the booking itself when the ticket is sold. Routing and
 * booking context must be set before the dialog is used. Both roads close with accept even when
 * nobody was let in, so the caller has to read Entered() rather than the dialog's result.
 */
#include "frontdesk/members/Elojegyzesesbelepes.h"

#include "ui_Elojegyzesesbelepes.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {

// Checked only for typed codes; one arriving through the registry goes to ProcessCodeField without
// this test.
bool BookedGuestCodeLength(const QString& code) {
    const int n = code.size();
    return n == 5 || n == 9 || n == 10;
}

TElojegyzesesbelepes::TElojegyzesesbelepes(db::DataModule& dm, TBerletesbelepes& passEntry,
                                           TNapijegyesbelepes& dayTicket, CodeFieldRegistry& registry, QWidget* parent)
    : QDialog(parent), dm_(dm), passEntry_(passEntry), dayTicket_(dayTicket),
      ui_(std::make_unique<Ui::Elojegyzesesbelepes>()) {
    ui_->setupUi(this);
    sellButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    setObjectName(QStringLiteral("Elojegyzesesbelepes"));
    // The filter sees a key before the field does, so a code key can be taken over there.
    codeEdit_->installEventFilter(this);
    ui::on(sellButton_, &QPushButton::clicked, this, [this] { onSellClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

TElojegyzesesbelepes::~TElojegyzesesbelepes() = default;

void TElojegyzesesbelepes::setRouting(CodeRouter& router, FrontDeskView& view) {
    router_ = &router;
    view_ = &view;
}

// Call this before each showing: FormShow clears the field and the last result but leaves the
// context as it is. The result is dropped here too, so an earlier guest's entry can't be read for
// this booking.
void TElojegyzesesbelepes::SetBookingContext(int tab, int slot, const QString& phone, const QString& name,
                                             const QString& barcode, const QDate& day) {
    tab_ = tab;
    slot_ = slot;
    phone_ = phone;
    name_ = name;
    barcode_ = barcode;
    day_ = day;
    entered_.reset();
}

void TElojegyzesesbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TElojegyzesesbelepes::FormShow() {
    entered_.reset();
    codeEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus(Qt::OtherFocusReason);
}

void TElojegyzesesbelepes::route(const QString& code) {
    entered_.reset();
    // Outside tabs 1 to 5 nothing is routed and entered_ stays empty.
    if (!booksOnBoard()) return;
    // Either dialog may be the one the code reaches: an answer left from an earlier use
    // must not mark this booking.
    passEntry_.ClearEntryDone();
    dayTicket_.ClearEntryDone();
    // The booking is on the board already: neither dialog books a row of its own.
    router_->SetPreBooking(false);
    // The hand-over field holds the code only while it is being routed and is emptied right after.
    view_->SetHandOverCode(code);
    router_->RouteScannedCode(code, true, day_);
    view_->SetHandOverCode(QString());
    int coupon = 0;
    int free = 0;
    // A done flag alone isn't enough: the entry id must be non-zero as well, since a day-ticket
    // pre-booking finishes with id 0. The pass dialog is asked first, and the day ticket only if
    // it reports no entry.
    if (passEntry_.EntryDone(coupon) && passEntry_.lastEntry().entryId) {
        entered_ = BookedPersonEntry::Entered{passEntry_.lastEntry().entryId, coupon != 0,
                                              passEntry_.currentMember().mobile, false};
    } else if (dayTicket_.EntryDone(coupon, free) && dayTicket_.lastSale().entryId) {
        // The coupon and free values become flags, so a coupon value of 3 is kept as true. The
        // phone comes from the sale's buyer, where the pass road takes the member's.
        entered_ =
            BookedPersonEntry::Entered{dayTicket_.lastSale().entryId, coupon != 0, dayTicket_.BuyerPhone(), free != 0};
    }
}

void TElojegyzesesbelepes::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    route(code);
    accept();
}

// Routes the booking's own code, not the text in the field. The buyer has to be set before
// routing, because that is when the day-ticket dialog may be put to use.
void TElojegyzesesbelepes::onSellClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    dayTicket_.SetBuyer(name_, phone_);
    // The buyer list stands on the member of that name, when the guest is one.
    db::Dataset& members = lists_.members();
    if (members.isOpen() && !name_.isEmpty()) members.locate(QStringLiteral("NEV"), name_);
    route(barcode_);
    accept();
}

void TElojegyzesesbelepes::onCancelClicked() { reject(); }

// Handles keys of the code field only. A 9-character code is processed, while one of 8 stays in
// the field.
bool TElojegyzesesbelepes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEdit_) {
        if (event->type() == QEvent::KeyPress) {
            if (!IsCodeKey(static_cast<QKeyEvent*>(event)->key())) return QDialog::eventFilter(watched, event);
            // A code of another length is no member's: it stays in the field, untouched.
            if (!codeEdit_->text().isEmpty() && ui::CheckRequiredEdits(this, false) &&
                BookedGuestCodeLength(codeEdit_->text()))
                ui::runGuarded([this] { ProcessCodeField(); });
            // The code key is swallowed even when the code was refused, so neither the field nor
            // the dialog acts on it.
            return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Only the colour is refreshed; the event still goes on to the field.
            ui::RecolourRequiredEdit(codeEdit_);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
