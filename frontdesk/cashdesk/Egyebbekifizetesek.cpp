/*
 * Books one signed amount into or out of the till from a dialog. SetKindAndDirection prepares an
 * opening with its direction, kind and texts; showing the window then runs FormShow, which resets
 * the amount and reloads the print box. OK checks the fields, has CashDeskData write and commit
 * the entry, prints when the workstation's switch is on, and closes. The deposit fee methods share
 * the session and the receipt printing but take their values as arguments, so they need no visible
 * window.
 */
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"

#include "ui_Egyebbekifizetesek.h"

#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/CashDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {
TEgyebbekifizetesek::TEgyebbekifizetesek(db::DataModule& dm, Session& session, ReceiptOutput output, const Clock& clock,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), session_(session),
      output_(std::move(output)), clock_(clock), ui_(std::make_unique<Ui::Egyebbekifizetesek>()) {
    ui_->setupUi(this);
    // The widgets are looked up by their object names in the form, so setupUi must have run, and a
    // name changed there must change here too.
    print_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    // Disabled in the form: the opener fixes the till.
    tillBox_ = designed<QGroupBox>(this, "GroupBox1");
    mainTill_ = designed<QRadioButton>(this, "RadioButton3");
    changeTill_ = designed<QRadioButton>(this, "RadioButton4");
    cash_ = designed<QRadioButton>(this, "RadioButton1");
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    name_ = designed<QLineEdit>(this, "Edit1");
    amount_ = designed<QLineEdit>(this, "Edit2");
    remark_ = designed<QLineEdit>(this, "Edit3");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    cancel_ = designed<QPushButton>(this, "BitBtn2");

    ui::on(ok_, &QPushButton::clicked, this, &TEgyebbekifizetesek::onOkClicked);
    ui::on(cancel_, &QPushButton::clicked, this, &TEgyebbekifizetesek::onCancelClicked);
    ui::on(mainTill_, &QRadioButton::clicked, this, &TEgyebbekifizetesek::onMainTillClicked);
    ui::on(changeTill_, &QRadioButton::clicked, this, &TEgyebbekifizetesek::onChangeTillClicked);
    // toggled also fires on setChecked(), so syncingPrint_ keeps FormShow's loading of the box
    // from being stored as if the user had switched it.
    ui::on(print_, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncingPrint_) storePrintSwitch(on);
    });
    for (QLineEdit* e : {name_, amount_, remark_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });

    // Gives the dialog a full state before any caller prepares it: money in, kind Other, cash,
    // empty name and remark.
    SetKindAndDirection(QStringLiteral("+"), QStringLiteral("Egyéb"));
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TEgyebbekifizetesek::~TEgyebbekifizetesek() = default;

void TEgyebbekifizetesek::SetKindAndDirection(const QString& sign, const QString& kind) {
    in_ = sign == QLatin1String("+");
    const std::optional<CashKind> k = cashKindFromText(kind);
    if (!k) return;
    kind_ = *k;
    // Each opening starts in cash with an empty remark: nothing of the last entry is booked again
    // unseen.
    cash_->setChecked(true);
    remark_->clear();
    switch (*k) {
    case CashKind::Other:
        name_->clear();
        tillBox_->setVisible(false);
        setWindowTitle(cashCaption(CashKind::Other, in_));
        break;
    case CashKind::MainTill:
        tillBox_->setVisible(true);
        mainTill_->setChecked(true);
        // setChecked() does not emit clicked, so the title and the name are set by a direct call.
        chooseTill(CashKind::MainTill);
        // Comes after cash_ was checked above, because payment() reads the buttons; the remark is
        // also filled only after the clear().
        remark_->setText(mainTillRemark(payment(), in_));
        break;
    case CashKind::ChangeTill:
        tillBox_->setVisible(true);
        changeTill_->setChecked(true);
        chooseTill(CashKind::ChangeTill);
        break;
    }
}

// Title and name field get the same caption. kind_ stays as the opening set it: onOkClicked reads
// the radio buttons to learn which till was chosen in the end.
void TEgyebbekifizetesek::chooseTill(CashKind till) {
    setWindowTitle(cashCaption(till, in_));
    name_->setText(cashCaption(till, in_));
}

void TEgyebbekifizetesek::onMainTillClicked() { chooseTill(CashKind::MainTill); }
void TEgyebbekifizetesek::onChangeTillClicked() { chooseTill(CashKind::ChangeTill); }

PaymentMode TEgyebbekifizetesek::payment() const {
    return transfer_->isChecked() ? PaymentMode::Transfer : PaymentMode::Cash;
}

