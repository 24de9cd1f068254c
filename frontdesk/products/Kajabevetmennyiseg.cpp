/*
 * Lets the operator enter one pending line for a stock row. The caller sets the captions with
 * SetMode and then calls enterReceiptLine, which fills the boxes from the stock row, runs the
 * dialog and reports whether a line was stored. Quantity and price give the total, and a typed
 * total gives the price back. Signal blockers and focus checks keep these handlers from setting
 * each other off. OK checks the boxes and hands the line to data_.EnterLine, and a refusal at any
 * step leaves the dialog open.
 */
#include "frontdesk/products/Kajabevetmennyiseg.h"

#include "ui_Kajabevetmennyiseg.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// The box captions of the three kinds of line.
struct LineCaptions {
    // Both captions end in " :", which onOkClicked cuts off to name the box in a refusal, so a new
    // caption needs the same ending.
    const char* price;
    const char* quantity;
};
// Indexed by mode minus one, so the order of the rows is the order of modes 1 to 3. The accented
// texts are read as UTF-8 in SetMode.
constexpr LineCaptions kCaptions[] = {{"Br.beszer.egys.ár :", "Beszer menny. :"},
                                      {"Br.kiadási.egys.ár :", "Kiadási menny. :"},
                                      {"Br.hiány.egys.ár :", "Hiány menny. :"}};

// Six whole digits of quantity and nine of price keep a line's worth within the stock row's columns.
constexpr ui::NumberRoom kReceiptQuantityRoom{6, 4, false};
constexpr ui::NumberRoom kReceiptPriceRoom{9, 4, false};
// Six whole digits times nine stay below 10^15, hence fifteen here. It serves only to refuse a
// total that is no number, as the total itself is not stored.
constexpr ui::NumberRoom kReceiptTotalRoom{15, 4, false};
const QString kTotalName = QStringLiteral("B.beszer.össz.ár");

// The double is good enough for the figures shown while typing. onOkClicked parses the text again
// as a Decimal, so the stored price is not taken from here.
std::optional<double> numberIn(const QLineEdit* field) {
    const auto d = db::Decimal::parse(field->text().trimmed());
    if (!d) return std::nullopt;
    return d->toDouble();
}

// Up to 15 significant digits, as the boxes show a computed number.
QString generalNumber(double v) { return QString::number(v, 'g', 15); }

}  // namespace

TKajabevetmennyiseg::TKajabevetmennyiseg(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock,
                                         QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(clock), data_(dm.connection()) {
    // The form object is needed only while it builds the widgets. They are children of the dialog,
    // so the pointers fetched below stay valid after it is gone.
    Ui::Kajabevetmennyiseg form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajabevetmennyiseg"));
    productLabel_ = designed<QLabel>(this, "Label1");
    priceCaption_ = designed<QLabel>(this, "Label2");
    quantityCaption_ = designed<QLabel>(this, "Label3");
    priceField_ = designed<QLineEdit>(this, "Edit1");
    quantityField_ = designed<QLineEdit>(this, "Edit2");
    totalField_ = designed<QLineEdit>(this, "Edit3");
    bestBeforeBox_ = designed<QCheckBox>(this, "CheckBox1");
    bestBeforeDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    for (QLineEdit* field : {priceField_, quantityField_, totalField_}) {
        ui::MarkRequiredEdit(field);
        field->installEventFilter(this);
    }
    // textChanged also fires when code sets a text, so whoever fills these boxes must block
    // signals or rely on the focus checks in the handlers.
    ui::on(quantityField_, &QLineEdit::textChanged, this, &TKajabevetmennyiseg::onQuantityChanged);
    ui::on(priceField_, &QLineEdit::textChanged, this, &TKajabevetmennyiseg::onPriceChanged);
    ui::on(totalField_, &QLineEdit::textChanged, this, &TKajabevetmennyiseg::onTotalChanged);
    ui::on(bestBeforeBox_, &QCheckBox::toggled, this, [this](bool on) { bestBeforeDate_->setEnabled(on); });
    ui::on(okButton_, &QPushButton::clicked, this, &TKajabevetmennyiseg::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    productLabel_->setMinimumWidth(320);
    CentreOnScreen(this);
}

TKajabevetmennyiseg::~TKajabevetmennyiseg() = default;

// A mode outside 1 to 3 changes nothing, and the captions of the previous mode stay.
void TKajabevetmennyiseg::SetMode(int mode) {
    if (mode < 1 || mode > 3) return;
    priceCaption_->setText(QString::fromUtf8(kCaptions[mode - 1].price));
    quantityCaption_->setText(QString::fromUtf8(kCaptions[mode - 1].quantity));
}

bool TKajabevetmennyiseg::enterReceiptLine(int stockRow, int supplierProduct) {
    // The dialog object can be used for many lines, so a cancel after an earlier accepted line
    // must not return the old true.
    entered_ = false;
    const auto row = data_.StockRow(stockRow);
    // A product without a stock row here has no line to take.
    if (!row) {
        ui::Messages::warning(QStringLiteral("A termék ebben a raktárban nincs nyilvántartva!"));
        return false;
    }
    stockRow_ = stockRow;
    supplierProduct_ = supplierProduct;
    // A supplierProduct of 0 means no supplier product, and the price then comes from the stock
    // row. The same happens when the supplier has no price.
    LoadLine(*row, supplierProduct ? data_.SupplierPrice(supplierProduct) : std::nullopt);
    exec();
    return entered_;
}

// Signals stay blocked until the end, so filling the boxes one by one starts no calculation. The
// best-before tick carries over from the previous line, but its date goes back to today.
void TKajabevetmennyiseg::LoadLine(const PendingStockRow& row, const std::optional<db::Decimal>& supplierPrice) {
    productLabel_->setText(row.name);
    // The quantity starts at 0 in both views: accepting it unchanged adds nothing twice.
    const QSignalBlocker blockQuantity(quantityField_), blockPrice(priceField_), blockTotal(totalField_);
    priceField_->setText(ui::ShortDecimalText(supplierPrice.value_or(row.price)));
    quantityField_->setText(QStringLiteral("0"));
    totalField_->setText(QStringLiteral("0"));
    bestBeforeDate_->setDate(clock_.now().date());
    bestBeforeDate_->setEnabled(bestBeforeBox_->isChecked());
    quantityField_->setFocus();
    quantityField_->selectAll();
    ui::CheckRequiredEdits(this, true);
}

// There is no focus check here, unlike in the price and total handlers. An emptied box leaves the
// total alone while the operator retypes the quantity.
void TKajabevetmennyiseg::onQuantityChanged() {
    if (quantityField_->text().isEmpty()) return;
    showTotal();
}

// Only typing in the price box counts, not a price written by code.
void TKajabevetmennyiseg::onPriceChanged() {
    if (focusWidget() != priceField_ || priceField_->text().isEmpty()) return;
    showTotal();
}

// Price 250 and quantity 3 show 750. The product is shown to 15 significant digits, so 0.1 times 3
// reads 0.3 and not 0.30000000000000004. The blocker keeps onTotalChanged from answering.
void TKajabevetmennyiseg::showTotal() {
    const auto price = numberIn(priceField_), quantity = numberIn(quantityField_);
    const QSignalBlocker block(totalField_);
    // A box that is no number ("1x") leaves no total: the one of its first digits would mislead.
    totalField_->setText(price && quantity ? generalNumber(*price * *quantity) : QString());
}

// Works the unit price back from a typed total: 1000 for quantity 8 gives 125, and 1000 for
// quantity 3 gives 333.333333333333, which OK cuts to 333.3333.
void TKajabevetmennyiseg::onTotalChanged() {
    if (focusWidget() != totalField_ || totalField_->text().isEmpty()) return;
    if (totalField_->text() == QLatin1String("0") || quantityField_->text() == QLatin1String("0")) return;
    const auto total = numberIn(totalField_), quantity = numberIn(quantityField_);
    // The text check above catches only a plain "0". A quantity such as "0.0" is stopped here,
    // before the division.
    if (!total || !quantity || *quantity == 0) return;
    const QSignalBlocker block(priceField_);
    priceField_->setText(generalNumber(*total / *quantity));
}

// A box left blank becomes 0, with signals blocked so that this zero starts no calculation. The
// event is then passed on, so the box still handles losing the focus itself.
bool TKajabevetmennyiseg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            if (field->text().trimmed().isEmpty()) {
                const QSignalBlocker block(field);
                field->setText(QStringLiteral("0"));
            }
            ui::RecolourRequiredEdit(field);
        }
    return QDialog::eventFilter(watched, event);
}

