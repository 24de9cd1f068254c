/*
 * Overwrites the quantity and sale price of whichever stock row is current when OK is clicked.
 * Showing the dialog fills the fields from that row through FormShow. OK checks both texts, reads
 * them as decimals and hands them to StockMoves together with the row's key, the current
 * warehouse's key and the operator. The dialog itself writes nothing to the stock dataset.
 */
#include "frontdesk/products/Szekrenykeszletmodosit.h"

#include "ui_Szekrenykeszletmodosit.h"

#include "core/AmountDisplay.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/products/StockMoves.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// A stock may be set below zero; a sale price may not.
constexpr ui::NumberRoom kStockRoom = ui::kSignedStockCountRoom;
constexpr ui::NumberRoom kPriceRoom{9, 4, false};

}  // namespace

TSzekrenykeszletmodosit::TSzekrenykeszletmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Szekrenykeszletmodosit>()), dm_(dm), windows_(windows) {
    // setupUi creates the widgets, so it has to run before the lookups by designer name below.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenykeszletmodosit"));
    productLabel_ = designed<QLabel>(this, "Label4");
    quantityEdit_ = designed<QLineEdit>(this, "Edit1");
    priceEdit_ = designed<QLineEdit>(this, "Edit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(okButton_, &QPushButton::clicked, this, &TSzekrenykeszletmodosit::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    // Each lambda captures its own copy of the pointer, because the loop variable is gone by the
    // time a field is left.
    for (QLineEdit* field : {quantityEdit_, priceEdit_})
        ui::on(field, &QLineEdit::editingFinished, this, [field] { ui::RecolourRequiredEdit(field); });
    CentreOnScreen(this);
}

TSzekrenykeszletmodosit::~TSzekrenykeszletmodosit() = default;

// Refills the fields when the dialog is shown, so a reopened dialog starts from the row that is
// current then and not from earlier input.
void TSzekrenykeszletmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzekrenykeszletmodosit::FormShow() {
    db::Dataset& stock = tables_.stock();
    if (!stock.isOpen()) stock.open();
    // An index below zero means there is no current row: all three texts are then blank, and OK
    // stops at its blank check unless something is typed.
    const bool onRow = stock.currentIndex() >= 0;
    quantityEdit_->setText(onRow ? AmountText(stock.field(QStringLiteral("MENNYISEG"))) : QString());
    priceEdit_->setText(onRow ? AmountText(stock.field(QStringLiteral("AR"))) : QString());
    productLabel_->setText(onRow ? stock.field(QStringLiteral("MEGNEV")).toString() : QString());
    ui::CheckRequiredEdits(this, true);
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

void TSzekrenykeszletmodosit::onOkClicked() {
    // Blank fields are caught before number reading, so one message covers both. Focus goes to the
    // first blank one: with both blank that is the quantity, with only the price blank it is the
    // price.
    if (quantityEdit_->text().trimmed().isEmpty() || priceEdit_->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("A mennyiség vagy az eladási ár értéke nem megfelelő!"));
        (quantityEdit_->text().trimmed().isEmpty() ? quantityEdit_ : priceEdit_)->setFocus();
        return;
    }
    const std::optional<db::Decimal> quantity = ui::readNumber(quantityEdit_, QStringLiteral("Mennyiség"), kStockRoom);
    // Both numbers must be read before anything is stored; a missing value ends the click with the
    // dialog still open.
    if (!quantity) return;
    const std::optional<db::Decimal> price = ui::readNumber(priceEdit_, QStringLiteral("Eladási ár"), kPriceRoom);
    if (!price) return;
    db::Dataset& stock = tables_.stock();
    // The row is checked again here, because both fields can be typed in even when FormShow found
    // no row.
    if (!stock.isOpen() || stock.currentIndex() < 0)
        return ui::Messages::warning(QStringLiteral("Nincs kiválasztva raktárkészlet sor!"));
    ui::ButtonDisabler off(okButton_);
    {
        ui::BusyCursor busy;
        StockMoves(dm_.connection())
            .correct(stock.field(QStringLiteral("AZON")), tables_.warehouses().field(QStringLiteral("AZON")), *quantity,
                     *price, ProgramOperator(windows_));
    }
    // Reached only when correct() returned normally; an exception skips it, so showStockChange()
    // does not report a change that failed.
    accept();
}

}  // namespace kelvora
