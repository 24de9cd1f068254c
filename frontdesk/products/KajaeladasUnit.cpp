/*
 * Runs the modal dialog that sells one product: it finds the product, prices it, identifies the
 * payer, checks the sale, records it and prints the receipts. The opening methods set the product
 * and quantity state first, then exec() leads through showEvent to FormShow, which fills the
 * widgets from that state. Scans, list picks, payment clicks and payer edits change a piece of
 * state and then call ShowStockAndPrice, which reloads stock and rewrites the price fields. The
 * current row of the shared Kamat dataset is the selected rate, read both for pricing and for the
 * record. BitBtn1Click takes quantity and price from the edit fields, so what is on screen is what
 * gets sold.
 */
#include "frontdesk/products/KajaeladasUnit.h"

#include "ui_KajaeladasUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/CouponService.h"
#include "core/DialogParts.h"
#include "core/DiscountEngine.h"
#include "core/Money.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/products/ProductSaleReceipt.h"
#include "frontdesk/products/ProductSaleRecorder.h"
#include "report/ReportPrinter.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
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

const QString kForm = QStringLiteral("Kajaeladas");
const QString kOrange = QStringLiteral("#FF8000");  // $0080FF as stored (0x00BBGGRR)

// Only a trimmed capital T counts as set; a null or empty value reads as off.
bool flagOn(const QVariant& v) { return v.toString().trimmed() == QLatin1String("T"); }

// Trailing zeros are cut only after a decimal point, so 2.500 becomes 2.5, 3.00 becomes 3 and 100
// stays 100. A value such as -0.00 shrinks to -0 and is then shown as 0.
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
    : QDialog(parent), dm_(dm), host_(std::move(host)), services_(services), output_(std::move(output)), clock_(clock),
      engine_(std::make_unique<DiscountEngine>(dm.connection(), &clock)),
      coupons_(std::make_unique<CouponService>(dm.connection(), clock)),
      checks_(std::make_unique<SaleChecks>(dm.connection())), ui_(std::make_unique<Ui::Kajaeladas>()) {
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Termék eladás"));
    setModal(true);
    buildUi();
    // The serial card reader hands its codes to the focused one of the two code fields.
    CodeFieldRegistry::shared().add(Edit1_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // The callback ignores the edit it is given, because ProcessCodeField decides by keyboard
    // focus which field to read.
    CodeFieldRegistry::shared().add(Edit5_, this, [this](QLineEdit&) { ProcessCodeField(); });
    // Moves the Kamat cursor to the rate the engine reports. rateValue() and the recorded rateId
    // both read that row, so the list, the credit surcharge and the saved sale stay on the same
    // rate.
    engine_->onRateListMove = [this](int rateId) {
        ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), rateId);
        showRate();
    };
}

// Defined here because unique_ptr needs the complete Ui::Kajaeladas type to delete it, and the
// generated header is included above.
TKajaeladas::~TKajaeladas() = default;

