/*
 * Dialog that suspends a sold pass between two chosen days, with an optional fee.
 * changeSelectedPass() takes the pass and runs the dialog, and opened() sets the date limits, the
 * starting range and the fee. Moving the first day also moves the last one, and either change
 * rewrites the note. The two date pickers are the single source for the note, the refusal check
 * and the day count that completeAction() hands on.
 */
#include "frontdesk/passes/Berletszunetel.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Berletszunetel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>

namespace kelvora {

// From 14 to 20 December daysTo() gives 6, so the result is 7; equal days give 1. A reversed range
// gives 0 or less, which is why ownRefusal() turns it down.
int SuspendedDays(const QDate& first, const QDate& last) { return static_cast<int>(first.daysTo(last)) + 1; }

QString SuspensionNote(const QDate& first, const QDate& last) {
    const QString format = QStringLiteral("yyyy.MM.dd.");
    return first.toString(format) + QStringLiteral(" -> ") + last.toString(format);
}

TBerletszunetel::TBerletszunetel(db::DataModule& dm, const Session& session, std::unique_ptr<PassChangeHost> host,
                                 const Clock& clock, QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), session_(session),
      ui_(std::make_unique<Ui::Berletszunetel>()) {
    ui_->setupUi(this);
    payCheck_ = designed<QCheckBox>(this, "CheckBox2");
    payLabel_ = designed<QLabel>(this, "Panel14");
    noteEdit_ = designed<QLineEdit>(this, "Edit4");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    memberNameEdit_ = designed<QLineEdit>(this, "DBEdit1");
    passTypeEdit_ = designed<QLineEdit>(this, "DBEdit3");
    passCodeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    firstDayPicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    lastDayPicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    feeEdit_ = designed<QLineEdit>(this, "DBEdit5");
    paymentModeCombo_ = designed<QComboBox>(this, "DBLookupComboBox2");
    bindControls({nullptr, payCheck_, payLabel_, feeEdit_, nullptr, nullptr, nullptr, nullptr, noteEdit_, okButton_,
                  cancelButton_});
    // QDateEdit also sends this signal when setDate() is called from code, hence the blockers
    // around the date changes below.
    ui::on(firstDayPicker_, &QDateEdit::userDateChanged, this, [this] { onFirstDayChanged(); });
    ui::on(lastDayPicker_, &QDateEdit::userDateChanged, this, [this] { onLastDayChanged(); });
    // The mode list follows the payment box as the fee does.
    ui::on(payCheck_, &QCheckBox::toggled, paymentModeCombo_, &QWidget::setEnabled);
}

TBerletszunetel::~TBerletszunetel() = default;

QWidget* TBerletszunetel::firstField() const { return firstDayPicker_; }

// The sign is ignored. Without a pass taken, the dialog does not open.
void TBerletszunetel::changeSelectedPass(const QString&) {
    if (!takeSelectedPass()) return;
    exec();
}

PaymentMode TBerletszunetel::paymentMode() const {
    // The list is only open with the payment box ticked; an unpaid suspension has no mode.
    if (!payCheck_->isChecked()) return PaymentMode::Cash;
    // A list without a selected entry falls back to cash.
    const QVariant mode = paymentModeCombo_->currentData();
    return mode.isValid() ? paymentModeOfKey(mode.toInt()) : PaymentMode::Cash;
}

// A value that is not a number becomes 0, which makes the last day equal to the first.
int TBerletszunetel::defaultLength() const { return session_.operatorValue(QStringLiteral("BERLETSZUNNAP")).toInt(); }

void TBerletszunetel::opened() {
    const ChangedPass& p = pass();
    memberNameEdit_->setText(p.memberName);
    passTypeEdit_->setText(p.typeName);
    passCodeEdit_->setText(p.code);
    // Read once, so the limits and the starting dates rest on the same day even around midnight.
    const QDate today = clock().now().date();
    {
        // Without the blockers each limit or date set here could run the change handlers while the
        // range is half filled. The note is written once, by the call at the end.
        QSignalBlocker quiet1(firstDayPicker_);
        QSignalBlocker quiet2(lastDayPicker_);
        firstDayPicker_->setMinimumDate(today);
        // An expired pass leaves no day before its expiry: the first day is only held to today.
        firstDayPicker_->setMaximumDate(p.expiry >= today ? p.expiry : QDate(9999, 12, 31));
        lastDayPicker_->setMinimumDate(today);
        firstDayPicker_->setDate(today);
        lastDayPicker_->setDate(today.addDays(defaultLength()));
    }
    const QVariant fee = PassTypeOf(dm(), p.typeId).suspensionFee;
    feeEdit_->setText(AmountText(QVariant::fromValue(AmountOf(fee))));
    FillPaymentModes(dm(), paymentModeCombo_, offersSplit());
    // toggled is sent only when the box changes, so the starting state has to be applied by hand.
    paymentModeCombo_->setEnabled(payCheck_->isChecked());
    onLastDayChanged();
}

// A new first day resets the last day to the default length, overwriting one picked earlier. The
// blocker keeps the note from being written twice.
void TBerletszunetel::onFirstDayChanged() {
    {
        QSignalBlocker quiet(lastDayPicker_);
        lastDayPicker_->setDate(firstDayPicker_->date().addDays(defaultLength()));
    }
    onLastDayChanged();
}

void TBerletszunetel::onLastDayChanged() {
    noteEdit_->setText(SuspensionNote(firstDayPicker_->date(), lastDayPicker_->date()));
}

// Only a reversed range is refused; a single day, with both dates equal, passes.
std::optional<QString> TBerletszunetel::ownRefusal(int) const {
    if (lastDayPicker_->date() < firstDayPicker_->date()) return kSuspensionEndsBeforeItBegins;
    return std::nullopt;
}

void TBerletszunetel::completeAction(PassChangeAction& action, int) {
    const QDate first = firstDayPicker_->date();
    const QDate last = lastDayPicker_->date();
    const int days = SuspendedDays(first, last);
    const int key = pass().key;
    // Key, days and dates are captured by value, so later edits in the dialog cannot alter the
    // change.
    action.change = [key, days, first, last](db::Connection& c) { SetSuspension(c, key, days, first, last); };
    action.component = QStringLiteral("BitBtn125");
    action.logValue = days;
    // Without a payment there is nothing to tag.
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET SZÜNETELTETÉS!");
}

}  // namespace kelvora
