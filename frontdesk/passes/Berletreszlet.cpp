/*
 * Dialog that moves a chosen number of instalments on a sold pass, either adding them or taking
 * them back. SetDirection() fixes which of the two it is, and opened() fills the controls from
 * pass(). A pick in the count list then recomputes the days, the last valid day and the total.
 * ownRefusal() turns down an empty choice, and completeAction() packs the change, the log value
 * and the payment tag into the action. The count list and the days box are the state that
 * completeAction() reads.
 */
#include "frontdesk/passes/Berletreszlet.h"

#include "core/Money.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Berletreszlet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>

namespace kelvora {

TBerletreszlet::TBerletreszlet(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                               QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletreszlet>()) {
    ui_->setupUi(this);
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit4");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    memberNameEdit_ = designed<QLineEdit>(this, "DBEdit1");
    passTypeEdit_ = designed<QLineEdit>(this, "DBEdit3");
    expiryEdit_ = designed<QLineEdit>(this, "DBEdit4");
    passCodeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    soldPicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    validUntilPicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    instalmentCountCombo_ = designed<QComboBox>(this, "ComboBox1");
    instalmentPriceEdit_ = designed<QLineEdit>(this, "Edit7");
    paymentModeCombo_ = designed<QComboBox>(this, "DBLookupComboBox2");
    daysEdit_ = designed<QLineEdit>(this, "Edit8");
    // No payment box: every instalment change is paid; the total is what is paid.
    bindControls({nullptr, nullptr, nullptr, amountEdit_, nullptr, nullptr, nullptr, nullptr, noteEdit_, okButton_,
                  cancelButton_});
    // activated is sent for a user's pick, not for changes made in code, so opened() has to set
    // the days, date and total itself.
    ui::on(instalmentCountCombo_, &QComboBox::activated, this, [this] { onInstalmentCountChanged(); });
}

TBerletreszlet::~TBerletreszlet() = default;

QWidget* TBerletreszlet::firstField() const { return noteEdit_; }

// The direction is stored first because directionSet() reads it back to choose the title.
void TBerletreszlet::SetDirection(const QString& sign) {
    setDirection(DirectionOf(sign));
    directionSet();
}

void TBerletreszlet::directionSet() {
    setWindowTitle(direction() == ChangeDirection::Add ? QStringLiteral("Bérlet részlet befizetés")
                                                       : QStringLiteral("Bérlet részlet visszafizetés"));
}

// An empty mode list, or one with nothing selected, has no valid data and counts as cash.
PaymentMode TBerletreszlet::paymentMode() const {
    const QVariant mode = paymentModeCombo_->currentData();
    return mode.isValid() ? paymentModeOfKey(mode.toInt()) : PaymentMode::Cash;
}

// The price is made whole before it is multiplied, so the total stays an exact multiple of the
// price shown: 2500 for one instalment gives 7500 for three.
std::int64_t TBerletreszlet::instalmentPrice() const { return TruncateToWhole(pass().price); }

// Returns 0 when nothing is selected, which ownRefusal() treats as no choice.
int TBerletreszlet::chosenCount() const {
    return instalmentCountCombo_->currentIndex() < 0 ? 0 : instalmentCountCombo_->currentData().toInt();
}

void TBerletreszlet::opened() {
    const ChangedPass& p = pass();
    memberNameEdit_->setText(p.memberName);
    passTypeEdit_->setText(p.typeName);
    expiryEdit_->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    passCodeEdit_->setText(p.code);
    FillPaymentModes(dm(), paymentModeCombo_, offersSplit());
    {
        // Clearing and refilling emit index changes; they are held back until the list is
        // complete.
        QSignalBlocker quiet(instalmentCountCombo_);
        instalmentCountCombo_->clear();
        // With n = 3 the list offers 1, 2 and 3 and starts on 1. With n = 0 nothing is selected,
        // the total below becomes 0 and ownRefusal() stops the change.
        const int n = InstalmentChoices(direction(), p.openInstalments.toInt(), p.allInstalments.toInt());
        for (int k = 1; k <= n; ++k) instalmentCountCombo_->addItem(QString::number(k), k);
        instalmentCountCombo_->setCurrentIndex(n > 0 ? 0 : -1);
    }
    noteEdit_->setText(direction() == ChangeDirection::Add ? QStringLiteral("Rész+ főmenü")
                                                           : QStringLiteral("Rész- főmenü"));
    soldPicker_->setDate(p.sold.date());
    instalmentPriceEdit_->setText(QString::number(instalmentPrice()));
    // At opening one instalment's days, whatever the list would say of the last one.
    const int days = p.instalmentDays;
    daysEdit_->setText(QString::number(days));
    // With 30 instalment days and validity to 31 March, adding shows 30 April and refunding shows
    // 1 March.
    validUntilPicker_->setDate(p.validUntil.addDays(direction() == ChangeDirection::Add ? days : -days));
    amountEdit_->setText(QString::number(instalmentCountCombo_->count() > 0 ? instalmentPrice() : 0));
    // The total follows the list; it is not typed.
    amountEdit_->setReadOnly(true);
    ui::setFieldColour(amountEdit_, ui::kSilver);
}

void TBerletreszlet::onInstalmentCountChanged() {
    const ChangedPass& p = pass();
    const int k = chosenCount();
    // Days and last day come from one result, so the two fields agree for the chosen count. They
    // replace the plain one-instalment values set by opened().
    const InstalmentMove move =
        InstalmentMoveFor(direction(), k, p.openInstalments.toInt(), p.instalmentDays, p.validUntil, p.expiry);
    daysEdit_->setText(QString::number(move.days));
    validUntilPicker_->setDate(move.lastDay);
    amountEdit_->setText(QString::number(instalmentPrice() * k));
}

// The count passed in is ignored; the selection in the list decides.
std::optional<QString> TBerletreszlet::ownRefusal(int) const {
    if (chosenCount() <= 0) return kNoInstalmentToChoose;
    return std::nullopt;
}

void TBerletreszlet::completeAction(PassChangeAction& action, int) {
    const int k = chosenCount();
    const int signedK = Signed(direction(), k);
    // The days are read back from the box, so the change uses the number on display; the count and
    // the days both take the sign of the direction.
    const int days = Signed(direction(), daysEdit_->text().toInt());
    const int key = pass().key;
    // The closure holds plain copies, so it needs none of the dialog's widgets when it runs. Both
    // moves use the connection it is given.
    action.change = [key, days, signedK](db::Connection& c) {
        MovePass(c, key, 0, {0, days, 0});
        MoveInstalments(c, key, signedK);
    };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn91") : QStringLiteral("BitBtn92");
    action.logValue = signedK;
    // The payment may be absent, so it is tested first. Its tag takes the unsigned count, unlike
    // the log value.
    if (action.payment) action.payment->tag = InstalmentTag(k);
}

db::Decimal TBerletreszlet::displayedAmount(const db::Decimal& amount) const {
    // A refund is shown with its sign and lowers the running total.
    return direction() == ChangeDirection::Add ? amount : -amount;
}

}  // namespace kelvora