// Checks quantity, price and total in that order and stops at the first refusal, so nothing is
// written until all three have passed.
void TKajabevetmennyiseg::onOkClicked() {
    const QString quantityName = quantityCaption_->text().remove(QStringLiteral(" :"));
    const QString priceName = priceCaption_->text().remove(QStringLiteral(" :"));
    const auto quantity = ui::readNumber(quantityField_, quantityName, kReceiptQuantityRoom);
    if (!quantity) return;
    // A price typed or computed beyond 4 decimals is kept to 4, half to even.
    const auto typedPrice = db::Decimal::parse(priceField_->text().trimmed());
    // For example 2.00025 becomes 2.0002, while 2.00035 becomes 2.0004.
    const auto price = typedPrice ? std::optional(FourDecimals(*typedPrice)) : std::nullopt;
    // The rounded price is the one checked, so a long computed price is not refused for its extra
    // decimals. A text that did not parse is checked as typed, and it must be refused here because
    // the price is dereferenced below.
    const QString priceRefusal = price ? ui::numberRefusal(price->toString(), priceName, kReceiptPriceRoom)
                                       : ui::numberRefusal(priceField_->text(), priceName, kReceiptPriceRoom);
    if (!priceRefusal.isEmpty()) {
        ui::Messages::warning(priceRefusal);
        priceField_->setFocus();
        priceField_->selectAll();
        return;
    }
    // A total that is no number set no price: the price left from its first digits is not taken.
    const bool totalTyped = !totalField_->text().trimmed().isEmpty();
    // An empty total is accepted, since the line carries only quantity and price.
    if (totalTyped && !numberIn(totalField_) && !ui::readNumber(totalField_, kTotalName, kReceiptTotalRoom)) return;
    ui::BusyCursor busy;
    EnteredLine line;
    line.stockRow = stockRow_;
    line.quantity = *quantity;
    line.price = *price;
    if (bestBeforeBox_->isChecked()) line.bestBefore = bestBeforeDate_->date();
    line.supplierProduct = supplierProduct_;
    line.operatorKey = ProgramOperator(windows_).toInt();
    // An empty text means the line was taken. Otherwise the reason is shown and the operator can
    // correct the quantity in the same dialog.
    const QString refusal = data_.EnterLine(line);
    if (!refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        quantityField_->setFocus();
        quantityField_->selectAll();
        return;
    }
    // Set only after the line is stored, and before accept() ends the exec() that enterReceiptLine
    // is waiting in.
    entered_ = true;
    accept();
}

}  // namespace kelvora