void TKajaeladas::buildUi() {
    ui_->setupUi(this);
    Edit1_ = ui_->Edit1;
    DBLookupComboBox1_ = ui_->DBLookupComboBox1;
    Edit2_ = ui_->Edit2;
    Edit6_ = ui_->Edit6;
    Panel1_ = ui_->Panel1;
    Edit3_ = ui_->Edit3;
    Label1_ = ui_->Label1;
    DBEdit2_ = ui_->DBEdit2;
    Edit7_ = ui_->Edit7;
    Edit8_ = ui_->Edit8;
    DBLookupComboBox4_ = ui_->DBLookupComboBox4;
    CheckBox1_ = ui_->CheckBox1;
    RadioButton1_ = ui_->RadioButton1;
    RadioButton2_ = ui_->RadioButton2;
    RadioButton3_ = ui_->RadioButton3;
    RadioButton4_ = ui_->RadioButton4;
    RadioButton5_ = ui_->RadioButton5;
    Edit5_ = ui_->Edit5;
    Edit4_ = ui_->Edit4;
    MyDBCheckBox1_ = ui_->MyDBCheckBox1;
    BitBtn1_ = ui_->BitBtn1;
    BitBtn2_ = ui_->BitBtn2;
    // The timer belongs to the dialog as a child object. It only runs while a stock warning is up,
    // when ShowStockAndPrice starts it.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(500);
    resize(560, 520);

    // Handlers that may reach the database go through the ui guard wrappers, since Qt does not
    // support exceptions leaving a slot. Timer1Timer only restyles a label and is connected
    // directly.
    connect(BitBtn1_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(CheckBox1_, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox1Click(); }));
    for (QRadioButton* r : {RadioButton1_, RadioButton2_, RadioButton3_, RadioButton4_, RadioButton5_})
        connect(r, &QRadioButton::clicked, this, ui::guarded([this] { PaymentClick(); }));
    // textChanged also fires for changes made in code, so clearing Edit5_ or writing back a
    // normalised code looks the payer up again without an explicit call.
    connect(Edit5_, &QLineEdit::textChanged, this, ui::guarded([this] { IdentifyPayer(); }));
    // The numeric keypad's "+" and "-" change the quantity; they never stay in the code.
    connect(Edit1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString t = text;
        const qsizetype plus = t.indexOf(QLatin1Char('+'));
        if (plus >= 0) t.remove(plus, 1);
        const qsizetype minus = t.indexOf(QLatin1Char('-'));
        if (minus >= 0) t.remove(minus, 1);
        if (t != text) {
            // Signals are blocked so that writing the cleaned text does not enter this handler a
            // second time.
            const QSignalBlocker block(Edit1_);
            Edit1_->setText(t);
        }
    });
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so showProduct
    // and showRate can move the lists without starting another pricing round.
    connect(DBLookupComboBox1_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { ProductPicked(DBLookupComboBox1_->itemData(i).toInt()); }); });
    connect(DBLookupComboBox4_, &QComboBox::activated, this,
            [this](int i) { ui::runGuarded([this, i] { RatePicked(DBLookupComboBox4_->itemData(i).toInt()); }); });
    connect(MyDBCheckBox1_, &QCheckBox::clicked, this,
            [this](bool on) { ui::runGuarded([this, on] { setWorkstationFlag(QStringLiteral("NYOMTATKAJA"), on); }); });
    for (QLineEdit* e : {Edit1_, Edit2_, Edit3_, Edit4_, Edit5_})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
}

// Opens the dataset on first use. The data module hands out one dataset per name, so a locate()
// made through this reference moves the cursor that later ds() calls read.
db::Dataset& TKajaeladas::ds(const QString& name) {
    db::Dataset& d = dm_.dataset(name);
    if (!d.isOpen()) d.open();
    return d;
}

QVariant TKajaeladas::workstationField(const QString& column) {
    return WorkstationSetting(dm_, host_->workstationId(), column);
}

void TKajaeladas::setWorkstationFlag(const QString& column, bool on) {
    StoreWorkstationFlag(dm_, host_->workstationId(), column, on);
}

// --- Opening -----------------------------------------------------------------------------

void TKajaeladas::OpenForProduct(int productId, bool withdrawn) {
    SetProduct(productId, withdrawn);
    // Must follow SetProduct: outside extra-code mode it reads the default quantity of productId_.
    SetQuantityMode(false, false);
    exec();
    host_->focusMainCodeField();
}

void TKajaeladas::OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                                   const db::Decimal& price) {
    SetProduct(productId, withdrawn);
    Edit2_->setText(plainText(quantity));
    // With soldByExtraCode true the quantity just written is left alone; with false it would be
    // replaced by the product's default. The extra price is only stored here and reaches the
    // fields in FormShow.
    SetQuantityMode(false, true, price);
    exec();
    host_->focusMainCodeField();
}

// The two values change together because withdrawn_ becomes the record's reactivate flag. A flag
// left over from the previous product would ask for the wrong one to be reactivated.
void TKajaeladas::SetProduct(int productId, bool withdrawn) {
    productId_ = productId;
    withdrawn_ = withdrawn;
}

