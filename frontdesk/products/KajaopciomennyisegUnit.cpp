/*
 * Asks the user how much of an option goes with the sale item and hands the answer back as a
 * decimal. askOptionQuantity fills the field with a suggestion and blocks in the modal loop. The
 * OK handler then parses the text and stores the result before closing the dialog, so an empty
 * optional means that nothing was confirmed.
 */
#include "frontdesk/products/KajaopciomennyisegUnit.h"

#include "ui_KajaopciomennyisegUnit.h"

#include "core/AmountDisplay.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKajaopciomennyiseg::TKajaopciomennyiseg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Kajaopciomennyiseg>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaopciomennyiseg"));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Rewriting the text here cannot loop: setText does not emit textEdited, which fires for
        // user edits only.
        const QString clean = WithoutKeypadSigns(text);
        if (clean != text) ui_->Edit1->setText(clean);
    });
}

TKajaopciomennyiseg::~TKajaopciomennyiseg() = default;

QLineEdit* TKajaopciomennyiseg::Edit1() const { return ui_->Edit1; }

std::optional<db::Decimal> TKajaopciomennyiseg::askOptionQuantity(const db::Decimal& perItem) {
    // With perItem 2 and itemQuantity_ 3 the field opens with 6.
    ui_->Edit1->setText(AmountText(QVariant::fromValue(perItem * itemQuantity_)));
    // Cleared before the loop, so that a cancelled dialog does not return the answer of an earlier
    // call.
    confirmed_.reset();
    exec();
    return confirmed_;
}

void TKajaopciomennyiseg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui_->Edit1->setFocus();
    ui_->Edit1->selectAll();
    ui::CheckRequiredEdits(this, true);
}

void TKajaopciomennyiseg::BitBtn1Click() {
    const QString text = ui_->Edit1->text().trimmed();
    if (text.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Mennyiség nem lehet semmi!"));
        ui_->Edit1->setFocus();
        return;
    }
    const auto quantity = TypedQuantity(text);
    if (!quantity) {
        ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes szám!").arg(text));
        ui_->Edit1->setFocus();
        ui_->Edit1->selectAll();
        return;
    }
    confirmed_ = quantity;
    accept();
}

}  // namespace kelvora
