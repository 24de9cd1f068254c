/*
 * Takes one payment into or out of a course enrolment. SetDirection fixes the sign, and each
 * showing starts with cash and an empty amount. Any change of payer code or mode ends in
 * LookupPayerCode, which keeps payer_, the note and the "OK" button in step. onOkClicked looks the
 * payer up once more, gathers the facts, lets the payment rules refuse them, and only then records
 * the payment and closes.
 */
#include "frontdesk/courses/Tanfolyambefizetes.h"

#include "ui_Tanfolyambefizetes.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

namespace {

// In the order of the radio buttons: chosenMode uses the button's position as the index here, so
// the two must be changed together.
constexpr PaymentMode kModes[] = {PaymentMode::Cash, PaymentMode::Transfer, PaymentMode::MemberCard,
                                  PaymentMode::Voucher};

constexpr ui::NumberRoom kCoursePaymentRoom{9, 0, false};

}  // namespace

TTanfolyambefizetes::TTanfolyambefizetes(db::DataModule& dm, const Session& session, CodeFieldRegistry& registry,
                                         QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm, session), ui_(std::make_unique<Ui::Tanfolyambefizetes>()) {
    ui_->setupUi(this);
    // Naming the hints one by one leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit2");
    payerCodeEdit_ = designed<QLineEdit>(this, "Edit3");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    const char* radios[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
    for (int i = 0; i < 4; ++i) {
        modeRadios_[i] = designed<QRadioButton>(this, radios[i]);
        ui::on(modeRadios_[i], &QRadioButton::clicked, this, &TTanfolyambefizetes::refillPayerCode);
    }
    ui::on(payerCodeEdit_, &QLineEdit::textChanged, this, &TTanfolyambefizetes::LookupPayerCode);
    ui::on(okButton_, &QPushButton::clicked, this, &TTanfolyambefizetes::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    registry.add(payerCodeEdit_, this, {});
    CentreOnScreen(this);
}

TTanfolyambefizetes::~TTanfolyambefizetes() = default;

void TTanfolyambefizetes::SetDirection(int direction) {
    // Any value other than 1 means paying out.
    payIn_ = direction == 1;
    setWindowTitle(payIn_ ? QStringLiteral("Tanfolyam befizetés") : QStringLiteral("Tanfolyam kifizetés"));
}

void TTanfolyambefizetes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTanfolyambefizetes::FormShow() {
    // The mode is set before the payer is looked up, because the note and the "OK" button depend
    // on both.
    modeRadios_[0]->setChecked(true);
    refillPayerCode();
    ui::CheckRequiredEdits(this, true);
    // Every payment starts empty: an amount left from the last one would be paid again by "OK".
    amountEdit_->clear();
    amountEdit_->setFocus(Qt::OtherFocusReason);
}

PaymentMode TTanfolyambefizetes::chosenMode() const {
    for (int i = 0; i < 4; ++i)
        if (modeRadios_[i]->isChecked()) return kModes[i];
    return PaymentMode::Cash;
}

// Also runs on each change of mode. If the enrolment gives no member code, the code in the field
// is kept and only looked up again.
void TTanfolyambefizetes::refillPayerCode() {
    const std::optional<QString> code = data_.enrolmentMemberCode();
    if (!code) {
        LookupPayerCode();
        return;
    }
    // Blocked so that setText does not start a lookup of its own. The explicit call below is still
    // needed: the same text would send no signal, yet the note has to follow the new mode.
    const QSignalBlocker block(payerCodeEdit_);
    payerCodeEdit_->setText(*code);
    LookupPayerCode();
}

void TTanfolyambefizetes::LookupPayerCode() {
    const QString code = payerCodeEdit_->text();
    // Cleared first, so a code that is not looked up cannot leave the previous payer in place.
    payer_.reset();
    if (PayerCodeIsLookedUp(code)) payer_ = data_.cardOwner(code);
    // Without the payer's card nothing can be paid from a card.
    okButton_->setEnabled(payer_ || chosenMode() != PaymentMode::MemberCard);
    noteEdit_->setText(payer_ ? PayerNote(chosenMode(), payer_->name, payer_->code) : QString());
}

void TTanfolyambefizetes::onOkClicked() {
    const int enrolment = data_.selectedEnrolment();
    if (enrolment == 0) {
        ui::Messages::warning(kNoEnrolmentToPay);
        return;
    }
    // Whole forints, without a sign: the direction is the dialog's.
    const std::optional<db::Decimal> typed = ui::readNumber(amountEdit_, QStringLiteral("Összeg"), kCoursePaymentRoom);
    if (!typed) return;
    if (!ui::CheckRequiredEdits(this, false)) return;
    // The card's owner as it is now, not as the field last found it.
    LookupPayerCode();
    CoursePaymentFacts facts = data_.paymentFacts();
    // The sign carries the direction from here on: 5000 typed when paying out becomes -5000, both
    // for the rules and in the recorded payment.
    facts.amount = payIn_ ? *typed : -*typed;
    facts.mode = chosenMode();
    if (payer_) facts.payerBalance = payer_->balance;
    const QStringList refusals = CoursePaymentRefusals(facts);
    if (!refusals.isEmpty()) {
        // Every refusal is shown in turn, then the amount is selected for retyping; nothing has
        // been recorded yet.
        for (const QString& refusal : refusals) ui::Messages::warning(refusal);
        amountEdit_->setFocus();
        amountEdit_->selectAll();
        return;
    }
    {
        ui::BusyCursor busy;
        CoursePayment payment;
        payment.enrolment = enrolment;
        payment.amount = facts.amount;
        payment.mode = facts.mode;
        payment.note = noteEdit_->text();
        if (facts.mode == PaymentMode::MemberCard) payment.cardOwner = payer_->key;
        data_.recordPayment(payment);
        // The receipt depends on a setting and comes after recording. If recording throws, neither
        // the receipt nor accept() is reached.
        if (session_.settings().flag(QStringLiteral("NYOMTATTANFBEFIZ"))) receipt_->printCoursePaymentReceipt();
    }
    accept();
}

}  // namespace kelvora