// Sets the quantity lock and the source of the base price together. Calls made while the dialog is
// open pass quantityLocked_ back in, so changing the product keeps the lock as it was.
void TKajaeladas::SetQuantityMode(bool lockQuantity, bool soldByExtraCode, const db::Decimal& extraPrice) {
    quantityLocked_ = lockQuantity;
    Edit2_->setReadOnly(lockQuantity);
    if (lockQuantity)
        ui::setFieldColour(Edit2_, ui::kSilver);
    else
        ui::resetFieldColour(Edit2_);
    soldByExtraCode_ = soldByExtraCode;
    extraPrice_ = extraPrice;
    if (!soldByExtraCode) {
        db::Query q(dm_.connection(), QStringLiteral("KajaMennyiseg"));
        q.setSql(QStringLiteral("select MENNYISEG from KAJA where AZON = :A"));
        q.setParam(QStringLiteral("A"), productId_);
        q.open();
        // A missing row or a null MENNYISEG gives 1. A stored zero is shown as 0.
        Edit2_->setText(q.eof() || q.isNull(0) ? QStringLiteral("1") : plainText(AmountOf(q.field(0))));
    }
}

void TKajaeladas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajaeladas::FormShow() {
    lastMovement_ = 0;
    Edit1_->clear();
    Edit5_->clear();
    Edit4_->clear();
    // Reset explicitly, because clearing an Edit5_ that was already empty emits no textChanged and
    // IdentifyPayer would not run.
    payer_.reset();
    // setChecked does not emit clicked, so neither PaymentClick nor CheckBox1Click runs here.
    // Pricing happens once, further down, when payer, payment mode and rate are all back at their
    // starting values.
    RadioButton1_->setChecked(true);
    CheckBox1_->setChecked(false);
    db::Dataset& rates = ds(QStringLiteral("Kamat"));
    {
        const QSignalBlocker block(DBLookupComboBox4_);
        DBLookupComboBox4_->clear();
        rates.fetchAll();
        const int k = rates.fieldIndex(QStringLiteral("AZON")), n = rates.fieldIndex(QStringLiteral("MEGNEV"));
        for (int r = 0; r < rates.recordCount(); ++r)
            DBLookupComboBox4_->addItem(rates.value(r, n).toString(), rates.value(r, k));
    }
    // Row 1 is the rate used whenever no payer is known; IdentifyPayer returns to it as well.
    rates.locate(QStringLiteral("AZON"), 1);
    showRate();
    // Over the active products; typing seeks by name through the list's index.
    if (!DBLookupComboBox1_->isSearchField())
        DBLookupComboBox1_->bindSearch(&ds(QStringLiteral("Kaja")), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    MyDBCheckBox1_->setChecked(flagOn(workstationField(QStringLiteral("NYOMTATKAJA"))));
    ShowStockAndPrice(true);
    // Has to come after ShowStockAndPrice, which writes the same three fields with the current
    // rate applied. An extra code therefore opens at its own price, without that rate.
    if (soldByExtraCode_) setPriceFields(extraPrice_);
    showProduct();
    Edit1_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

// Needs productName_ from ShowStockAndPrice, so it is called after it. A product absent from the
// list, such as a withdrawn one, gets an entry of its own; findData finds that entry the next
// time, so it is not added twice.
void TKajaeladas::showProduct() {
    const QSignalBlocker block(DBLookupComboBox1_);
    int index = DBLookupComboBox1_->findData(productId_);
    if (index < 0) {
        DBLookupComboBox1_->addItem(productName_, productId_);
        index = DBLookupComboBox1_->count() - 1;
    }
    DBLookupComboBox1_->setCurrentIndex(index);
}

void TKajaeladas::showRate() {
    // Uses findDataset instead of ds() so that showing the rate does not open the dataset. With no
    // open dataset or no current row, the list shows no selection.
    db::Dataset* k = dm_.findDataset(QStringLiteral("Kamat"));
    const QSignalBlocker block(DBLookupComboBox4_);
    DBLookupComboBox4_->setCurrentIndex(k && k->isOpen() && k->currentIndex() >= 0
                                            ? DBLookupComboBox4_->findData(k->field(QStringLiteral("AZON")))
                                            : -1);
}

// --- Codes ---------------------------------------------------------------------------------

void TKajaeladas::ProcessCodeField() {
    ui::BusyCursor busy;
    if (Edit5_->hasFocus()) {
        const QString code = NormaliseScannedCode(Edit5_->text());
        // Writing the normalised code triggers IdentifyPayer through textChanged. If the text is
        // already normal nothing more is needed, since the payer was looked up while it was being
        // entered.
        if (code != Edit5_->text()) Edit5_->setText(code);
        return;
    }
    const QString code = NormaliseScannedCode(Edit1_->text());
    // Cleared before the lookup, so the field is ready for the next scan whichever way this one
    // ends.
    Edit1_->clear();
    if (code.isEmpty()) return;
    db::Query q(dm_.connection(), QStringLiteral("KajaVonalkod"));
    // A product's own barcode takes precedence; extra codes are tried only when no active product
    // matches. If several products share the code, the one with the lowest AZON is taken.
    q.setSql(QStringLiteral("select AZON from KAJA where upper(EAN) = upper(:C) and AKTIV = 'T' order by AZON rows 1"));
    q.setParam(QStringLiteral("C"), code);
    q.open();
    if (!q.eof()) {
        SetProduct(q.field(0).toInt(), false);
        SetQuantityMode(quantityLocked_, false);
        ShowStockAndPrice(true);
        showProduct();
        return;
    }
    q.close();
    q.setSql(QStringLiteral(
        "select E.KAJAAZON, E.MENNYISEG, E.AR, K.AKTIV from KAJAEANOK E join KAJA K on K.AZON = E.KAJAAZON "
        "where E.AKTIV = 'T' and E.EAN = :C order by E.AZON rows 1"));
    q.setParam(QStringLiteral("C"), code);
    q.open();
    if (q.eof()) {
        soldByExtraCode_ = false;
        ui::Messages::warning(kNoSuchProductCode);
        return;
    }
    // The extra code must be active but its product need not be. An AKTIV of F marks the product
    // as withdrawn, and the sale will then ask for it to be reactivated.
    SetProduct(q.field(0).toInt(), q.field(3).toString() == QLatin1String("F"));
    Edit2_->setText(plainText(AmountOf(q.field(1))));
    // AR is a price per unit of quantity, not for the whole pack: with MENNYISEG 6, AR 200 and no
    // discount, the amount due is 6 * 200 = 1200.
    SetQuantityMode(quantityLocked_, true, AmountOf(q.field(2)));
    ShowStockAndPrice(true);
    showProduct();
}

void TKajaeladas::ProductPicked(int productId) {
    // toInt() gives 0 for an entry without item data, so 0 means that no product was picked.
    if (productId == 0) return;
    SetProduct(productId, false);
    SetQuantityMode(quantityLocked_, false);
    ShowStockAndPrice(true);
}

void TKajaeladas::RatePicked(int rateId) {
    ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), rateId);
    ShowStockAndPrice(true);
}

