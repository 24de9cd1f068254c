/*
 * Reprints the receipt of the selected pass or day ticket, or prints the member's card.
 * showPassReprint copies the row's keys and its day-ticket mark into members, FormShow fits the
 * buttons to them, and the click handlers work from these copies alone. Receipts are prepared from
 * the database and handed to output_, which shows a preview unless setOutput has replaced it.
 * Printer and seller come from the session's workstation settings at the moment of the click.
 */
#include "frontdesk/passes/Berletnyomtatas.h"

#include "core/EntryReceipt.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/PassSaleReceipt.h"
#include "frontdesk/passes/SoldPassData.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Berletnyomtatas.h"

#include <QPushButton>

namespace kelvora {

TBerletnyomtatas::TBerletnyomtatas(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), clock_(clock),
      output_([this](const report::PreparedReport& r, const QString& printer) {
          report::previewReport(r, printer, this);
      }) {
    // The form object may be local: setupUi makes the widgets children of the dialog, which keeps
    // and deletes them.
    Ui::Berletnyomtatas form;
    form.setupUi(this);
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    membershipButton_ = designed<QPushButton>(this, "BitBtn2");
    passButton_ = designed<QPushButton>(this, "BitBtn3");
    passButton_->setDefault(true);
    // Buttons in a QDialog are auto-default and would take Enter when focused; switching that off
    // leaves Enter to the receipt button.
    exitButton_->setAutoDefault(false);
    membershipButton_->setAutoDefault(false);
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(membershipButton_, &QPushButton::clicked, this, [this] { onMembershipClicked(); });
    ui::on(passButton_, &QPushButton::clicked, this, [this] { onPassClicked(); });
}

TBerletnyomtatas::~TBerletnyomtatas() = default;

QVariant TBerletnyomtatas::workstation(const char* field) const {
    return session_.settings().value(QString::fromLatin1(field));
}

QString TBerletnyomtatas::operatorName() const { return session_.operatorName(); }

// Without a selected row it only warns. The keys are read before exec, so the list may move while
// the dialog is open.
void TBerletnyomtatas::showPassReprint() {
    db::Dataset* list = SoldPassData(dm_).selectedPass();
    if (!list) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    passKey_ = list->field(QStringLiteral("AZON")).toInt();
    memberId_ = list->field(QStringLiteral("TAGOKAZON")).toInt();
    // Only the exact text "T" marks a day ticket; other values, null included, are handled as a
    // pass.
    dayTicket_ = list->field(QStringLiteral("NAPIJEGY")).toString() == QLatin1String("T");
    // Run before each showing, since the dialog keeps its caption and button states from the
    // previous use.
    FormShow();
    exec();
}

void TBerletnyomtatas::FormShow() {
    if (dayTicket_) {
        passButton_->setText(QStringLiteral("Napijegy"));
        membershipButton_->setEnabled(false);
    } else {
        passButton_->setText(QStringLiteral("Bérlet"));
        // right_ is tested first because calling an empty std::function throws. The right is asked
        // for under the form's own component name.
        if (right_ && right_(QStringLiteral("BitBtn2"))) membershipButton_->setEnabled(true);
    }
    passButton_->setFocus(Qt::OtherFocusReason);
}

void TBerletnyomtatas::onExitClicked() { reject(); }

void TBerletnyomtatas::onMembershipClicked() {
    // The card of the pass's own member, whichever member the other lists stand on.
    card_->PrintMemberCard(memberId_);
    accept();
}

// A day ticket is prepared from its key, operator and seller, with no look at membership. A pass
// also needs the buyer and the current time, and its member must be active. The dialog closes with
// accept in either case, so the result does not tell whether a receipt was produced.
void TBerletnyomtatas::onPassClicked() {
    // Lives until the end of the method, so the busy cursor covers both the preparation and the
    // output.
    ui::BusyCursor busy;
    const QString printer = workstation("PRINTERBLOKK").toString();
    const int seller = workstation("ELADOAZON").toInt();
    if (dayTicket_) {
        DayTicketReceiptData data;
        data.ticketId = passKey_;
        data.operatorName = operatorName();
        data.sellerId = seller;
        output_(EntryReceipt::prepareDayTicket(dm_.connection(), data), printer);
    } else {
        // A pass whose member is not an active member is not printed.
        if (SoldPassData(dm_).isActiveMember(memberId_)) {
            PassReceiptData data;
            data.passKey = passKey_;
            data.buyerId = memberId_;
            data.sellerId = seller;
            data.operatorName = operatorName();
            output_(PassSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
        }
    }
    accept();
}

}  // namespace kelvora
