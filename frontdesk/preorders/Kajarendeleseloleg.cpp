/*
 * Pays a deposit in on the current pre-order or pays part of it back, in a modal dialog.
 * showDeposit refuses to open without an order, then showEvent presets the fields from the stored
 * deposit, which is kept negative and shown positive. OK checks the amount against what is held
 * and what the order costs, writes one signed movement through OrderWriter, then has the order
 * list reload and print. Function keys reach handleKey from any child control through the event
 * filter.
 */
#include "frontdesk/preorders/Kajarendeleseloleg.h"

#include "ui_Kajarendeleseloleg.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "core/WorkstationSwitches.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {
namespace {

// showEvent reads the switch under this name and onPrintSwitchClicked stores it under the same
// one, so the two must stay together.
const char* const kPrintDeposit = "NYOMTATELOLEG";
// Whole forints up to what ELOLEG holds.
constexpr ui::NumberRoom kDepositRoom{9, 2, false};

}  // namespace

TKajarendeleseloleg::TKajarendeleseloleg(db::DataModule& dm, Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), ui_(std::make_unique<Ui::Kajarendeleseloleg>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajarendeleseloleg"));
    payInButton_ = designed<QRadioButton>(this, "RadioButton4");
    refundButton_ = designed<QRadioButton>(this, "RadioButton5");
    cashButton_ = designed<QRadioButton>(this, "RadioButton1");
    cardButton_ = designed<QRadioButton>(this, "RadioButton2");
    transferButton_ = designed<QRadioButton>(this, "RadioButton3");
    signLabel_ = designed<QLabel>(this, "Label2");
    amountField_ = designed<QLineEdit>(this, "Edit1");
    printBox_ = designed<QCheckBox>(this, "DBCheckBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    amountField_->setValidator(new ui::NumberValidator(kDepositRoom, amountField_));
    ui::on(okButton_, &QPushButton::clicked, this, &TKajarendeleseloleg::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Changing direction toggles both buttons, so the slot runs twice. It sets the sign from
    // refundButton_ alone, so the order of the two calls does not matter.
    for (QRadioButton* direction : {payInButton_, refundButton_})
        ui::on(direction, &QRadioButton::toggled, this, &TKajarendeleseloleg::onDirectionClicked);
    ui::on(printBox_, &QCheckBox::clicked, this, &TKajarendeleseloleg::onPrintSwitchClicked);
    // This must come after setupUi, since findChildren sees just the controls that exist by now.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

TKajarendeleseloleg::~TKajarendeleseloleg() = default;

int TKajarendeleseloleg::order() const { return OrderEntryData(dm_).currentOrder(); }

// Keys 0 and 1 both count as no order, here and in onOkClicked. The result tells the caller
// whether a movement was written, not merely whether the dialog was closed.
bool TKajarendeleseloleg::showDeposit() {
    if (order() <= 1) return false;
    // Cleared before each run, or a cancelled dialog would report the payment of an earlier one.
    written_ = false;
    exec();
    return written_;
}

void TKajarendeleseloleg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        OrderEntryData data(dm_);
        // The stored deposit is negative: -5000 on the order gives 5000 held, which is put in the
        // field as the first suggestion.
        const db::Decimal held = -AmountOf(data.depositOf(order()));
        amountField_->setText(OperatorAmountText(held));
        amountField_->selectAll();
        amountField_->setFocus();
        cashButton_->setChecked(true);
        payInButton_->setChecked(true);
        printBox_->setChecked(OrderEntryData::printSwitch(session_, kPrintDeposit));
        ui::CheckRequiredEdits(this, true);
    });
}

void TKajarendeleseloleg::onDirectionClicked() {
    signLabel_->setText(refundButton_->isChecked() ? QStringLiteral("-") : QStringLiteral("+"));
}

void TKajarendeleseloleg::onPrintSwitchClicked() {
    SetWorkstationSwitch(dm_, &session_, QString::fromLatin1(kPrintDeposit), printBox_->isChecked());
}

void TKajarendeleseloleg::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    const int key = order();
    // No order to pay on: nothing to write.
    if (key <= 1) return accept();
    // An empty field is taken as zero and goes on to the refusal check below. Text that readNumber
    // does not accept yields no value, and the dialog stays open.
    const std::optional<db::Decimal> typed = amountField_->text().trimmed().isEmpty()
                                                 ? std::optional<db::Decimal>(db::Decimal())
                                                 : ui::readNumber(amountField_, QStringLiteral("Összeg"), kDepositRoom);
    if (!typed) return;
    OrderEntryData data(dm_);
    const bool refund = refundButton_->isChecked();
    const QString refusal = DepositMoveRefusal(*typed, refund, -AmountOf(data.depositOf(key)));
    if (!refusal.isEmpty()) {
        // The amount stays for the operator to mend.
        ui::Messages::warning(refusal);
        amountField_->setFocus();
        amountField_->selectAll();
        return;
    }
    // More paid in advance than the order costs is unusual: the operator confirms it.
    const db::Decimal total = data.orderTotalOf(key);
    // With 3000 held, 4000 typed and a total of 6000, the sum of 7000 brings up the question.
    // Reaching the total exactly does not, and a refund skips the test.
    if (!refund && -AmountOf(data.depositOf(key)) + *typed > total &&
        !ui::Messages::question(QStringLiteral("Az előleg több, mint a rendelés végösszege (%1). Valóban rögzíti?")
                                    .arg(total.rescaled(0).toString()))) {
        amountField_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    const PaymentMode payment = cardButton_->isChecked()       ? PaymentMode::BankCard
                                : transferButton_->isChecked() ? PaymentMode::Transfer
                                                               : PaymentMode::Cash;
    // The direction travels as the sign: paying back 2000 is sent as -2000, paying it in as 2000.
    OrderWriter(dm_, session_.operatorKey(), session_.unitKey()).moveDeposit({key, refund ? -*typed : *typed, payment});
    written_ = true;
    if (list_) {
        // The reload comes first because PrintDepositReceipt is given no order key: the list has
        // to stand on this order, with its new deposit, before it prints.
        list_->ReloadOrdersOn(key);
        if (printBox_->isChecked()) list_->PrintDepositReceipt();
    }
    accept();
}

bool TKajarendeleseloleg::handleKey(int key) {
    switch (key) {
    case Qt::Key_F1: cashButton_->setChecked(true); return true;
    case Qt::Key_F2: cardButton_->setChecked(true); return true;
    case Qt::Key_F3: transferButton_->setChecked(true); return true;
    // click() is needed here because setChecked() would not emit clicked, and the switch would not
    // be stored. The direction buttons can use setChecked() since their slot listens to toggled.
    case Qt::Key_F5: printBox_->click(); return true;
    case Qt::Key_F6: payInButton_->setChecked(true); return true;
    case Qt::Key_F7: refundButton_->setChecked(true); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F12:
        // The key is used up even while OK is disabled, so a second press during onOkClicked
        // starts nothing.
        if (okButton_->isEnabled()) okButton_->click();
        return true;
    case Qt::Key_Escape: cancelButton_->click(); return true;
    default: return false;
    }
}

bool TKajarendeleseloleg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    bool handled = false;
    ui::runGuarded([&] { handled = handleKey(static_cast<QKeyEvent*>(event)->key()); });
    return handled || QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