void TKajaeladas::CheckBox1Click() {
    if (CheckBox1_->isChecked()) {
        // A ticked box makes the sale free. Edit7_ keeps the price before discount, and unticking
        // works the price out again from the base price.
        Edit3_->setText(QStringLiteral("0"));
        Edit8_->setText(QStringLiteral("0"));
        return;
    }
    ShowStockAndPrice(true);
}

// --- Payer ---------------------------------------------------------------------------------

SalePayment TKajaeladas::payment() const {
    if (RadioButton2_->isChecked()) return SalePayment::Transfer;
    if (RadioButton3_->isChecked()) return SalePayment::MemberCard;
    if (RadioButton4_->isChecked()) return SalePayment::Credit;
    if (RadioButton5_->isChecked()) return SalePayment::Mixed;
    return SalePayment::Cash;
}

bool TKajaeladas::payerOnlyModes() const { return RadioButton3_->isChecked() || RadioButton4_->isChecked(); }

// A known payer allows OK in each payment mode. Without one it stays enabled for cash, transfer
// and mixed payment, but not for member card or credit.
void TKajaeladas::enableOkByPayment() { BitBtn1_->setEnabled(payer_.has_value() || !payerOnlyModes()); }

void TKajaeladas::PaymentClick() {
    Edit5_->setFocus();
    // Run again although the code has not changed, because the remark prefix and the state of the
    // OK button depend on the payment mode.
    IdentifyPayer();
}

