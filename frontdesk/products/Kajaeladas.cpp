/*
 * Sells one product at a time over a modal form. The Open functions set the product, the quantity
 * mode and the source of the price before exec, and FormShow then resets payer, payment mode and
 * rate. Scans, list picks and payer changes come back to ShowStockAndPrice, which rereads product
 * and stock and refills the fields. The current row of the discount rate table is shared state:
 * the list shows it, pricing reads it and the sale is recorded with it. OK validates the fields,
 * lets JudgeProductSale decide, and hands one record to ProductSaleRecorder before display and
 * receipts follow.
 */
#include "frontdesk/products/Kajaeladas.h"

#include "ui_Kajaeladas.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/CouponService.h"
#include "core/DialogParts.h"
#include "core/DiscountEngine.h"
#include "core/Money.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "frontdesk/products/ProductSaleReceipt.h"
#include "frontdesk/products/ProductSaleRecorder.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace kelvora {
namespace {

// Also the name in the dialog's style sheet selectors below; if the two differ, the background
// colour no longer applies.
const QString kForm = QStringLiteral("Kajaeladas");
const QString kOrange = QStringLiteral("#FF8000");  // $0080FF as stored (0x00BBGGRR)

// 12.5000 becomes 12.5 and 450.0000 becomes 450, while 450 without a point keeps its zero. A
// negative value that trims down to -0 is shown as 0.
QString plainText(const db::Decimal& d) {
    QString s = d.toString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

}  // namespace

TKajaeladas::TKajaeladas(db::DataModule& dm, std::unique_ptr<ProductSaleHost> host, Services services,
                         ReceiptOutput output, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm.connection()), host_(std::move(host)), services_(services),
      output_(std::move(output)), clock_(clock), engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      coupons_(std::make_unique<CouponService>(dm.connection(), clock)),
      checks_(std::make_unique<SaleChecks>(dm.connection())) {
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Termék eladás"));
    setModal(true);
    buildUi();
    // The serial card reader hands its codes to the focused one of the two code fields.
    CodeFieldRegistry::shared().add(productBarcodeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CodeFieldRegistry::shared().add(memberCodeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // When the engine settles on a rate it reports it here, and the table's current row moves
    // along with the list. rateValue and the recorded rate id read that row, so they follow the
    // engine's choice.
    engine_->onRateListMove = [this](int rateId) {
        discountRates().locate(QStringLiteral("AZON"), rateId);
        showRate();
    };
}

TKajaeladas::~TKajaeladas() = default;

void TKajaeladas::buildUi() {
    Ui::Kajaeladas form;
    form.setupUi(this);
    productBarcodeEdit_ = designed<QLineEdit>(this, "Edit1");
    productList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    quantityEdit_ = designed<QLineEdit>(this, "Edit2");
    stockEdit_ = designed<QLineEdit>(this, "Edit6");
    warningLabel_ = designed<QLabel>(this, "Panel1");
    priceEdit_ = designed<QLineEdit>(this, "Edit3");
    depositPlusLabel_ = designed<QLabel>(this, "Label1");
    depositFeeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    basePriceEdit_ = designed<QLineEdit>(this, "Edit7");
    discountPriceEdit_ = designed<QLineEdit>(this, "Edit8");
    rateList_ = designed<QComboBox>(this, "DBLookupComboBox4");
    freeBox_ = designed<QCheckBox>(this, "CheckBox1");
    cashRadio_ = designed<QRadioButton>(this, "RadioButton1");
    transferRadio_ = designed<QRadioButton>(this, "RadioButton2");
    membershipRadio_ = designed<QRadioButton>(this, "RadioButton3");
    creditRadio_ = designed<QRadioButton>(this, "RadioButton4");
    mixedRadio_ = designed<QRadioButton>(this, "RadioButton5");
    memberCodeEdit_ = designed<QLineEdit>(this, "Edit5");
    remarkEdit_ = designed<QLineEdit>(this, "Edit4");
    printReceiptBox_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    warningBlinkTimer_ = new QTimer(this);
    warningBlinkTimer_->setObjectName(QStringLiteral("Timer1"));
    // Half a second per step, so a warning goes through one full blink in a second. The timer is
    // not started here; ShowStockAndPrice starts and stops it with the stock state.
    warningBlinkTimer_->setInterval(500);
    resize(560, 520);

    ui::on(okButton_, &QPushButton::clicked, this, &TKajaeladas::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TKajaeladas::onCancelClicked);
    ui::on(warningBlinkTimer_, &QTimer::timeout, this, &TKajaeladas::onWarningBlink);
    // clicked is not emitted by setChecked, so FormShow can reset this box and the payment buttons
    // without setting off their handlers.
    ui::on(freeBox_, &QCheckBox::clicked, this, [this] { onFreeClicked(); });
    for (QRadioButton* r : {cashRadio_, transferRadio_, membershipRadio_, creditRadio_, mixedRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this] { onPaymentClicked(); });
    // Fires on changes made by code as well: a scan normalised in ProcessCodeField or a clear in
    // FormShow also identifies the payer anew.
    ui::on(memberCodeEdit_, &QLineEdit::textChanged, this, [this] { IdentifyPayer(); });
    // The numeric keypad's "+" and "-" change the quantity; they never stay in the code.
    ui::on(productBarcodeEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Works on a copy, so the field is written only when a sign was found: 59+9 goes back as
        // 599.
        QString t = text;
        const qsizetype plus = t.indexOf(QLatin1Char('+'));
        if (plus >= 0) t.remove(plus, 1);
        const qsizetype minus = t.indexOf(QLatin1Char('-'));
        if (minus >= 0) t.remove(minus, 1);
        if (t != text) {
            // Without the block, setText would call this same handler again from inside itself.
            const QSignalBlocker block(productBarcodeEdit_);
            productBarcodeEdit_->setText(t);
        }
    });
    ui::on(productList_, &QComboBox::activated, this,
           [this](int i) { ProductPicked(productList_->itemData(i).toInt()); });
    ui::on(rateList_, &QComboBox::activated, this, [this](int i) { RatePicked(rateList_->itemData(i).toInt()); });
    ui::on(printReceiptBox_, &QCheckBox::clicked, this,
           [this](bool on) { setWorkstationFlag(QStringLiteral("NYOMTATKAJA"), on); });
    for (QLineEdit* e : {productBarcodeEdit_, quantityEdit_, priceEdit_, remarkEdit_, memberCodeEdit_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
}

// Opens the table on first use. showRate reads the table directly instead and copes with a closed
// one.
db::Dataset& TKajaeladas::discountRates() {
    db::Dataset& d = tables_.discountRates();
    if (!d.isOpen()) d.open();
    return d;
}

QVariant TKajaeladas::workstationField(const QString& column) {
    return WorkstationSetting(dm_, host_->workstationId(), column);
}

void TKajaeladas::setWorkstationFlag(const QString& column, bool on) {
    SetWorkstationSwitch(dm_, host_->session(), column, on);
}

// --- Opening -----------------------------------------------------------------------------

void TKajaeladas::OpenForProduct(int productId, bool withdrawn) {
    // The product goes first, because SetQuantityMode looks up the usual quantity by productId_.
    SetProduct(productId, withdrawn);
    SetQuantityMode(false, false);
    exec();
    host_->focusMainCodeField();
}

void TKajaeladas::OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                                   const db::Decimal& price) {
    SetProduct(productId, withdrawn);
    // The pack's quantity stays in the field: SetQuantityMode writes a usual quantity only when
    // the sale is not by extra code.
    quantityEdit_->setText(plainText(quantity));
    SetQuantityMode(false, true, price);
    exec();
    host_->focusMainCodeField();
}

bool TKajaeladas::OpenForMix(int productId, const db::Decimal& total) {
    SetProduct(productId, false);
    SetQuantityMode(true, false);
    // One mix, whatever the last product's own quantity.
    quantityEdit_->setText(QStringLiteral("1"));
    // Set after SetProduct, which clears it, and before exec, where FormShow already prices the
    // sale through basePrice.
    mixTotal_ = total;
    const bool sold = exec() == QDialog::Accepted;
    // Dropped after the run, so a later opening is not priced or recorded as a mix.
    mixTotal_.reset();
    return sold;
}

void TKajaeladas::SetProduct(int productId, bool withdrawn) {
    productId_ = productId;
    withdrawn_ = withdrawn;
    // Another product chosen or scanned is sold at its own price.
    mixTotal_.reset();
}

// Sets three things together: whether the quantity can be typed, whether a pack price replaces the
// list price, and the starting quantity. The lock only makes the field read-only; code may still
// write to it, as OpenForMix does.
void TKajaeladas::SetQuantityMode(bool lockQuantity, bool soldByExtraCode, const db::Decimal& extraPrice) {
    quantityLocked_ = lockQuantity;
    quantityEdit_->setReadOnly(lockQuantity);
    if (lockQuantity)
        ui::setFieldColour(quantityEdit_, ui::kSilver);
    else
        ui::resetFieldColour(quantityEdit_);
    soldByExtraCode_ = soldByExtraCode;
    extraPrice_ = extraPrice;
    if (!soldByExtraCode) {
        // The product's usual quantity if there is one, otherwise 1. A pack skips this, as its
        // quantity comes with the code.
        const std::optional<db::Decimal> usual = data_.usualQuantity(productId_);
        quantityEdit_->setText(usual ? plainText(*usual) : QStringLiteral("1"));
    }
}

void TKajaeladas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Runs inside exec on each show, after the Open function has set product, quantity and price
// source. It therefore leaves those alone and resets only what belongs to the previous customer.
void TKajaeladas::FormShow() {
    lastMovement_ = 0;
    productBarcodeEdit_->clear();
    memberCodeEdit_->clear();
    remarkEdit_->clear();
    payer_.reset();
    cashRadio_->setChecked(true);
    freeBox_->setChecked(false);
    db::Dataset& rates = discountRates();
    {
        const QSignalBlocker block(rateList_);
        rateList_->clear();
        // The loop below runs up to recordCount, so the rows are fetched in full first.
        rates.fetchAll();
        const int k = rates.fieldIndex(QStringLiteral("AZON")), n = rates.fieldIndex(QStringLiteral("MEGNEV"));
        for (int r = 0; r < rates.recordCount(); ++r)
            rateList_->addItem(rates.value(r, n).toString(), rates.value(r, k));
    }
    // The row with key 1 is the starting rate, and IdentifyPayer returns to it when no payer is
    // found. It has to be current before the pricing below, which reads its value.
    rates.locate(QStringLiteral("AZON"), 1);
    showRate();
    // Over the active products; typing seeks by name through the list's index.
    if (!productList_->isSearchField())
        productList_->bindSearch(&tables_.products(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    printReceiptBox_->setChecked(flagOn(workstationField(QStringLiteral("NYOMTATKAJA"))));
    ShowStockAndPrice(true);
    // A pack opens at its own price in all three price fields, replacing the figure just worked
    // out with the rate. A later repricing starts from extraPrice_ again.
    if (soldByExtraCode_) setPriceFields(extraPrice_);
    // Must follow ShowStockAndPrice, which loads productName_; showProduct needs that name for a
    // product the list does not hold.
    showProduct();
    productBarcodeEdit_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajaeladas::showProduct() {
    const QSignalBlocker block(productList_);
    int index = productList_->findData(productId_);
    // The list may lack the product, for example one opened as withdrawn, so an entry is added
    // under the loaded name. Without it the selection would go blank while the sale still refers
    // to productId_.
    if (index < 0) {
        productList_->addItem(productName_, productId_);
        index = productList_->count() - 1;
    }
    productList_->setCurrentIndex(index);
}

void TKajaeladas::showRate() {
    const db::Dataset& k = tables_.discountRates();
    // Selecting by code must not pass for a choice by the user. With the table closed or no
    // current row the list shows nothing, at index -1.
    const QSignalBlocker block(rateList_);
    rateList_->setCurrentIndex(
        k.isOpen() && k.currentIndex() >= 0 ? rateList_->findData(k.field(QStringLiteral("AZON"))) : -1);
}

// --- Codes ---------------------------------------------------------------------------------

void TKajaeladas::ProcessCodeField() {
    ui::BusyCursor busy;
    // With the member field focused there is no product lookup. Writing the normalised code sets
    // off textChanged, and that identifies the payer; an unchanged code was already handled as it
    // was entered.
    if (memberCodeEdit_->hasFocus()) {
        const QString code = NormaliseScannedCode(memberCodeEdit_->text());
        if (code != memberCodeEdit_->text()) memberCodeEdit_->setText(code);
        return;
    }
    const QString code = NormaliseScannedCode(productBarcodeEdit_->text());
    productBarcodeEdit_->clear();
    if (code.isEmpty()) return;
    // A product's own barcode takes precedence; the extra barcodes are searched only when none
    // matches.
    if (const std::optional<int> product = data_.activeProductByBarcode(code)) {
        SetProduct(*product, false);
        // The lock is carried over, so a dialog opened for a mix keeps its read-only quantity
        // although SetProduct has dropped the mix price.
        SetQuantityMode(quantityLocked_, false);
        ShowStockAndPrice(true);
        showProduct();
        return;
    }
    const std::optional<ExtraBarcodeSale> extra = data_.extraBarcode(code);
    if (!extra) {
        soldByExtraCode_ = false;
        ui::Messages::warning(kNoSuchProductCode);
        return;
    }
    SetProduct(extra->product, extra->withdrawn);
    // The quantity stored with the code replaces whatever was typed, and extra->price becomes the
    // base price through SetQuantityMode.
    quantityEdit_->setText(plainText(extra->quantity));
    SetQuantityMode(quantityLocked_, true, extra->price);
    ShowStockAndPrice(true);
    showProduct();
}

void TKajaeladas::ProductPicked(int productId) {
    // Key 0 means no product, so the current one stays.
    if (productId == 0) return;
    SetProduct(productId, false);
    SetQuantityMode(quantityLocked_, false);
    ShowStockAndPrice(true);
}

void TKajaeladas::RatePicked(int rateId) {
    // Moving the current row is what selects the rate, since pricing reads it from there. With a
    // payer identified the price comes from the engine instead, which may move the row again.
    discountRates().locate(QStringLiteral("AZON"), rateId);
    ShowStockAndPrice(true);
}

void TKajaeladas::onFreeClicked() {
    // The base price stays visible while the sale price goes to 0. Unticking works the price out
    // again, so a price typed before the tick does not come back.
    if (freeBox_->isChecked()) {
        priceEdit_->setText(QStringLiteral("0"));
        discountPriceEdit_->setText(QStringLiteral("0"));
        return;
    }
    ShowStockAndPrice(true);
}

// --- Payer ---------------------------------------------------------------------------------

PaymentMode TKajaeladas::payment() const {
    // Cash is the fallback at the end, so a state with no button checked also counts as cash.
    if (transferRadio_->isChecked()) return PaymentMode::Transfer;
    if (membershipRadio_->isChecked()) return PaymentMode::MemberCard;
    if (creditRadio_->isChecked()) return PaymentMode::Credit;
    if (mixedRadio_->isChecked()) return PaymentMode::Mixed;
    return PaymentMode::Cash;
}

bool TKajaeladas::payerOnlyModes() const { return membershipRadio_->isChecked() || creditRadio_->isChecked(); }

// Card and credit need somebody to charge. Credit without a payer keeps OK disabled, while cash,
// transfer and mixed payment enable it with or without one.
void TKajaeladas::enableOkByPayment() { okButton_->setEnabled(payer_.has_value() || !payerOnlyModes()); }

void TKajaeladas::onPaymentClicked() {
    // The focus goes to the member code, as the next step is often a card. Identifying again
    // renews the remark, whose opening word depends on the payment mode, and the state of OK.
    memberCodeEdit_->setFocus();
    IdentifyPayer();
}

void TKajaeladas::IdentifyPayer() {
    // Forgotten first, so a code being edited does not keep the payer of its earlier text. The
    // database is asked only for lengths that can identify someone.
    payer_.reset();
    const QString code = memberCodeEdit_->text();
    if (PayerCodeLengthIdentifies(static_cast<int>(code.size()))) payer_ = checks_->FindPayer(code);
    // The code on record is preferred for the remark; the typed one serves when there is none.
    if (payer_) payerCode_ = data_.memberCode(payer_->id).value_or(code);
    if (!payer_) {
        remarkEdit_->clear();
        // Without a payer the starting rate returns, so a rate picked by hand is also dropped when
        // the payment mode is clicked or the code changes.
        discountRates().locate(QStringLiteral("AZON"), 1);
        showRate();
    } else {
        const QString lead = membershipRadio_->isChecked() ? QStringLiteral("Tagsági: ")
                             : creditRadio_->isChecked()   ? QStringLiteral("Hitel: ")
                                                           : QStringLiteral("Eladva: ");
        // Replaces the whole remark, including typed text, with the opening word, the name and the
        // code in brackets.
        remarkEdit_->setText(lead + payer_->name + QStringLiteral("(") + payerCode_ + QStringLiteral(")"));
    }
    ShowStockAndPrice(true);
}

// --- Stock and price -----------------------------------------------------------------------

db::Decimal TKajaeladas::rateValue() {
    db::Dataset& k = discountRates();
    // With no current row the rate is zero, which leaves the price undiscounted.
    return k.currentIndex() >= 0 ? AmountOf(k.field(QStringLiteral("ERTEK"))) : db::Decimal();
}

db::Decimal TKajaeladas::basePrice() const {
    // An extra barcode (a pack) has its own price; the discounts start from it.
    if (soldByExtraCode_) return extraPrice_;
    if (mixTotal_) return *mixTotal_;
    // A missing list price counts as zero here; ShowStockAndPrice tells that case apart through
    // listPrice_ itself and disables OK.
    return listPrice_.value_or(db::Decimal());
}

void TKajaeladas::setPriceFields(const db::Decimal& price) {
    priceEdit_->setText(plainText(price));
    basePriceEdit_->setText(plainText(price));
    discountPriceEdit_->setText(plainText(price));
}

// With reprice false the price field keeps its text unless the sale is free or has no price at
// all; stock, warning and deposit are refreshed either way. CheckSaleRules depends on this to keep
// a price typed by hand.
void TKajaeladas::ShowStockAndPrice(bool reprice) {
    const std::optional<SaleProductInfo> product = data_.product(productId_, host_->warehouseId());
    // An unknown product changes nothing: the fields and members stay as they were.
    if (!product) return;
    productName_ = product->name;
    group_ = product->group;
    depositProduct_ = product->depositProduct;
    depositFee_ = product->depositFee;
    const bool ageLimit = product->ageLimit;

    const SaleStockInfo stock = data_.stock(productId_, host_->warehouseId());
    stock_ = stock.quantity;
    minimum_ = stock.minimum;
    // An empty value means there is no stock row in this warehouse, which is different from a row
    // priced at 0: the first blocks the sale, the second does not.
    listPrice_ = product->hasStockRow ? std::optional<db::Decimal>(stock.price) : std::nullopt;

    if (freeBox_->isChecked()) {
        priceEdit_->setText(QStringLiteral("0"));
    } else if (!listPrice_ && !soldByExtraCode_ && !mixTotal_) {
        // No stock row in this warehouse: no price to sell at.
        priceEdit_->setText(QStringLiteral("0"));
        okButton_->setEnabled(false);
    } else if (reprice) {
        // A known payer is priced by the engine, starting from the undiscounted base so that
        // discounts do not pile up over repeated calls. OK can be enabled outright, since a payer
        // satisfies each payment mode.
        if (payer_) {
            SaleContext context;
            context.memberId = payer_->id;
            const db::Decimal price =
                engine_->ComputeDiscountRate(SaleKind::Product, 1, basePrice(), RuleGroups::all(), false, context);
            priceEdit_->setText(plainText(price));
            showRate();
            okButton_->setEnabled(true);
        } else {
            // The rate is a fraction taken off the base: 450 at a rate of 0.1 gives 450 * 0.9 =
            // 405.
            priceEdit_->setText(plainText(basePrice() * (db::Decimal::fromInt(1) - rateValue())));
            showRate();
            enableOkByPayment();
        }
    }
    stockEdit_->setText(plainText(stock_));
    // Kept in a member because the blink handler needs it to find the colour again after the
    // silver phase.
    warning_ = StockWarningFor(group_, stock_, minimum_);
    switch (warning_) {
    case StockWarning::BelowZero:
        warningLabel_->setText(kStockBelowZero);
        warningLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
        warningBlinkTimer_->start();
        break;
    case StockWarning::BelowMinimum:
        warningLabel_->setText(kStockBelowMinimum);
        warningLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kOrange));
        warningBlinkTimer_->start();
        break;
    case StockWarning::None:
        warningLabel_->clear();
        warningBlinkTimer_->stop();
        break;
    }
    // The base is shown before discount, and the discount field copies the sale price, be it
    // computed, typed or 0 for a free sale.
    basePriceEdit_->setText(plainText(basePrice()));
    discountPriceEdit_->setText(priceEdit_->text());
    depositPlusLabel_->setVisible(depositProduct_);
    depositFeeEdit_->setVisible(depositProduct_);
    depositFeeEdit_->setText(plainText(depositFee_));
    // Comes after the stock warning because both use one label, and the age limit text has to win.
    // The timer stays as the stock state left it.
    if (ageLimit) {
        warningLabel_->setText(kAgeLimit);
        warningLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kOrange));
        setStyleSheet(QStringLiteral("QDialog#Kajaeladas { background-color: %1; }").arg(kOrange));
    } else {
        setStyleSheet(QStringLiteral("QDialog#Kajaeladas { background-color: silver; }"));
    }
}

// The label's own style sheet holds the phase: a coloured text turns silver, the dialog's ordinary
// background, and a silver one gets its colour back. The wording is not touched.
void TKajaeladas::onWarningBlink() {
    const QString sheet = warningLabel_->styleSheet();
    if (sheet.contains(QLatin1String("red")) || sheet.contains(kOrange))
        warningLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: silver;"));
    else
        warningLabel_->setStyleSheet(
            QStringLiteral("font-weight: bold; color: %1;")
                .arg(warning_ == StockWarning::BelowMinimum ? kOrange : QStringLiteral("red")));
}

// --- Checks and recording ------------------------------------------------------------------

bool TKajaeladas::CheckSaleRules() {
    ProductSaleCheckRequest r;
    r.payment = payment();
    r.payerCode = memberCodeEdit_->text();
    // Text that cannot be read counts as zero here, leaving the judgement to the rules.
    r.quantity = PriceFromText(quantityEdit_->text()).value_or(db::Decimal());
    r.price = PriceFromText(priceEdit_->text()).value_or(db::Decimal());
    r.rate = rateValue();
    if (depositProduct_) r.depositFee = depositFee_;
    // The split dialog has to run before this check, as its confirmation is read here. Without a
    // split service the answer is false.
    r.splitConfirmed = services_.split && services_.split->WasConfirmed();
    // The payer is read again from the code field and not taken from payer_, so the rules judge
    // what the database says at this moment.
    const std::optional<SalePayer> payer = checks_->FindPayer(memberCodeEdit_->text());
    const ProductSaleCheckOutcome outcome = JudgeProductSale(r, payer);
    // Refusals are shown one after another, so the user sees each reason in a single attempt.
    for (const QString& refusal : outcome.refusals) ui::Messages::warning(refusal);
    if (outcome.offerTopUp && payer) host_->topUpCard(payer->id);
    // Stock and warnings are refreshed after the judgement and a possible top-up, without
    // repricing, so the price just judged stays in the field.
    ShowStockAndPrice(false);
    return outcome.passed;
}

void TKajaeladas::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // However the sale ends, OK is there again for the next try.
    ui::ButtonDisabler disabled(okButton_);
    const auto quantity = PriceFromText(quantityEdit_->text());
    const auto price = PriceFromText(priceEdit_->text());
    // Empty fields keep their own words; anything typed that no column holds (letters, a
    // scanned barcode) is refused by the field's name with the reason.
    if (quantityEdit_->text().trimmed().isEmpty() || priceEdit_->text().trimmed().isEmpty()) {
        ui::Messages::warning(quantityEdit_->text().trimmed().isEmpty() ? kQuantityNotPositive : kPriceMissing);
        return;
    }
    const QString refusal = SaleNumbersRefusal(quantityEdit_->text(), priceEdit_->text());
    if (!refusal.isEmpty() || !quantity || !price) {
        ui::Messages::warning(!refusal.isEmpty() ? refusal : !quantity ? kQuantityNotPositive : kPriceMissing);
        // The quantity is tested alone beside a price of 0. If it passes, the price must be at
        // fault, and the focus goes there.
        QLineEdit* field =
            SaleNumbersRefusal(quantityEdit_->text(), QStringLiteral("0")).isEmpty() ? priceEdit_ : quantityEdit_;
        field->setFocus();
        field->selectAll();
        return;
    }
    const PaymentMode pay = payment();
    if (pay == PaymentMode::Mixed && services_.split) {
        // The split covers what the customer pays: the rounded payable and the deposit fee.
        const db::Decimal fees = depositProduct_ ? depositFee_ * *quantity : db::Decimal();
        // With price 450, quantity 2 and a deposit fee of 50, ProductPayable receives 900 and the
        // fees add 100 to what it returns.
        services_.split->SetAmountDue(plainText(ProductPayable(pay, *price * *quantity) + fees));
        services_.split->SetSaleMember(payer_ ? payer_->id : 0);
        services_.split->showSplitPayment();
    }
    if (!CheckSaleRules()) return;
    ProductSaleRecord s;
    s.productId = productId_;
    s.productName = productName_;
    // Tells the recorder that the product was opened as withdrawn; the flag is cleared below only
    // once the sale is recorded.
    s.reactivate = withdrawn_;
    s.quantity = *quantity;
    s.payment = pay;
    s.memberId = payer_ ? payer_->id : 0;
    // Taken from the current row, so the table must still stand on the rate the price was worked
    // out with.
    s.rateId = discountRates().field(QStringLiteral("AZON")).toInt();
    // The surcharge goes on once, here, on the price shown.
    s.price = pay == PaymentMode::Credit ? CreditPrice(*price, rateValue()) : *price;
    // The field shows the price with the surcharge while recording runs, and s.price goes to the
    // customer display later. The local price keeps the value without it.
    if (pay == PaymentMode::Credit) priceEdit_->setText(plainText(s.price));
    // Compares the price before the credit surcharge, so the surcharge does not pass for a changed
    // price. With a locked quantity the reference is the base price on screen, otherwise
    // basePrice.
    s.priceMode =
        ProductPriceMode(freeBox_->isChecked(), *price,
                         quantityLocked_ ? PriceFromText(basePriceEdit_->text()).value_or(db::Decimal()) : basePrice());
    s.remark = remarkEdit_->text();
    s.depositProduct = depositProduct_;
    s.depositFee = depositFee_;
    s.warehouseId = host_->warehouseId();
    s.unitId = host_->unitId();
    s.operatorId = host_->operatorId();
    s.workstation = host_->workstationId();
    s.soldMix = mixTotal_.has_value();
    ProductSaleResult result;
    try {
        ProductSaleRecorder recorder(dm_.connection(), *coupons_, services_.split, services_.deposits, clock_);
        result = recorder.Record(s);
    } catch (const db::DbError& e) {
        // The surcharge is taken back off the field when recording fails. Otherwise the next OK
        // would read the raised price and add the surcharge a second time.
        if (pay == PaymentMode::Credit) priceEdit_->setText(plainText(*price));
        // Passed on after the clean-up, so display, receipts and closing are skipped and the error
        // reaches the caller.
        throw;
    }
    withdrawn_ = false;
    lastMovement_ = result.movement;
    host_->productListChanged(result.movement);
    // The deposit fee is part of the unit price the customer sees: 450 with a fee of 50 is shown
    // as 500.
    const db::Decimal unit = s.depositProduct ? s.depositFee + s.price : s.price;
    host_->showOnCustomerDisplay(unit, s.amountDue());
    if (result.depositEntry != 0 && services_.deposits)
        services_.deposits->PrintDepositFeeReceipt(result.depositEntry, paymentKey(pay));
    // Printed before the dialog closes, while payer_ still holds the customer of this sale; the
    // next show clears it.
    printReceipts(result.movement, pay == PaymentMode::Credit);
    host_->creditListChanged();
    // Accepted is what OpenForMix reads as sold.
    done(QDialog::Accepted);
}

void TKajaeladas::printReceipts(int movement, bool onCredit) {
    const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
    ProductReceiptData data;
    data.movement = movement;
    data.payerId = payer_ ? payer_->id : 0;
    data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
    data.operatorName = host_->operatorName();
    // The product receipt and the credit receipt have separate workstation switches, so either can
    // print without the other. The credit one also needs a payer.
    if (flagOn(workstationField(QStringLiteral("NYOMTATKAJA"))))
        output_(ProductSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
    if (onCredit && payer_ && flagOn(workstationField(QStringLiteral("NYOMTATHITEL"))))
        output_(ProductSaleReceipt::prepareCredit(dm_.connection(), data, clock_.now()), printer);
}

void TKajaeladas::PreviewLineReceipt(int movement) {
    ProductReceiptData data;
    data.movement = movement;
    data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
    data.operatorName = host_->operatorName();
    const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
    // A preview function among the services takes precedence; the report viewer is the fallback.
    // Nothing is recorded, the receipt is prepared from the movement given.
    if (services_.preview)
        services_.preview(ProductSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
    else
        report::previewReport(ProductSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
}

void TKajaeladas::onCancelClicked() {
    // Escape ends here too, through keyPressEvent, so the key does the same work as the button.
    ui::BusyCursor busy;
    data_.keepSale();
    host_->creditListChanged();
    done(QDialog::Rejected);
}

// --- Keys ----------------------------------------------------------------------------------

void TKajaeladas::stepQuantity(int step) {
    if (mixTotal_) return;  // a mix is one item
    // Unreadable text counts as 0, so plus gives 1 and minus does nothing. Minus also stops at 1:
    // 3 goes to 2 and then 1, and stays there.
    const db::Decimal q = PriceFromText(quantityEdit_->text()).value_or(db::Decimal());
    if (step < 0 && q <= db::Decimal::fromInt(1)) return;
    quantityEdit_->setText(plainText(q + db::Decimal::fromInt(step)));
}

void TKajaeladas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The main keyboard's plus and minus lack this modifier, so they are left to the base class.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    ui::runGuarded([&] {
        if (key == Qt::Key_F10 || key == Qt::Key_F11) {
            ProcessCodeField();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter first serves a waiting code. Only with no code in the focused field does it
            // act as OK, and then only if OK is enabled and the KAJAENTER switch is on.
            if ((productBarcodeEdit_->hasFocus() && !productBarcodeEdit_->text().isEmpty()) ||
                (memberCodeEdit_->hasFocus() && !memberCodeEdit_->text().isEmpty()))
                ProcessCodeField();
            else if (okButton_->isEnabled() && flagOn(workstationField(QStringLiteral("KAJAENTER"))))
                onOkClicked();
        } else if (key == Qt::Key_Escape) {
            if (cancelButton_->isEnabled()) onCancelClicked();
        } else if (keypad && key == Qt::Key_Plus) {
            stepQuantity(1);
        } else if (keypad && key == Qt::Key_Minus) {
            stepQuantity(-1);
        } else {
            QDialog::keyPressEvent(event);
            // Leaves only the lambda, before accept, so the base class decides what becomes of a
            // key not handled here.
            return;
        }
        // Enter is accepted even when it did nothing above, so QDialog does not press a default
        // button and the KAJAENTER switch stays in force.
        event->accept();
    });
}

}  // namespace kelvora
