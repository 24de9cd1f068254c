/*
 * Asks for one amount in a modal window. The ask fills the field and blocks in exec(); the OK
 * handler either warns and keeps the window open, or stores the parsed amount and closes it. The
 * item quantity multiplies the proposal, so it must be set before asking.
 */
#include "frontdesk/products/Kajaopciomennyiseg.h"

#include "ui_Kajaopciomennyiseg.h"

#include "core/AmountDisplay.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKajaopciomennyiseg::TKajaopciomennyiseg(QWidget* parent) : QDialog(parent) {
    Ui::Kajaopciomennyiseg form;
    form.setupUi(this);
    quantityEdit_ = designed<QLineEdit>(this, "Edit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    setObjectName(QStringLiteral("Kajaopciomennyiseg"));
    ui::on(okButton_, &QPushButton::clicked, this, &TKajaopciomennyiseg::onOkClicked);
    KeepKeypadSignsOut(quantityEdit_);
}

TKajaopciomennyiseg::~TKajaopciomennyiseg() = default;

std::optional<db::Decimal> TKajaopciomennyiseg::askOptionQuantity(const db::Decimal& perItem) {
    // 2 per item with an item quantity of 3 proposes 6.
    quantityEdit_->setText(AmountText(QVariant::fromValue(perItem * itemQuantity_)));
    // Cleared first, so closing without OK returns nothing instead of the previous answer.
    confirmed_.reset();
    exec();
    return confirmed_;
}

void TKajaopciomennyiseg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    quantityEdit_->setFocus();
    // Typing replaces the proposal at once.
    quantityEdit_->selectAll();
    ui::CheckRequiredEdits(this, true);
}

void TKajaopciomennyiseg::onOkClicked() {
    const QString text = quantityEdit_->text().trimmed();
    if (text.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Mennyiség nem lehet semmi!"));
        quantityEdit_->setFocus();
        return;
    }
    const auto quantity = TypedQuantity(text);
    const QString refusal = TypedQuantityRefusal(text);
    // An empty refusal text is what lets the parsed quantity through.
    if (!refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        quantityEdit_->setFocus();
        quantityEdit_->selectAll();
        return;
    }
    confirmed_ = quantity;
    accept();
}

}  // namespace kelvora