void TKajaeladas::IdentifyPayer() {
    payer_.reset();
    const QString code = Edit5_->text();
    // The length test spares a database lookup on keystrokes that cannot yet form a payer code.
    if (PayerCodeLengthIdentifies(static_cast<int>(code.size()))) payer_ = checks_->FindPayer(code);
    if (payer_) {
        db::Query q(dm_.connection(), QStringLiteral("FizetoKod"));
        q.setSql(QStringLiteral("select EAN from TAGOK where AZON = :T"));
        q.setParam(QStringLiteral("T"), payer_->id);
        q.open();
        // The code entered may differ from the member's stored EAN, so the stored one is shown,
        // and the typed code only if the member row is not found.
        payerCode_ = q.eof() ? code : q.field(0).toString();
    }
    if (!payer_) {
        Edit4_->clear();
        // Without a payer the rate returns to row 1, which drops a rate chosen for the previous
        // payer.
        ds(QStringLiteral("Kamat")).locate(QStringLiteral("AZON"), 1);
        showRate();
    } else {
        const QString lead = RadioButton3_->isChecked()   ? QStringLiteral("Tagsági: ")
                             : RadioButton4_->isChecked() ? QStringLiteral("Hitel: ")
                                                          : QStringLiteral("Eladva: ");
        // Edit4_ is saved as the sale's remark, so this prefix, name and code end up in the record
        // too.
        Edit4_->setText(lead + payer_->name + QStringLiteral("(") + payerCode_ + QStringLiteral(")"));
    }
    ShowStockAndPrice(true);
}

// --- Stock and price -----------------------------------------------------------------------

db::Decimal TKajaeladas::rateValue() {
    db::Dataset& k = ds(QStringLiteral("Kamat"));
    // ERTEK is a fraction, not a percentage: 0.1 means ten percent. No current row counts as a
    // zero rate.
    return k.currentIndex() >= 0 ? AmountOf(k.field(QStringLiteral("ERTEK"))) : db::Decimal();
}

db::Decimal TKajaeladas::basePrice() const {
    // An extra barcode (a pack) has its own price; the discounts start from it.
    if (soldByExtraCode_) return extraPrice_;
    return listPrice_.value_or(db::Decimal());
}

void TKajaeladas::setPriceFields(const db::Decimal& price) {
    Edit3_->setText(plainText(price));
    Edit7_->setText(plainText(price));
    Edit8_->setText(plainText(price));
}