bool TEgyebbekifizetesek::printsOn(const QString& column) const { return session_.settings().flag(column); }

void TEgyebbekifizetesek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgyebbekifizetesek::FormShow() {
    syncingPrint_ = true;
    print_->setChecked(printsOn(QStringLiteral("NYOMTATKASSZA")));
    syncingPrint_ = false;
    ui::CheckRequiredEdits(this, true);
    amount_->setText(QStringLiteral("0"));
    if (amount_->isEnabled()) {
        amount_->setFocus();
        // Selected, so that the first digit typed replaces the 0.
        amount_->selectAll();
    }
}

void TEgyebbekifizetesek::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is used up even when OK is disabled, so it never reaches QDialog, which would
        // press its own default button.
        if (ok_->isEnabled()) ok_->click();
        return;
    }
    if (event->key() == Qt::Key_F5) {
        // toggle() emits toggled, so F5 stores the switch just as a click on the box does.
        print_->toggle();
        return;
    }
    // No close box: Escape is "Mégse".
    if (event->key() == Qt::Key_Escape) {
        onCancelClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEgyebbekifizetesek::storePrintSwitch(bool on) {
    SetWorkstationSwitch(dm_, &session_, QStringLiteral("NYOMTATKASSZA"), on);
}

void TEgyebbekifizetesek::onOkClicked() {
    ui::ButtonDisabler disabled(ok_);
    // A failed check here or on the amount returns before anything is written, and the dialog
    // stays open for correction.
    if (!ui::CheckRequiredEdits(this, false)) return;
    const AmountCheck amount = checkCashAmount(amount_->text(), in_);
    if (!amount.signedAmount) {
        ui::Messages::warning(amount.message);
        return;
    }
    ui::BusyCursor busy;
    // An opening as Other stays Other whatever the hidden till buttons hold. Opened for the main
    // till and switched to the change till, the entry is booked as ChangeTill although kind_ still
    // says MainTill.
    const CashKind till = kind_ == CashKind::Other
                              ? CashKind::Other
                              : (changeTill_->isChecked() ? CashKind::ChangeTill : CashKind::MainTill);
    // The braces fill OtherTillEntry by position, and its last four fields are all int: kind,
    // payment mode, unit, operator. A changed field order there would still compile and book the
    // wrong keys.
    lastEntry_ =
        CashDeskData(dm_).writeOtherEntry({*amount.signedAmount, name_->text(), remark_->text(), ledgerKind(till),
                                           paymentKey(payment()), session_.unitKey(), session_.operatorKey()});
    // The entry is already committed at this point, so the receipt is prepared from the key of a
    // finished entry and a printing failure does not take it back.
    if (printsOn(QStringLiteral("NYOMTATKASSZA"))) printReceipt(lastEntry_, paymentName(payment()));
    accept();
}

void TEgyebbekifizetesek::onCancelClicked() { reject(); }

int TEgyebbekifizetesek::WriteDepositFee(const QString& remark, const QString& name, const db::Decimal& amount,
                                         int paymentMode, int productMovement) {
    // The arguments arrive as remark, name, but the entry holds name, remark; both are QString, so
    // the compiler would not notice a swap.
    return CashDeskData(dm_).writeDepositFee(
        {amount, name, remark, 1, paymentMode, session_.unitKey(), session_.operatorKey()}, productMovement);
}

void TEgyebbekifizetesek::PrintDepositFeeReceipt(int entry, int paymentMode) {
    if (!printsOn(QStringLiteral("NYOMTATKAJA"))) return;
    // The receipt names the fee's own payment mode, whatever the dialog last showed.
    QString shown;
    if (paymentMode == paymentKey(PaymentMode::Cash) || paymentMode == paymentKey(PaymentMode::Transfer)) {
        shown = paymentName(paymentModeOfKey(paymentMode));
    } else {
        shown = CashDeskData(dm_).paymentModeName(paymentMode);
    }
    printReceipt(entry, shown);
}

void TEgyebbekifizetesek::printReceipt(int entry, const QString& payment) {
    // The seller comes from the seller list or the unit, while the operator's name is the
    // session's; the two may be different people.
    const QVariant sellerKey = CashDeskData(dm_).receiptSeller(session_.unitKey());
    CashReceiptText text;
    text.operatorName = session_.operatorName();
    text.payment = payment;
    text.title = receiptTitle(in_);
    // The date is that of printing, taken from the injected clock rather than from the entry.
    text.date = clock_.now().date();
    text.unitName = session_.unitName();
    const QString printer = session_.settings().receiptPrinter();
    output_(prepareCashReceipt(dm_.connection(), entry, sellerKey, text), printer);
}

}  // namespace kelvora
