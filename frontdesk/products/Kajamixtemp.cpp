/*
 * Asks how much of one product goes into the mix and has MixComposerData write the row. The caller
 * sets the maximum first and then opens the dialog with the product's key and name. The OK handler
 * closes the dialog as accepted only after the row is written, so the modal result tells whether
 * anything was stored.
 */
#include "frontdesk/products/Kajamixtemp.h"

#include "ui_Kajamixtemp.h"

#include "core/AmountDisplay.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/products/MixComposerData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// A mix's portion is a count: a barcode scanned into it is refused.
constexpr ui::NumberRoom kPortionRoom = ui::kStockCountRoom;

}  // namespace

TKajamixtemp::TKajamixtemp(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Kajamixtemp>()), dm_(dm), windows_(windows) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajamixtemp"));
    productLabel_ = designed<QLabel>(this, "Label2");
    quantityEdit_ = designed<QLineEdit>(this, "DBEdit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    quantityEdit_->setValidator(new ui::NumberValidator(kPortionRoom, quantityEdit_));
    ui::on(okButton_, &QPushButton::clicked, this, &TKajamixtemp::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TKajamixtemp::~TKajamixtemp() = default;

bool TKajamixtemp::showMixItem(int product, const QString& name) {
    product_ = product;
    productLabel_->setText(name);
    // The product's own portion is proposed, one when it has none.
    const db::Decimal portion = MixComposerData(dm_.connection()).portion(product);
    // A portion of zero or less gives "1"; a portion of 2 is shown as its amount text. showEvent
    // selects the text, so typing replaces the proposal.
    quantityEdit_->setText(portion > db::Decimal() ? AmountText(QVariant::fromValue(portion)) : QStringLiteral("1"));
    return exec() == QDialog::Accepted;
}

void TKajamixtemp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

void TKajamixtemp::onOkClicked() {
    const std::optional<db::Decimal> quantity =
        ui::readNumber(quantityEdit_, QStringLiteral("Mennyiség"), kPortionRoom);
    if (!quantity) return;
    const auto refuse = [this](const QString& why) {
        ui::Messages::warning(why);
        quantityEdit_->setFocus();
        quantityEdit_->selectAll();
    };
    // The maximum itself is allowed: with 3 opened, 3 passes and 4 is refused. The value stays
    // from the last SetMaximum, so it has to be set again for another product.
    if (*quantity > maximum_) return refuse(MixMaximumMessage(maximum_));
    ui::ButtonDisabler off(okButton_);
    QString refusal;
    {
        ui::BusyCursor busy;
        refusal = MixComposerData(dm_.connection())
                      .addToMix(product_, ProgramWarehouse(windows_), ProgramOperator(windows_), *quantity);
    }
    // An empty text means the row was written; otherwise the dialog stays open for another
    // quantity.
    if (!refusal.isEmpty()) return refuse(refusal);
    accept();
}

}  // namespace kelvora