// Reloads product and stock data and redraws everything that depends on them. With reprice false a
// normal price in Edit3_ is left as it stands, which CheckSaleRules relies on to keep a price
// typed by the operator.
void TKajaeladas::ShowStockAndPrice(bool reprice) {
    db::Query product(dm_.connection(), QStringLiteral("KajaEladasTermek"));
    product.setSql(
        QStringLiteral("select K.MEGNEV, K.KAJACSOPAZON, K.BETETES, K.BETETDIJ, K.TIZENNYOLCEVFELETT, "
                       "(select count(*) from RAKTARKESZLET R where R.KAJAAZON = K.AZON and R.RAKTARAZON = :R) "
                       "from KAJA K where K.AZON = :K"));
    product.setParam(QStringLiteral("K"), productId_);
    product.setParam(QStringLiteral("R"), host_->warehouseId());
    product.open();
    if (product.eof()) return;
    productName_ = product.field(0).toString();
    group_ = product.field(1).toInt();
    depositProduct_ = flagOn(product.field(2));
    depositFee_ = AmountOf(product.field(3));
    const bool ageLimit = flagOn(product.field(4));
    const bool hasStockRow = product.field(5).toInt() > 0;

    db::StoredProc info(dm_.connection(), QStringLiteral("Proc_Raktarkeszlet_Info"));
    info.setParam(QStringLiteral("KAJAAZON"), productId_);
    info.setParam(QStringLiteral("RAKTARAZON"), host_->warehouseId());
    info.execute();
    stock_ = AmountOf(info.output(QStringLiteral("MENNYISEG")));
    minimum_ = AmountOf(info.output(QStringLiteral("MINKESZLET")));
    // The row count separates a product with no stock row here, which has no list price, from one
    // whose price is really zero.
    listPrice_ = hasStockRow ? std::optional<db::Decimal>(AmountOf(info.output(QStringLiteral("AR")))) : std::nullopt;

    // The order of the branches matters. A free sale comes first and so needs no list price, and
    // an extra code brings its own price, so neither is stopped by a missing stock row.
    if (CheckBox1_->isChecked()) {
        Edit3_->setText(QStringLiteral("0"));
    } else if (!listPrice_ && !soldByExtraCode_) {
        // No stock row in this warehouse: no price to sell at.
        Edit3_->setText(QStringLiteral("0"));
        BitBtn1_->setEnabled(false);
    } else if (reprice) {
        if (payer_) {
            SaleContext context;
            context.memberId = payer_->id;
            // Despite its name, ComputeDiscountRate returns the finished price, which goes
            // straight into the field. A rate chosen by the engine comes back through
            // onRateListMove.
            const db::Decimal price =
                engine_->ComputeDiscountRate(SaleKind::Product, 1, basePrice(), RuleGroups::all(), false, context);
            Edit3_->setText(plainText(price));
            showRate();
            BitBtn1_->setEnabled(true);
        } else {
            // With a base price of 200 and a rate of 0.1 this shows 200 * (1 - 0.1) = 180.
            Edit3_->setText(plainText(basePrice() * (db::Decimal::fromInt(1) - rateValue())));
            showRate();
            enableOkByPayment();
        }
    }
    Edit6_->setText(plainText(stock_));
    // Kept in a member because Timer1Timer picks the blink colour from it.
    warning_ = StockWarningFor(group_, stock_, minimum_);
    switch (warning_) {
    case StockWarning::BelowZero:
        Panel1_->setText(kStockBelowZero);
        Panel1_->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
        Timer1_->start();
        break;
    case StockWarning::BelowMinimum:
        Panel1_->setText(kStockBelowMinimum);
        Panel1_->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kOrange));
        Timer1_->start();
        break;
    case StockWarning::None:
        Panel1_->clear();
        Timer1_->stop();
        break;
    }
    // Edit7_ holds the price before discount and Edit8_ repeats the selling price, for example 200
    // and 180. BitBtn1Click reads Edit7_ back when the quantity is locked.
    Edit7_->setText(plainText(basePrice()));
    Edit8_->setText(Edit3_->text());
    Label1_->setVisible(depositProduct_);
    DBEdit2_->setVisible(depositProduct_);
    DBEdit2_->setText(plainText(depositFee_));
    // Comes after the switch so that the age notice replaces the stock text on the panel; warning_
    // stays as it was set.
    if (ageLimit) {
        Panel1_->setText(kAgeLimit);
        Panel1_->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(kOrange));
        // The selector matches the object name set in the constructor and keeps the colour on the
        // dialog itself, off its child widgets.
        setStyleSheet(QStringLiteral("QDialog#Kajaeladas { background-color: %1; }").arg(kOrange));
    } else {
        setStyleSheet(QStringLiteral("QDialog#Kajaeladas { background-color: silver; }"));
    }
}

void TKajaeladas::Timer1Timer() {
    const QString sheet = Panel1_->styleSheet();
    // The blink phase is read from the style sheet text: a warning colour turns silver, silver
    // turns back. The silver style must therefore never contain the word red.
    if (sheet.contains(QLatin1String("red")) || sheet.contains(kOrange))
        Panel1_->setStyleSheet(QStringLiteral("font-weight: bold; color: silver;"));
    else
        Panel1_->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;")
                                   .arg(warning_ == StockWarning::BelowMinimum ? kOrange : QStringLiteral("red")));
}

