/*
 * Books money onto or off a member's card from one dialog. SetDirection stores the direction in
 * topUp_, which then steers the title, the bonus choice, the amount check, the recorded move and
 * the sign on the receipt, so it has to be called before the dialog opens. FormShow rereads the
 * balance and resets the inputs. onOkClicked checks the typed amount against a balance read anew,
 * records the move, refreshes the lists and prints the receipt if the workstation wants one.
 */
#include "frontdesk/members/Tagsagiraosszeg.h"

#include "ui_Tagsagiraosszeg.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/EntryReceipt.h"
#include "core/MemberLists.h"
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
#include "shared/RequiredFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TTagsagiraosszeg::TTagsagiraosszeg(db::DataModule& dm, Session& session, CodeFieldRegistry& registry,
                                   ReceiptOutput output, QWidget* parent)
    : MemberAmountDialog(dm, session, std::move(output), parent), ui_(std::make_unique<Ui::Tagsagiraosszeg>()) {
    // The widgets exist only once setupUi has run, so the lookups by object name have to come
    // after it.
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    bonusBox_ = designed<QComboBox>(this, "ComboBox1");
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    codeEdit_ = designed<QLineEdit>(this, "Edit2");
    remarkEdit_ = designed<QLineEdit>(this, "Edit3");
    cashButton_ = designed<QRadioButton>(this, "RadioButton1");
    transferButton_ = designed<QRadioButton>(this, "RadioButton2");
    holidayChequeButton_ = designed<QRadioButton>(this, "RadioButton3");
    voucherButton_ = designed<QRadioButton>(this, "RadioButton4");
    const MemberChoice choice = UseFollowingMemberChoice(dm, *lookup_, this);
    members_ = choice.names;
    code_ = choice.code;
    balance_ = designed<ui::DBEdit>(this, "DBEdit2");
    balance_->bind(&lists_.members(), QStringLiteral("OSSZEG"));
    auto* print = designed<WorkstationSwitch>(this, "CheckBox1");
    print->attach(dm, session, QStringLiteral("NYOMTATTAGBEFIZET"));
    print_ = print;

    // Qt does not support exceptions leaving a slot, so the handler is called through
    // ui::runGuarded and not directly.
    const auto guarded = [this](void (TTagsagiraosszeg::*f)()) {
        return [this, f] { ui::runGuarded([this, f] { (this->*f)(); }); };
    };
    ui::on(okButton_, &QPushButton::clicked, this, guarded(&TTagsagiraosszeg::onOkClicked));
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Gives title, bonus box and topUp_ one matching state even if the caller never sets a
    // direction.
    SetDirection(QStringLiteral("+"));
    useKeys(registry, codeEdit_, okButton_, [this] { reject(); });
}

TTagsagiraosszeg::~TTagsagiraosszeg() = default;

// Numbers outside 1 to 3 all give the voucher button, so 0 or 9 does too and the result is not a
// marker for a bad number.
QRadioButton* TTagsagiraosszeg::RadioButton(int n) const {
    switch (n) {
    case 1: return cashButton_;
    case 2: return transferButton_;
    case 3: return holidayChequeButton_;
    default: return voucherButton_;
    }
}

// Only switches the bonus box on or off; its rates and selection are set by loadBonusRates when
// FormShow runs.
void TTagsagiraosszeg::SetDirection(const QString& sign) {
    topUp_ = sign == QLatin1String("+");
    setWindowTitle(topUp_ ? QStringLiteral("Tagsági feltöltés") : QStringLiteral("Tagságiról kifizetés"));
    // A bonus is given on money paid in only.
    bonusBox_->setEnabled(topUp_);
}

void TTagsagiraosszeg::showCardBalance() { exec(); }

// Runs on each FormShow because the selection depends on topUp_. For a payout the filled list is
// left with no selected rate, and the blocker keeps that change from being signalled.
void TTagsagiraosszeg::loadBonusRates() {
    FillRateChoice(dm_.connection(), bonusBox_);
    if (!topUp_) {
        const QSignalBlocker block(bonusBox_);
        bonusBox_->setCurrentIndex(-1);
    }
}

