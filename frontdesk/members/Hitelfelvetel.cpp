/*
 * Runs the credit purchase dialog from the choice of the member to the recorded purchase and its
 * receipt. FormShow puts the fields back to a fresh start, a code or the name list picks the
 * member, and RateChosen rewrites the amount with the surcharge. onOkClicked checks the member,
 * the amount and the limit before it writes anything. base_ links typing with the choice of a
 * rate, and recorded_ carries the outcome to showCreditPurchase.
 */
#include "frontdesk/members/Hitelfelvetel.h"

#include "ui_Hitelfelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/EntryReceipt.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberCredit.h"
#include "frontdesk/members/WorkstationSwitch.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

THitelfelvetel::THitelfelvetel(db::DataModule& dm, Session& session, CodeFieldRegistry& registry, ReceiptOutput output,
                               QWidget* parent)
    : MemberAmountDialog(dm, session, std::move(output), parent), ui_(std::make_unique<Ui::Hitelfelvetel>()) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    interestBox_ = designed<QComboBox>(this, "ComboBox1");
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    itemEdit_ = designed<QLineEdit>(this, "Edit2");
    remarkEdit_ = designed<QLineEdit>(this, "Edit3");
    codeEdit_ = designed<QLineEdit>(this, "Edit4");
    const MemberChoice choice = UseFollowingMemberChoice(dm, *lookup_, this);
    members_ = choice.names;
    code_ = choice.code;
    auto* print = designed<WorkstationSwitch>(this, "CheckBox1");
    print->attach(dm, session, QStringLiteral("NYOMTATHITEL"));
    print_ = print;

    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from the operator's choice, even of the same rate again, and not
    // from code that fills the box.
    ui::on(interestBox_, qOverload<int>(&QComboBox::activated), this, [this] { RateChosen(); });
    // Typing a new amount makes it the amount before the surcharge.
    ui::on(amountEdit_, &QLineEdit::textEdited, this, [this] { base_.reset(); });
    useKeys(registry, codeEdit_, okButton_, [this] { reject(); });
}

THitelfelvetel::~THitelfelvetel() = default;

// The flag is cleared before each showing, so a cancelled one does not report the purchase of an
// earlier one.
bool THitelfelvetel::showCreditPurchase() {
    recorded_ = false;
    exec();
    return recorded_;
}

void THitelfelvetel::FormShow() {
    opened(lists_.members());
    FillRateChoice(dm_.connection(), interestBox_);
    ShowCurrentMember(dm_, members_);
    itemEdit_->clear();
    remarkEdit_->clear();
    codeEdit_->clear();
    amountEdit_->setText(QStringLiteral("0"));
    // The setText above does not emit textEdited, so an amount left from the last showing has to
    // be dropped here.
    base_.reset();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus();
}

void THitelfelvetel::ProcessCodeField() {
    TakeMemberFromCodeField(*lookup_, dm_, *codeEdit_, members_);
    if (itemEdit_->isEnabled()) itemEdit_->setFocus();
}

// With 1000 typed, the first choice reads 1000 from the field and keeps it in base_. A second
// choice starts from that 1000 again, not from the surcharged figure now in the field. Typing 2000
// empties base_, so the next choice reads 2000.
void THitelfelvetel::RateChosen() {
    const QString typed = amountEdit_->text();
    const std::optional<db::Decimal> base = base_ ? base_ : wholeAmount(typed);
    if (!base) {
        ui::Messages::warning(QStringLiteral("\"Összeg\": \"%1\" nem érvényes egész szám!").arg(typed.left(40)));
        return;
    }
    // A rate that does not parse counts as zero.
    const std::optional<db::Decimal> rate = db::Decimal::parse(interestBox_->currentData().toString());
    base_ = base;
    // setText emits no textEdited, so base_ survives this write.
    amountEdit_->setText(QString::number(creditWithSurcharge(*base, rate ? *rate : db::Decimal()).toWhole()));
}

// Each refusal returns before recordCreditPurchase, leaving the dialog open for a correction. The
// amount is taken from the field as it stands, with the surcharge if a rate was chosen; base_
// plays no part here.
void THitelfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    const int memberId = chosenMember();
    if (!memberId) return;
    const QString typed = amountEdit_->text().trimmed();
    const std::optional<db::Decimal> amount = db::Decimal::parse(typed);
    if (!amount) {
        ui::Messages::warning(QStringLiteral("\"Összeg\": \"%1\" nem érvényes összeg!").arg(typed.left(40)));
        return;
    }
    // Nothing or less is no credit at all, whatever the limit; a scanned code is no amount.
    if (*amount <= db::Decimal()) {
        ui::Messages::warning(kCreditNotPositive);
        amountEdit_->setFocus();
        return;
    }
    if (!ui::readNumber(amountEdit_, QStringLiteral("Összeg"), ui::kAmountRoom)) return;
    // The sum and the limit as the database holds them now.
    const CreditStanding now = memberCreditStanding(dm_.connection(), memberId);
    if (!creditWithinLimit(now.sum, now.limit, *amount)) {
        ui::Messages::warning(kCreditLimitRefusal);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    CreditPurchase purchase;
    purchase.memberId = memberId;
    purchase.item = itemEdit_->text();
    // The rate's key lies under kRateKeyRole, while the default role, read in RateChosen, holds
    // the rate itself.
    purchase.rateId = interestBox_->currentData(kRateKeyRole);
    purchase.remark = remarkEdit_->text();
    purchase.amount = *amount;
    purchase.unitId = unitKey();
    purchase.operatorId = operatorKey();
    recordCreditPurchase(dm_.connection(), purchase);
    // Set once the recording has returned, so an exception there leaves it false; the list refresh
    // and the receipt come after it and do not change the result.
    recorded_ = true;
    showMemberAgain(memberId, lists_.findCreditMembers());
    if (printsReceipts(QStringLiteral("NYOMTATHITEL"))) printCreditReceipt(memberId, *amount);
    accept();
}

// The item is read from the field again, so this must run while the dialog still holds the text of
// the purchase.
void THitelfelvetel::printCreditReceipt(int memberId, const db::Decimal& amount) {
    CreditReceiptData data;
    data.operatorName = operatorName();
    data.item = itemEdit_->text();
    data.amount = QString::number(amount.toWhole());
    data.memberId = memberId;
    printReceipt(EntryReceipt::prepareCredit(dm_.connection(), data));
}

}  // namespace kelvora