// --- Checks and recording ------------------------------------------------------------------

bool TKajaeladas::CheckSaleRules() {
    ProductSaleCheckRequest r;
    r.payment = payment();
    r.payerCode = Edit5_->text();
    r.quantity = PriceFromText(Edit2_->text()).value_or(db::Decimal());
    r.price = PriceFromText(Edit3_->text()).value_or(db::Decimal());
    r.rate = rateValue();
    // Without a split payment service this is false.
    r.splitConfirmed = services_.split && services_.split->WasConfirmed();
    // Looked up afresh from the field, so the rules judge the member's current data and not the
    // copy kept in payer_.
    const std::optional<SalePayer> payer = checks_->FindPayer(Edit5_->text());
    const ProductSaleCheckOutcome outcome = JudgeProductSale(r, payer);
    for (const QString& refusal : outcome.refusals) ui::Messages::warning(refusal);
    // A top-up does not change the verdict already reached. If the sale was refused, OK has to be
    // pressed again.
    if (outcome.offerTopUp && payer) host_->topUpCard(payer->id);
    ShowStockAndPrice(false);
    return outcome.passed;
}

void TKajaeladas::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    // Disabled while message boxes and the split dialog may be open, so the same sale cannot be
    // started twice. The refusals below switch it back on before returning.
    BitBtn1_->setEnabled(false);
    const auto quantity = PriceFromText(Edit2_->text());
    const auto price = PriceFromText(Edit3_->text());
    if (!quantity || !price) {
        ui::Messages::warning(!quantity ? kQuantityNotPositive : kPriceMissing);
        BitBtn1_->setEnabled(true);
        return;
    }
    const SalePayment pay = payment();
    // Must come before CheckSaleRules, which asks the split service whether the division was
    // confirmed. The amount due is price times quantity, so 200 and 3 give 600.
    if (pay == SalePayment::Mixed && services_.split) {
        services_.split->SetAmountDue(plainText(*price * *quantity));
        services_.split->showSplitPayment();
    }
    if (!CheckSaleRules()) {
        BitBtn1_->setEnabled(true);
        return;
    }
    ProductSaleRecord s;
    s.productId = productId_;
    s.productName = productName_;
    s.reactivate = withdrawn_;
    s.quantity = *quantity;
    s.payment = pay;
    // 0 stands for a sale without a known payer.
    s.memberId = payer_ ? payer_->id : 0;
    s.rateId = ds(QStringLiteral("Kamat")).field(QStringLiteral("AZON")).toInt();
    // The surcharge goes on once, here, on the price shown.
    s.price = pay == SalePayment::Credit ? CreditPrice(*price, rateValue()) : *price;
    if (pay == SalePayment::Credit) Edit3_->setText(plainText(s.price));
    // Given the price before the credit surcharge, so the surcharge itself is not taken for a
    // changed price.
    s.priceMode =
        ProductPriceMode(CheckBox1_->isChecked(), *price,
                         quantityLocked_ ? PriceFromText(Edit7_->text()).value_or(db::Decimal()) : basePrice());
    s.remark = Edit4_->text();
    s.depositProduct = depositProduct_;
    s.depositFee = depositFee_;
    s.warehouseId = host_->warehouseId();
    s.unitId = host_->unitId();
    s.operatorId = host_->operatorId();
    s.workstation = host_->workstationId();
    ProductSaleResult result;
    try {
        ProductSaleRecorder recorder(dm_.connection(), *coupons_, services_.split, services_.deposits);
        result = recorder.Record(s);
    } catch (const db::DbError& e) {
        // Takes the surcharge off the screen again. The next attempt reads its price from Edit3_
        // and would otherwise add the surcharge a second time.
        if (pay == SalePayment::Credit) Edit3_->setText(plainText(*price));
        BitBtn1_->setEnabled(true);
        throw;
    }
    // Cleared only once recording has succeeded, so a retry after a database error still asks for
    // reactivation.
    withdrawn_ = false;
    lastMovement_ = result.movement;
    host_->productListChanged(result.movement);
    // The customer sees the deposit as part of the unit price: a price of 200 with a fee of 50
    // shows 250, and 500 for two pieces.
    const db::Decimal unit = s.depositProduct ? s.depositFee + s.price : s.price;
    host_->showOnCustomerDisplay(unit, unit * s.quantity);
    if (result.depositEntry != 0 && services_.deposits)
        services_.deposits->PrintDepositFeeReceipt(result.depositEntry, ProductPaymentModeKey(pay));
    printReceipts(result.movement, pay == SalePayment::Credit);
    host_->creditListChanged();
    BitBtn1_->setEnabled(true);
    done(QDialog::Accepted);
}