void TTagsagiraosszeg::FormShow() {
    // The balance shown is the card's as it stands when the window opens, after any sale since
    // the member list was read.
    opened(lists_.members()).reopenKeepPosition();
    loadBonusRates();
    ShowCurrentMember(dm_, members_);
    remarkEdit_->clear();
    // Each opening starts in cash, whatever the last top-up was paid by.
    cashButton_->setChecked(true);
    ui::CheckRequiredEdits(this, true);
    // The zero is selected, so the first typed digit replaces it: typing 5000 gives 5000 and not
    // 05000.
    amountEdit_->setText(QStringLiteral("0"));
    amountEdit_->setFocus();
    amountEdit_->selectAll();
}

void TTagsagiraosszeg::ProcessCodeField() { TakeMemberFromCodeField(*lookup_, dm_, *codeEdit_, members_); }

// Cash is the fall-through, so it is also the answer when no radio button is checked.
PaymentMode TTagsagiraosszeg::payment() const {
    if (transferButton_->isChecked()) return PaymentMode::Transfer;
    if (holidayChequeButton_->isChecked()) return PaymentMode::HolidayCheque;
    if (voucherButton_->isChecked()) return PaymentMode::Voucher;
    return PaymentMode::Cash;
}

// All checks come before the first write; a failed one returns with the dialog still open and
// nothing recorded.
void TTagsagiraosszeg::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!ui::CheckRequiredEdits(this, false)) return;
    const int memberId = chosenMember();
    // An id of 0 means that there is no member to book for.
    if (!memberId) return;
    // The balance as the database holds it now, not as the list last read it.
    const MemberCardBalance now = memberCardBalance(dm_.connection(), memberId);
    const CardBalanceAmount amount = checkCardBalanceAmount(amountEdit_->text(), topUp_, now.balance);
    // An empty optional means the amount was refused, and message then holds the text for the
    // operator.
    if (!amount.amount) {
        ui::Messages::warning(amount.message);
        return;
    }
    ui::BusyCursor busy;
    CardBalanceMove move;
    move.memberId = memberId;
    move.memberCode = now.code;
    move.topUp = topUp_;
    move.amount = *amount.amount;
    // The rate comes from the item's data, not its visible text. A payout, or data that does not
    // parse as a decimal, books a bonus rate of 0.
    const std::optional<db::Decimal> rate = db::Decimal::parse(bonusBox_->currentData().toString());
    move.bonusRate = topUp_ && rate ? *rate : db::Decimal::fromInt(0);
    move.payment = payment();
    move.remark = remarkEdit_->text();
    move.unitId = unitKey();
    move.operatorId = operatorKey();
    lastEntry_ = recordCardBalanceMove(dm_.connection(), move);
    // Has to follow the recording, as the member list still holds the balance from before the
    // move.
    showMemberAgain(memberId, lists_.findTillEntries());
    if (printsReceipts(QStringLiteral("NYOMTATTAGBEFIZET"))) printBalanceReceipt(memberId);
    accept();
}

// Uses the typed text, not the parsed amount: 5000 prints as "5000" for a top-up and "-5000" for a
// payout. It also reads the radio buttons again, so the inputs must still be as they were at OK.
void TTagsagiraosszeg::printBalanceReceipt(int memberId) {
    CreditReceiptData data;
    data.operatorName = operatorName();
    data.item = topUp_ ? QStringLiteral("Tagságira befizetés") : QStringLiteral("Tagságiról kifizetés");
    data.amount = (topUp_ ? QString() : QStringLiteral("-")) + amountEdit_->text().trimmed();
    data.memberId = memberId;
    printReceipt(EntryReceipt::prepareCardBalance(dm_.connection(), data, cardPaymentReceiptText(payment())));
}

}  // namespace kelvora
