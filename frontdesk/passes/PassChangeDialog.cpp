#include "frontdesk/passes/PassChangeDialog.h"

#include "core/CashLedgerEntry.h"
#include "core/CodeFieldRegistry.h"
#include "core/MainWindowServices.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace kelvora {

void FillPaymentModes(db::DataModule& dm, QComboBox* list, bool offersMixed) {
    db::Dataset& modes = PaymentModes(dm);
    QSignalBlocker quiet(list);
    list->clear();
    const int name = modes.fieldIndex(QStringLiteral("ROVIDMEGNEV"));
    const int key = modes.fieldIndex(QStringLiteral("AZON"));
    for (int r = 0; r < modes.recordCount(); ++r) {
        const QVariant mode = modes.value(r, key);
        if (paymentModeOfKey(mode.toInt()) == PaymentMode::Mixed && !offersMixed) continue;
        list->addItem(modes.value(r, name).toString(), mode);
    }
    list->setCurrentIndex(std::max(0, list->findData(paymentKey(PaymentMode::Cash))));
}

PassChangeDialog::PassChangeDialog(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                   QWidget* parent)
    : QDialog(parent), dm_(dm), host_(std::move(host)), clock_(clock) {}

PassChangeDialog::~PassChangeDialog() = default;

PassChangeDialog::Controls PassChangeDialog::standardControls(bool offersMixed) const {
    Controls c;
    c.count = designed<QLineEdit>(this, "Edit2");
    c.payBox = designed<QCheckBox>(this, "CheckBox2");
    c.payLabel = designed<QLabel>(this, "Panel14");
    c.amount = designed<QLineEdit>(this, "Edit1");
    c.cash = designed<QRadioButton>(this, "RadioButton1");
    c.transfer = designed<QRadioButton>(this, "RadioButton2");
    c.card = designed<QRadioButton>(this, "RadioButton3");
    c.mixed = designed<QRadioButton>(this, "RadioButton4");
    c.note = designed<QLineEdit>(this, "Edit4");
    c.ok = designed<QPushButton>(this, "BitBtn1");
    c.cancel = designed<QPushButton>(this, "BitBtn2");
    if (!offersMixed && c.mixed) {
        c.mixed->hide();
        c.mixed = nullptr;
    }
    return c;
}