void TKajaeladas::printReceipts(int movement, bool onCredit) {
    const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
    ProductReceiptData data;
    data.movement = movement;
    data.payerId = payer_ ? payer_->id : 0;
    data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
    data.operatorName = host_->operatorName();
    // The sale receipt and the credit receipt have separate workstation switches, so either can
    // print without the other. The credit one also needs a credit sale and a known payer.
    if (flagOn(workstationField(QStringLiteral("NYOMTATKAJA"))))
        output_(ProductSaleReceipt::prepare(dm_.connection(), data), printer);
    if (onCredit && payer_ && flagOn(workstationField(QStringLiteral("NYOMTATHITEL"))))
        output_(ProductSaleReceipt::prepareCredit(dm_.connection(), data), printer);
}

void TKajaeladas::PreviewLineReceipt(int movement) {
    ProductReceiptData data;
    data.movement = movement;
    data.sellerId = workstationField(QStringLiteral("ELADOAZON")).toInt();
    data.operatorName = host_->operatorName();
    const QString printer = workstationField(QStringLiteral("PRINTERBLOKK")).toString();
    // The injected preview takes precedence; the standard report preview is used when none was
    // supplied.
    if (services_.preview)
        services_.preview(ProductSaleReceipt::prepare(dm_.connection(), data), printer);
    else
        report::previewReport(ProductSaleReceipt::prepare(dm_.connection(), data), printer);
}

void TKajaeladas::BitBtn2Click() {
    ui::BusyCursor busy;
    // Closing without a sale commits pending work on the data module instead of rolling it back.
    dm_.commitRetaining();
    host_->creditListChanged();
    done(QDialog::Rejected);
}

// --- Keys ----------------------------------------------------------------------------------

void TKajaeladas::stepQuantity(int step) {
    const db::Decimal q = PriceFromText(Edit2_->text()).value_or(db::Decimal());
    // Minus does nothing at 1 or below, while 1.5 still steps down to 0.5. Unreadable text counts
    // as 0, so plus turns it into 1.
    if (step < 0 && q <= db::Decimal::fromInt(1)) return;
    Edit2_->setText(plainText(q + db::Decimal::fromInt(step)));
}

void TKajaeladas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    ui::runGuarded([&] {
        if (key == Qt::Key_F10 || key == Qt::Key_F11) {
            ProcessCodeField();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A filled code field takes Enter first, so a scanner that ends its code with Enter
            // looks the code up and does not record the sale.
            if ((Edit1_->hasFocus() && !Edit1_->text().isEmpty()) || (Edit5_->hasFocus() && !Edit5_->text().isEmpty()))
                ProcessCodeField();
            else if (BitBtn1_->isEnabled() && flagOn(workstationField(QStringLiteral("KAJAENTER"))))
                BitBtn1Click();
        } else if (key == Qt::Key_Escape) {
            // Handled here because QDialog's own Escape would reject the dialog without the commit
            // in BitBtn2Click.
            if (BitBtn2_->isEnabled()) BitBtn2Click();
        } else if (keypad && key == Qt::Key_Plus) {
            stepQuantity(1);
        } else if (keypad && key == Qt::Key_Minus) {
            stepQuantity(-1);
        } else {
            // Other keys, including plus and minus from the main keyboard, keep QDialog's
            // handling. The return skips accept(), leaving that decision to the base class.
            QDialog::keyPressEvent(event);
            return;
        }
        event->accept();
    });
}

}  // namespace kelvora