void PassChangeDialog::bindControls(const Controls& c) {
    c_ = c;
    c_.ok->setDefault(true);
    c_.ok->setAutoDefault(true);
    c_.cancel->setAutoDefault(false);
    ui::on(c_.ok, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(c_.cancel, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    if (c_.payBox) ui::on(c_.payBox, &QCheckBox::clicked, this, [this] { onPayClicked(); });
    if (c_.card) ui::on(c_.card, &QRadioButton::clicked, this, [this] { CardChosen(); });
    if (c_.mixed) ui::on(c_.mixed, &QRadioButton::clicked, this, [this] { MixedChosen(); });
    if (c_.count) {
        ui::on(c_.count, &QLineEdit::textEdited, this, [this] { countChanged(); });
        ui::on(c_.count, &QLineEdit::editingFinished, this, [this] {
            if (c_.count->text().trimmed().isEmpty()) {
                c_.count->setText(CountOrOne(c_.count->text()));
                countChanged();
            }
            ui::RecolourRequiredEdit(c_.count);
        });
    }
    for (QLineEdit* e : {c_.amount, c_.note})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    c_.note->setMaxLength(30);
    // The card reader's characters go into the amount field while it has the focus.
    CodeFieldRegistry::shared().add(c_.amount, this, [this](QLineEdit&) { ProcessCodeField(); });
    // The box keeps its state between openings; the field follows it.
    setAmountEditable(isPaid());
}

bool PassChangeDialog::takeSelectedPass() {
    const std::optional<ChangedPass> p = SelectedPass(dm_);
    if (!p) {
        ui::Messages::warning(kNoPassSelected);
        return false;
    }
    pass_ = *p;
    return true;
}

void PassChangeDialog::changeSelectedPass(const QString& sign) {
    if (!takeSelectedPass()) return;
    direction_ = DirectionOf(sign);
    directionSet();
    exec();
}

PaymentMode PassChangeDialog::paymentMode() const {
    if (c_.transfer && c_.transfer->isChecked()) return PaymentMode::Transfer;
    if (c_.card && c_.card->isChecked()) return PaymentMode::MemberCard;
    if (c_.mixed && c_.mixed->isChecked()) return PaymentMode::Mixed;
    return PaymentMode::Cash;
}

void PassChangeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void PassChangeDialog::colourByPassType() {
    const ChangedPassType t = PassTypeOf(dm_, pass_.typeId);
    if (t.colour.isNull() || !t.colour.isValid()) {
        setStyleSheet({});
        return;
    }
    // Stored as a BGR integer.
    const int v = t.colour.toInt();
    setStyleSheet(QStringLiteral("QDialog#%1 { background-color: rgb(%2,%3,%4); }")
                      .arg(objectName())
                      .arg(v & 0xFF)
                      .arg((v >> 8) & 0xFF)
                      .arg((v >> 16) & 0xFF));
}

void PassChangeDialog::FormShow() {
    colourByPassType();
    c_.ok->setEnabled(true);
    if (c_.cash) c_.cash->setChecked(true);
    setAmountEditable(isPaid());
    opened();
    ui::CheckRequiredEdits(this, true);
    QWidget* first = firstField();
    first->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
}

QWidget* PassChangeDialog::firstField() const {
    if (c_.count) return c_.count;
    return c_.note;
}

std::optional<int> PassChangeDialog::typedCount() const {
    return c_.count ? ParseChangeCount(c_.count->text()) : std::nullopt;
}

void PassChangeDialog::proposeAmount(int divisor) {
    const std::optional<std::int64_t> amount = ProposedAmount(pass_.price, divisor, typedCount());
    c_.amount->setText(amount ? QString::number(*amount) : QString());
}

void PassChangeDialog::setAmountEditable(bool on) {
    c_.amount->setReadOnly(!on);
    ui::setFieldColour(c_.amount, on ? QColor(Qt::white) : ui::kSilver);
}

bool PassChangeDialog::isPaid() const { return !c_.payBox || c_.payBox->isChecked(); }

void PassChangeDialog::onPayClicked() {
    const bool on = isPaid();
    setAmountEditable(on);
    if (!on) return;
    paymentTicked();
    c_.amount->setFocus(Qt::OtherFocusReason);
}

void PassChangeDialog::CardChosen() {
    // Only a warning here; "OK" refuses.
    if (direction_ != ChangeDirection::Add) return;
    const std::optional<db::Decimal> amount = PriceFromText(c_.amount->text());
    if (!amount) return;
    const db::Decimal balance = CardBalance(dm_.connection(), pass_.memberId);
    if (balance < *amount) ui::Messages::warning(CardBalanceRefusal(balance));
}

void PassChangeDialog::MixedChosen() {
    // A split that is confirmed is always recorded, so it comes with the payment box.
    if (c_.payBox && !c_.payBox->isChecked()) {
        c_.payBox->setChecked(true);
        onPayClicked();
    }
}

std::optional<db::Decimal> PassChangeDialog::amountForCheck(QString* refusal) const {
    const AmountCheck checked = checkCashAmount(c_.amount->text(), true, QStringLiteral("Befizet"));
    if (!checked.signedAmount) {
        *refusal = checked.message;
        return std::nullopt;
    }
    return checked.signedAmount;
}

void PassChangeDialog::onOkClicked() {
    ui::ButtonDisabler off(c_.ok);
    if (!ui::CheckRequiredEdits(this, false)) return;

    // Every input is checked before the first write; a refusal keeps the dialog and its input.
    int count = 0;
    if (c_.count) {
        const std::optional<int> n = ParseChangeCount(c_.count->text());
        if (!n) {
            ui::Messages::warning(QStringLiteral("A(z) \"%1\" nem érvényes %2szám! (0 és %3 közötti egész szám)")
                                      .arg(c_.count->text().trimmed(), countWord())
                                      .arg(kMaxChangeCount));
            c_.count->setFocus(Qt::OtherFocusReason);
            return;
        }
        count = *n;
    }
    if (const std::optional<QString> refusal = ownRefusal(count)) {
        ui::Messages::warning(*refusal);
        return;
    }
    const PaymentMode mode = paymentMode();
    const bool paid = isPaid();
    // A mode picked from a list is only the ledger row's mode, no card checked or debited; a
    // mixed payment is split wherever it is offered, or the till would hold money in no mode.
    const bool ledgerOnly = paysLedgerModeOnly();
    const bool cardIn = !ledgerOnly && mode == PaymentMode::MemberCard && direction_ == ChangeDirection::Add;
    const bool split = mode == PaymentMode::Mixed;
    if (split && !split_) {
        ui::Messages::warning(kMixedNotConfirmed);
        return;
    }
    if (split && !paid) {
        ui::Messages::warning(kMixedNeedsPayment);
        return;
    }
    db::Decimal amount;
    if (paid || cardIn || split) {
        QString refusal;
        const std::optional<db::Decimal> a = amountForCheck(&refusal);
        if (!a) {
            ui::Messages::warning(refusal);
            c_.amount->setFocus(Qt::OtherFocusReason);
            return;
        }
        amount = *a;
    }
    if (cardIn) {
        const db::Decimal balance = CardBalance(dm_.connection(), pass_.memberId);
        if (balance < amount) {
            ui::Messages::warning(CardBalanceRefusal(balance));
            return;
        }
    }
    if (split) {
        split_->SetAmountDue(c_.amount->text());
        split_->SetSaleMember(pass_.memberId);
        if (!split_->showSplitPayment()) {
            ui::Messages::warning(kMixedNotConfirmed);
            return;
        }
    }

    ui::BusyCursor busy;
    PassChangeAction action;
    action.passKey = pass_.key;
    action.memberId = pass_.memberId;
    action.memberName = pass_.memberName;
    action.operatorId = host_->operatorId();
    action.unitId = host_->unitId();
    action.note = c_.note->text();
    action.direction = direction_;
    if (paid) {
        PassChangePayment p;
        p.amount = direction_ == ChangeDirection::Add ? amount : -amount;
        p.mode = mode;
        p.debitCard = !ledgerOnly;
        action.payment = p;
        if (split) action.split = split_;
    }
    completeAction(action, count);
    const PassChangeOutcome outcome = WritePassChange(dm_.connection(), action);
    if (paid) host_->showOnCustomerDisplay(displayedAmount(amount));
    written(action, outcome);
    host_->passListChanged(listPassKey());
    accept();
}

void PassChangeDialog::onCancelClicked() { reject(); }

}  // namespace kelvora
