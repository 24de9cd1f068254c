/*
 * Takes in a new pre-order or changes an existing one, for a customer or for a shop unit.
 * SetOpenMode must run first: it picks the case and fills the controls, and showEntry then runs
 * the window. The lines are read through whoseLines, by order key for a changed order and by unit
 * and operator for a new one, and RecalcOrderTotals redraws total, discount and payable from them.
 * OK gathers the controls into an OrderHead, writes it through OrderWriter and leaves reloading
 * and printing to the list. Closing drops the lines of a new order.
 */
#include "frontdesk/preorders/Kajarendelesfelvetel.h"

#include "ui_Kajarendelesfelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/DiscountEngine.h"
#include "core/MemberLookup.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/DigitKeys.h"
#include "shared/FieldRules.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RefusalScope.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace kelvora {
namespace {

const QString kLineTitle = QStringLiteral("MEGNEVEZÉS :");
const QString kCustomer = QStringLiteral("Vevő");
const QString kBusiness = QStringLiteral("Üzlet");
// These two rate keys go into the order in discountValues and are recognised again in KAMATAZON by
// loadOrder. Changing one alters how orders already stored are read back.
constexpr int kStaffRate = 21;
constexpr int kNoRate = 1;
// The deposit: whole forints, what ELOLEG holds.
constexpr ui::NumberRoom kDepositRoom{9, 0, false};
const QString kDepositCaption = QStringLiteral("Előleg");

// The window's colour by the kind of order.
void paint(QWidget* window, bool business) {
    window->setStyleSheet(business ? QStringLiteral("QDialog { background: gray; }")
                                   : QStringLiteral("QDialog { background: silver; }"));
}

}  // namespace

TKajarendelesfelvetel::TKajarendelesfelvetel(db::DataModule& dm, Session& session, const Clock& clock, QWidget* parent)
    : PreOrderWindow(dm, session, clock, parent), data_(dm), printSwitches_(session),
      members_(std::make_unique<MemberLookup>(dm.connection())),
      discounts_(std::make_unique<DiscountEngine>(dm.connection())) {
    // The form object is needed only during setupUi. The controls it makes belong to the dialog
    // and are then found by their designer names, so it may go out of scope.
    Ui::Kajarendelesfelvetel form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelesfelvetel"));
    // Naming the hints one by one leaves out the title bar's close button, so the operator leaves
    // through OK, the close button of the form or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    c_.cardField = designed<QLineEdit>(this, "Edit13");
    c_.printOrderBox = designed<QCheckBox>(this, "DBCheckBox1");
    c_.printDepositBox = designed<QCheckBox>(this, "DBCheckBox2");
    c_.nameField = designed<QLineEdit>(this, "Edit1");
    c_.kindSwitch = designed<QPushButton>(this, "BitBtn10");
    c_.postcodeField = designed<QLineEdit>(this, "Edit9");
    c_.townField = designed<QLineEdit>(this, "Edit10");
    c_.streetField = designed<QLineEdit>(this, "Edit2");
    c_.deliveryTimeField = designed<QLineEdit>(this, "Edit11");
    c_.phoneField = designed<QLineEdit>(this, "MaskEdit1");
    c_.webOrderField = designed<QLineEdit>(this, "Edit12");
    c_.yearField = designed<QLineEdit>(this, "MaskEdit2");
    c_.monthField = designed<QLineEdit>(this, "MaskEdit4");
    c_.dayField = designed<QLineEdit>(this, "MaskEdit5");
    c_.timeField = designed<QLineEdit>(this, "MaskEdit3");
    c_.weekdayField = designed<QLineEdit>(this, "Edit8");
    c_.paperTakerField = designed<QLineEdit>(this, "MaskEdit6");
    c_.changeLineButton = designed<QPushButton>(this, "BitBtn5");
    c_.addLinesButton = designed<QPushButton>(this, "BitBtn3");
    c_.deleteLineButton = designed<QPushButton>(this, "BitBtn4");
    c_.lineGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    c_.totalPanel = designed<QLabel>(this, "Panel10");
    c_.memberRateButton = designed<QRadioButton>(this, "RadioButton1");
    c_.memberField = designed<QLineEdit>(this, "DBLookupComboBox1");
    c_.noDiscountButton = designed<QRadioButton>(this, "RadioButton2");
    c_.staffButton = designed<QRadioButton>(this, "RadioButton3");
    c_.discountField = designed<QLineEdit>(this, "Edit14");
    c_.rateName = designed<QLabel>(this, "DBText1");
    c_.rateText = designed<QLabel>(this, "Label11");
    c_.depositField = designed<QLineEdit>(this, "Edit3");
    // A deposit too large is refused by its name once, on leaving or OK; nothing typed is cut.
    ui::setFieldRule(c_.depositField, ui::FieldRule::number(kDepositRoom), kDepositCaption);
    c_.depositField->setMaxLength(32767);
    c_.depositButton = designed<QPushButton>(this, "BitBtn6");
    c_.discountedField = designed<QLineEdit>(this, "Edit16");
    c_.cashButton = designed<QRadioButton>(this, "RadioButton4");
    c_.cardButton = designed<QRadioButton>(this, "RadioButton5");
    c_.transferButton = designed<QRadioButton>(this, "RadioButton6");
    c_.payablePanel = designed<QLabel>(this, "Panel12");
    c_.remarkField = designed<QLineEdit>(this, "Edit4");
    c_.waferField = designed<QLineEdit>(this, "Edit6");
    c_.waferField2 = designed<QLineEdit>(this, "Edit7");
    c_.inscriptionField = designed<QLineEdit>(this, "Edit5");
    c_.unitChoice = designed<QComboBox>(this, "DBLookupComboBox2");
    c_.templateChoice = designed<QComboBox>(this, "DBLookupComboBox4");
    c_.postChoice = designed<QComboBox>(this, "DBLookupComboBox3");
    c_.postFilterBox = designed<QCheckBox>(this, "CheckBox2");
    c_.loadTemplateButton = designed<QPushButton>(this, "BitBtn7");
    c_.saveTemplateButton = designed<QPushButton>(this, "BitBtn8");
    c_.deleteTemplateButton = designed<QPushButton>(this, "BitBtn9");
    c_.okButton = designed<QPushButton>(this, "BitBtn1");
    c_.closeButton = designed<QPushButton>(this, "BitBtn2");
    c_.phoneLabel = designed<QLabel>(this, "Label4");
    // applyLayout shows these for a customer's order and hides them for a business one. A control
    // in neither this list nor the next two stays visible for both kinds, unless other code hides
    // it.
    c_.customerOnly = {c_.phoneLabel,
                       c_.phoneField,
                       designed<QWidget>(this, "GroupBox1"),
                       designed<QLabel>(this, "Label12"),
                       c_.depositField,
                       c_.depositButton,
                       c_.discountedField,
                       c_.cashButton,
                       c_.cardButton,
                       c_.transferButton,
                       designed<QLabel>(this, "Label9"),
                       c_.totalPanel,
                       designed<QLabel>(this, "Label13"),
                       c_.payablePanel,
                       designed<QLabel>(this, "Label16"),
                       c_.inscriptionField,
                       designed<QLabel>(this, "Label15"),
                       c_.waferField,
                       c_.waferField2,
                       designed<QLabel>(this, "Label3"),
                       c_.deliveryTimeField,
                       designed<QLabel>(this, "Label5"),
                       c_.webOrderField};
    c_.businessOnly = {designed<QLabel>(this, "Label7"), c_.postChoice, c_.postFilterBox};
    c_.templateControls = {designed<QLabel>(this, "Label6"), c_.templateChoice, c_.loadTemplateButton,
                           c_.saveTemplateButton, c_.deleteTemplateButton};

    c_.lineGrid->setDataset(&data_.lines());
    c_.lineGrid->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"), QStringLiteral("MENNYISEG"),
         QStringLiteral("KAJAAR")},
        {kLineTitle, QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR")});
    // Cells cannot be typed in. A quantity changes through the item dialog, so that the lines and
    // totals are read again afterwards.
    c_.lineGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_.lineGrid->setItemDelegate(new OrderLineDelegate(c_.lineGrid));
    lineSearch_ = new ui::GridTypeAhead(c_.lineGrid, QStringLiteral("MEGNEV"), kLineTitle, true);
    lineSearch_->alsoSearch(&data_.orderRows(), QStringLiteral("MEGNEV"));

    ui::on(c_.okButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onOkClicked);
    ui::on(c_.closeButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onCloseClicked);
    ui::on(c_.addLinesButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onAddLinesClicked);
    ui::on(c_.deleteLineButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onDeleteLineClicked);
    ui::on(c_.changeLineButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onChangeLineClicked);
    ui::on(c_.lineGrid, &QAbstractItemView::doubleClicked, this, &TKajarendelesfelvetel::onChangeLineClicked);
    ui::on(c_.kindSwitch, &QPushButton::clicked, this, &TKajarendelesfelvetel::onSwitchClicked);
    ui::on(c_.depositButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onDepositClicked);
    ui::on(c_.loadTemplateButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onLoadTemplateClicked);
    ui::on(c_.saveTemplateButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onSaveTemplateClicked);
    ui::on(c_.deleteTemplateButton, &QPushButton::clicked, this, &TKajarendelesfelvetel::onDeleteTemplateClicked);
    // activated comes from the operator's choice alone, so setting the index in SetOpenMode or
    // loadOrder does not rebuild the templates or rename the order.
    ui::on(c_.unitChoice, &QComboBox::activated, this, &TKajarendelesfelvetel::onUnitChosen);
    // textEdited is not emitted by setText, so the amounts that code puts into the field cause no
    // recalculation here. Code that sets the deposit has to call RecalcOrderTotals itself.
    ui::on(c_.depositField, &QLineEdit::textEdited, this, &TKajarendelesfelvetel::onDepositEdited);
    ui::on(c_.depositField, &QLineEdit::editingFinished, this, &TKajarendelesfelvetel::onDepositLeft);
    ui::on(c_.postcodeField, &QLineEdit::editingFinished, this, &TKajarendelesfelvetel::onPostcodeLeft);
    ui::on(c_.paperTakerField, &QLineEdit::editingFinished, this, &TKajarendelesfelvetel::onPaperTakerLeft);
    for (QRadioButton* choice : {c_.memberRateButton, c_.noDiscountButton, c_.staffButton})
        ui::on(choice, &QRadioButton::clicked, this, &TKajarendelesfelvetel::onDiscountClicked);
    // Listening to clicked and not toggled keeps prepareOnShow, which sets the boxes from the
    // session, from writing the switches straight back.
    ui::on(c_.printOrderBox, &QCheckBox::clicked, this,
           [this] { onPrintSwitchToggled(c_.printOrderBox, "NYOMTATRENDELES"); });
    ui::on(c_.printDepositBox, &QCheckBox::clicked, this,
           [this] { onPrintSwitchToggled(c_.printDepositBox, "NYOMTATELOLEG"); });
    ui::on(c_.postFilterBox, &QCheckBox::clicked, this, &TKajarendelesfelvetel::ReloadBusinessLines);
    ui::on(c_.postChoice, &QComboBox::activated, this, &TKajarendelesfelvetel::ReloadBusinessLines);
    deadline_.bind(this, c_.yearField, c_.monthField, c_.dayField, c_.timeField, c_.weekdayField,
                   [this](DeadlineField field) { onDeadlineLeft(field); });

    seeKeysFirst();
}

TKajarendelesfelvetel::~TKajarendelesfelvetel() = default;

// ProcessCodeField empties the card field when it is done, so the test for empty text also stops
// one code from being handled twice when both the registry and the Enter key see it.
void TKajarendelesfelvetel::registerCodeField(CodeFieldRegistry& registry) {
    registry.add(c_.cardField, this, [this](QLineEdit& field) {
        if (!field.text().isEmpty()) ProcessCodeField();
    });
}

int TKajarendelesfelvetel::store() const { return session_.warehouseKey(); }

// With no row chosen in the list the data is invalid, and the operator's own unit stands in.
int TKajarendelesfelvetel::chosenUnit() const {
    const QVariant unit = c_.unitChoice->currentData();
    return unit.isValid() ? unit.toInt() : ownUnit();
}

// Order key 0 means the order still under entry, which is told apart by unit and operator. The
// production post narrows the lines only for a business order with the filter ticked. Loading and
// totalling both go through here, so they cover the same lines.
EntryLines TKajarendelesfelvetel::whoseLines() const {
    EntryLines whose{changing_ ? order_ : 0, ownUnit(), operatorKey(), {}};
    if (business_ && c_.postFilterBox->isChecked()) whose.post = c_.postChoice->currentData();
    return whose;
}

void TKajarendelesfelvetel::fillUnits() {
    db::Dataset& units = data_.shopUnits();
    units.fetchAll();
    const QSignalBlocker quiet(c_.unitChoice);
    c_.unitChoice->clear();
    for (int row = 0; row < units.recordCount(); ++row)
        c_.unitChoice->addItem(units.value(row, units.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                               units.value(row, units.fieldIndex(QStringLiteral("AZON"))));
}

// The chosen post is remembered by key across the refill, because its row may have moved. If it is
// no longer listed, the list stays on the row it has after filling.
void TKajarendelesfelvetel::fillPosts() {
    db::Dataset& posts = data_.productionPosts();
    posts.fetchAll();
    const QVariant kept = c_.postChoice->currentData();
    const QSignalBlocker quiet(c_.postChoice);
    c_.postChoice->clear();
    for (int row = 0; row < posts.recordCount(); ++row)
        c_.postChoice->addItem(posts.value(row, posts.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                               posts.value(row, posts.fieldIndex(QStringLiteral("AZON"))));
    if (const int at = c_.postChoice->findData(kept); at >= 0) c_.postChoice->setCurrentIndex(at);
}

// The deposit gets a zero and not an empty text, as onDepositLeft also does, so the field has an
// amount to show and to add up.
void TKajarendelesfelvetel::clearCustomerFields() {
    for (QLineEdit* edit : {c_.nameField, c_.streetField, c_.postcodeField, c_.townField, c_.phoneField, c_.remarkField,
                            c_.inscriptionField, c_.waferField, c_.waferField2, c_.deliveryTimeField, c_.webOrderField})
        edit->clear();
    c_.depositField->setText(QStringLiteral("0"));
}

// Modes other than NewOrder and ChangeOrder are ignored and leave the window as it was. The lists
// are filled before a unit is selected in them, and changing_ is set before applyLayout and
// whoseLines, which depend on it.
void TKajarendelesfelvetel::SetOpenMode(int mode) {
    if (mode != NewOrder && mode != ChangeOrder) return;
    fillUnits();
    fillPosts();
    changing_ = mode == ChangeOrder;
    saved_ = 0;
    // The member of the previous order must go, or a new order with the member rate ticked would
    // be priced and saved for that person.
    member_ = 0;
    memberRate_ = 0;
    c_.memberField->clear();
    if (!changing_) {
        order_ = 0;
        business_ = false;
        // findData gives -1 for a unit that is not listed, and max turns that into row 0, the
        // first unit.
        c_.unitChoice->setCurrentIndex(std::max(0, c_.unitChoice->findData(ownUnit())));
        c_.depositButton->hide();
        c_.kindSwitch->show();
        c_.kindSwitch->setText(kCustomer);
        clearCustomerFields();
        c_.timeField->clear();
        c_.paperTakerField->clear();
        c_.weekdayField->clear();
        c_.totalPanel->setText(QStringLiteral("0"));
        c_.depositField->setReadOnly(false);
        const QDate today = clock_->now().date();
        // The date starts as today with month and day padded to two digits, so 7 March gives 03
        // and 07. The time is left blank for the operator, and OK refuses the order until it is
        // filled.
        setDeadline({QString::number(today.year()), QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')), QString()});
        c_.cashButton->setChecked(true);
        c_.noDiscountButton->setChecked(true);
        applyLayout(false);
        data_.selectPatternRow();
    } else {
        loadOrder();
    }
    // Both kinds of opening end here: the lines are loaded for the order just chosen, and the
    // totals then follow from them and from the deposit and discount set above.
    reloadLines();
    RecalcOrderTotals();
}

// Reads the row that data_.orders() stands on, so the caller must have placed that dataset on the
// order to be changed before SetOpenMode.
void TKajarendelesfelvetel::loadOrder() {
    db::Dataset& head = data_.orders();
    auto text = [&head](const char* field) { return head.field(QString::fromLatin1(field)).toString(); };
    order_ = head.field(QStringLiteral("AZON")).toInt();
    orderUnit_ = head.field(QStringLiteral("EGYSEGAZON")).toInt();
    business_ = text("UZLET") == QLatin1String("T");
    c_.unitChoice->setCurrentIndex(std::max(0, c_.unitChoice->findData(orderUnit_)));
    c_.kindSwitch->hide();
    c_.kindSwitch->setText(business_ ? kBusiness : kCustomer);
    const std::pair<QLineEdit*, const char*> fields[] = {{c_.nameField, "NEV"},
                                                         {c_.streetField, "CIM"},
                                                         {c_.remarkField, "MEGJEGY"},
                                                         {c_.inscriptionField, "FELIRAT"},
                                                         {c_.waferField, "FELIRAT2"},
                                                         {c_.waferField2, "FELIRAT3"},
                                                         {c_.postcodeField, "IRANYITO"},
                                                         {c_.townField, "VAROS"},
                                                         {c_.deliveryTimeField, "KISZIDO"},
                                                         {c_.webOrderField, "INTRENDSZAM"},
                                                         {c_.phoneField, "TEL"},
                                                         {c_.paperTakerField, "ROVIDNEV"}};
    for (const auto& [edit, field] : fields) edit->setText(text(field));
    // The deposit appears with its stored sign, for example -5000. It is read-only because a
    // change of it goes through the deposit dialog behind the button beside it.
    c_.depositField->setText(AmountOf(head.field(QStringLiteral("ELOLEG"))).rescaled(0).toString());
    c_.depositField->setReadOnly(true);
    c_.depositButton->setVisible(!business_);
    const QDateTime due = head.field(QStringLiteral("HATDATUM")).toDateTime();
    setDeadline({QString::number(due.date().year()), due.toString(QStringLiteral("MM")),
                 due.toString(QStringLiteral("dd")), due.toString(QStringLiteral("hh:mm"))});
    showWeekday();
    // A stored key that is neither bank card nor transfer ticks cash.
    const auto mode = paymentModeOfKey(head.field(QStringLiteral("FIZMODAZONE")).toInt());
    (mode == PaymentMode::BankCard   ? c_.cardButton
     : mode == PaymentMode::Transfer ? c_.transferButton
                                     : c_.cashButton)
        ->setChecked(true);
    // Rate 21 is the staff discount, and 1 or 0 means none. Another key, say 7, is a member's
    // rate: the member is then loaded from TAGOKAZON, because the price is worked out again for
    // that person and the rate key alone would not do.
    const int rate = head.field(QStringLiteral("KAMATAZON")).toInt();
    if (rate == kStaffRate) {
        c_.staffButton->setChecked(true);
    } else if (rate == kNoRate || rate == 0) {
        c_.noDiscountButton->setChecked(true);
    } else {
        const int member = head.field(QStringLiteral("TAGOKAZON")).toInt();
        chooseMember(member, data_.memberName(member));
        c_.memberRateButton->setChecked(true);
    }
    applyLayout(business_);
}

// Uses changing_ besides its argument, so changing_ must be set first. It moves controls in and
// out of view but leaves their contents alone, which the callers clear or fill.
void TKajarendelesfelvetel::applyLayout(bool business) {
    for (QWidget* w : c_.customerOnly) w->setVisible(!business);
    for (QWidget* w : c_.businessOnly) w->setVisible(business);
    // Templates exist for new business orders only.
    for (QWidget* w : c_.templateControls) w->setVisible(business && !changing_);
    // The first loop has just shown the deposit button together with the other customer controls.
    // A new order has no stored deposit to move, so it is hidden again here.
    if (!business) c_.depositButton->setVisible(changing_);
    // Columns 1, 2 and 4 are the tax, unit price and line total. A business order keeps the name
    // and the quantity, and the name column takes more of the width.
    for (int column : {1, 2, 4}) c_.lineGrid->setColumnHidden(column, business);
    c_.lineGrid->setMinimumHeight(business ? 409 : 273);
    c_.lineGrid->setColumnWidth(0, business ? 450 : 300);
    paint(this, business);
}

// Expects SetOpenMode to have been called. exec() returns once OK or the close path has ended the
// dialog.
void TKajarendelesfelvetel::showEntry(const QString& caption) {
    setWindowTitle(caption);
    exec();
}

void TKajarendelesfelvetel::prepareOnShow() {
    c_.printOrderBox->setChecked(OrderEntryData::printSwitch(session_, "NYOMTATRENDELES"));
    c_.printDepositBox->setChecked(OrderEntryData::printSwitch(session_, "NYOMTATELOLEG"));
    paint(this, business_);
    ReloadBusinessLines();
    c_.nameField->setFocus();
    ui::CheckRequiredEdits(this, true);
}

// The type-ahead is reset before the rows under it are replaced. stayOn is a KMTORZSAZON key to
// return to, and a null value leaves the cursor where loading put it.
void TKajarendelesfelvetel::reloadLines(const QVariant& stayOn) {
    lineSearch_->reset();
    data_.loadLines(whoseLines());
    db::Dataset& items = data_.lines();
    if (!stayOn.isNull()) items.locate(QStringLiteral("KMTORZSAZON"), stayOn);
    if (items.recordCount() > 0) c_.lineGrid->AutoSizeColumns();
}

bool TKajarendelesfelvetel::hasLines() {
    db::Dataset& items = data_.lines();
    return items.isOpen() && items.recordCount() > 0;
}

// The post filter exists in the business layout only, so a customer's order returns at once, also
// when prepareOnShow calls this.
void TKajarendelesfelvetel::ReloadBusinessLines() {
    if (!business_) return;
    reloadLines();
}

void TKajarendelesfelvetel::RecalcOrderTotals() {
    const db::Decimal total = data_.total(whoseLines());
    // A deposit the field refuses counts as none here: the field says why when it is left. A
    // changed order shows its stored deposit, negative.
    const QString typed = c_.depositField->text();
    // The check allows a minus sign and two decimals, unlike kDepositRoom, because the stored
    // deposit of a changed order must pass it too.
    const db::Decimal deposit = ui::numberRefusal(typed, kDepositCaption, {kDepositRoom.digits, 2, true}).isEmpty()
                                    ? AmountOf(typed)
                                    : db::Decimal();
    // changing_ is handed on because the sign differs: a deposit of 3000 arrives as 3000 on a new
    // order and as -3000 on a changed one.
    const db::Decimal payable = EntryPayable(total, deposit, changing_);
    c_.totalPanel->setText(ui::AmountText(total));
    c_.payablePanel->setText(ui::AmountText(payable));
    showDiscount(total, payable);
}

// Returns what the chosen member would pay for the amount. It also sets memberRate_ and the rate
// name as it goes, and discountValues saves those, so the last call before saving has to be made
// with the order's total.
db::Decimal TKajarendelesfelvetel::memberPrice(const db::Decimal& amount) {
    SaleContext context;
    context.memberId = member_;
    int rate = 0;
    // The callback writes to a local variable, so it is good for this call alone and is set anew
    // before each computation. If the engine reports no rate, the rate stays 0 and the name is
    // emptied.
    discounts_->onRateListMove = [&rate](int id) { rate = id; };
    const db::Decimal price =
        discounts_->ComputeDiscountRate(SaleKind::Product, 1, amount, RuleGroups::memberOnly(), false, context);
    memberRate_ = rate;
    c_.rateName->setText(rate > 0 ? data_.rateName(rate) : QString());
    return price;
}

// The member price is worked out from the total and not from the payable: a total of 10000 priced
// at 9000 shows 1000 as the discount and 9000 as the discounted amount. Staff get the whole total
// off. With no discount the field shows the payable, deposit included.
void TKajarendelesfelvetel::showDiscount(const db::Decimal& total, const db::Decimal& payable) {
    const Discount choice = discount();
    c_.rateName->setVisible(choice == MemberRate);
    c_.rateText->setVisible(choice != MemberRate);
    if (choice == MemberRate && c_.memberRateButton->isEnabled()) {
        const db::Decimal price = memberPrice(total);
        c_.discountField->setText(ui::AmountText(total - price));
        c_.discountedField->setText(ui::AmountText(price));
    } else if (choice == Staff) {
        c_.rateText->setText(QStringLiteral("100%"));
        c_.discountField->setText(ui::AmountText(total));
        c_.discountedField->setText(QStringLiteral("0"));
    } else {
        c_.rateText->setText(QStringLiteral("0%"));
        c_.discountField->setText(QStringLiteral("0"));
        c_.discountedField->setText(ui::AmountText(payable));
    }
}

TKajarendelesfelvetel::Discount TKajarendelesfelvetel::discount() const {
    if (c_.memberRateButton->isChecked()) return MemberRate;
    if (c_.staffButton->isChecked()) return Staff;
    return NoDiscount;
}

// Used both by the radio buttons and by a member card. The caller must have set the member first,
// since the recalculation prices for member_.
void TKajarendelesfelvetel::chooseDiscount(Discount choice) {
    // Read before the button is set, to see a real change. A click has already ticked its button,
    // so clicking the member rate leaves the focus alone, while a card that switches to it moves
    // on to the deposit.
    const bool wasMember = discount() == MemberRate;
    (choice == MemberRate ? c_.memberRateButton
     : choice == Staff    ? c_.staffButton
                          : c_.noDiscountButton)
        ->setChecked(true);
    RecalcOrderTotals();
    if (choice != MemberRate || !wasMember) {
        c_.depositField->setFocus();
        c_.depositField->selectAll();
    }
}

void TKajarendelesfelvetel::onDiscountClicked() { chooseDiscount(discount()); }

// Sets the member without recalculating. The callers do that once the discount choice is settled
// as well.
void TKajarendelesfelvetel::chooseMember(int member, const QString& name) {
    member_ = member;
    c_.memberField->setText(name);
}

void TKajarendelesfelvetel::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = CleanCardCode(c_.cardField->text());
    // The handler is put in place before the search that calls it. A code that matches nobody
    // leaves the earlier member as it was.
    members_->onMemberFound = [this](const MemberRecord& found) {
        chooseMember(found.id, found.name);
        if (c_.memberRateButton->isEnabled()) chooseDiscount(MemberRate);
    };
    members_->FindMemberByCode(code);
    c_.cardField->clear();
    // Needed also when the card brought a new member while the member rate could not be ticked, or
    // no member at all, since chooseDiscount has not run then.
    RecalcOrderTotals();
}

void TKajarendelesfelvetel::onAddLinesClicked() {
    ui::ButtonDisabler disabled(c_.addLinesButton);
    // The key is taken before the picker opens, because the reload replaces the rows. An empty
    // list has no key to keep.
    const QVariant line = hasLines() ? data_.lines().field(QStringLiteral("KMTORZSAZON")) : QVariant();
    itemPicker_->showOrderItems();
    reloadLines(line);
    RecalcOrderTotals();
    c_.lineGrid->setFocus();
}

void TKajarendelesfelvetel::onChangeLineClicked() {
    if (!hasLines()) return;
    ui::ButtonDisabler disabled(c_.changeLineButton);
    const QVariant line = data_.lines().field(QStringLiteral("KMTORZSAZON"));
    db::Dataset& rows = data_.orderRows();
    // The item dialog is given no line key, so the order rows must stand on the chosen line before
    // it opens. A line that is not found there opens nothing.
    if (!rows.locate(QStringLiteral("AZON"), line)) return;
    itemDialog_->SetItemMode(PreOrderView, 2, 0, true, true, ownUnit(), 0);
    itemDialog_->showItemQuantity();
    reloadLines(line);
    RecalcOrderTotals();
}

// Handles two sorts of rows: a line of its own, where OPCIO is F, and an option hanging on a line.
// Both ask before deleting, and the totals are redrawn afterwards.
void TKajarendelesfelvetel::onDeleteLineClicked() {
    if (!hasLines()) return;
    ui::ButtonDisabler disabled(c_.deleteLineButton);
    db::Dataset& items = data_.lines();
    const int row = items.currentIndex();
    if (items.field(QStringLiteral("OPCIO")).toString() != QLatin1String("F")) {
        const int option = items.field(QStringLiteral("KMOTORZSAZON")).toInt();
        // An option that is not yet saved is left alone without a question. After a deletion the
        // cursor goes back to the line the option belonged to.
        if (!data_.optionSaved(option) || !ui::Messages::confirmDelete()) return;
        ui::BusyCursor busy;
        data_.deleteOption(option);
        reloadLines(items.field(QStringLiteral("KMTORZSAZON")));
    } else {
        if (!ui::Messages::confirmDelete()) return;
        ui::BusyCursor busy;
        data_.deleteLine(items.field(QStringLiteral("KMTORZSAZON")).toInt(), ownUnit(), operatorKey());
        reloadLines();
        // The cursor keeps its place: currentIndex counts from 0 and setRecNo from 1. Deleting the
        // first of three rows gives min(1, 2), the row that moved up. Deleting the last gives
        // min(3, 2), the new last row.
        if (items.recordCount() > 0) items.setRecNo(std::min(row + 1, items.recordCount()));
    }
    RecalcOrderTotals();
}

// Switches a new order between customer and business. An existing order keeps its kind, so nothing
// happens while changing. Each direction replaces the header fields and the lines with what suits
// the new kind.
void TKajarendelesfelvetel::onSwitchClicked() {
    if (changing_) return;
    business_ = !business_;
    c_.kindSwitch->setText(business_ ? kBusiness : kCustomer);
    if (business_) {
        // The business order is addressed to the chosen unit. When no address is found the four
        // fields are emptied, so that nothing of the customer typed before stays in them.
        const std::optional<UnitAddress> unit = data_.unitAddress(chosenUnit());
        renameBusinessOrder();
        c_.streetField->setText(unit ? unit->street : QString());
        c_.postcodeField->setText(unit ? unit->postcode : QString());
        c_.townField->setText(unit ? unit->town : QString());
        c_.phoneField->setText(unit ? unit->phone : QString());
        c_.depositField->setText(QStringLiteral("0"));
        for (QLineEdit* edit : {c_.remarkField, c_.inscriptionField, c_.waferField, c_.waferField2,
                                c_.deliveryTimeField, c_.webOrderField})
            edit->clear();
        applyLayout(true);
        fillTemplates();
        ui::BusyCursor busy;
        // The result is the key of the last line added, and the cursor goes there. Zero means
        // there is none to go to.
        const int last = data_.addBusinessLines(store(), ownUnit(), operatorKey());
        reloadLines(last > 0 ? QVariant(last) : QVariant());
        c_.yearField->setFocus();
    } else {
        clearCustomerFields();
        applyLayout(false);
        c_.depositButton->hide();
        // Going back to a customer drops the lines entered so far under this unit and operator,
        // including those the business kind brought in.
        data_.dropPatternLines(ownUnit(), operatorKey());
        reloadLines();
        c_.nameField->setFocus();
    }
    RecalcOrderTotals();
}

// An emptied field is passed over, so the totals do not jump while the operator clears it to type
// a new amount. onDepositLeft settles it if it is still empty on leaving.
void TKajarendelesfelvetel::onDepositEdited() {
    if (!c_.depositField->text().isEmpty()) RecalcOrderTotals();
}

void TKajarendelesfelvetel::onDepositLeft() {
    if (c_.depositField->text().trimmed().isEmpty()) {
        c_.depositField->setText(QStringLiteral("0"));
        RecalcOrderTotals();
    }
}

void TKajarendelesfelvetel::onPostcodeLeft() {
    // An unknown postcode leaves the town for the operator to type, never another town.
    const std::optional<QString> town = data_.townOf(c_.postcodeField->text());
    // When no town is found and the postcode is blank, the town already typed is kept.
    if (town)
        c_.townField->setText(*town);
    else if (!c_.postcodeField->text().trimmed().isEmpty())
        c_.townField->clear();
}

// Offers the operator's own short name when the field is left empty. A name typed by hand stays.
void TKajarendelesfelvetel::onPaperTakerLeft() {
    if (c_.paperTakerField->text().trimmed().isEmpty())
        c_.paperTakerField->setText(data_.operatorShortName(operatorKey()));
}

void TKajarendelesfelvetel::onPrintSwitchToggled(QCheckBox* box, const char* column) {
    SetWorkstationSwitch(dm_, &printSwitches_, QString::fromLatin1(column), box->isChecked());
}

DeadlineText TKajarendelesfelvetel::deadline() const { return deadline_.text(); }

void TKajarendelesfelvetel::setDeadline(const DeadlineText& fields) { deadline_.setText(fields); }

// leave() gives no value when nothing further is to be done, and true when the weekday has to be
// worked out again.
void TKajarendelesfelvetel::onDeadlineLeft(DeadlineField field) {
    const std::optional<bool> weekday = deadline_.leave(field, clock_->now().date());
    if (!weekday) return;
    if (*weekday) showWeekday();
    // The weekday is refreshed first because the order's name is built from the text of that
    // field. A new time changes the name too, even when the weekday stays.
    if (business_ && (*weekday || field == DeadlineField::Time)) renameBusinessOrder();
}

void TKajarendelesfelvetel::stepDeadline(DeadlineField field, bool up) {
    setDeadline(StepDeadlineField(field, deadline(), up));
}

void TKajarendelesfelvetel::showWeekday() { deadline_.showWeekday(clock_->now().date()); }

// The name is put together from the unit, the weekday and the time as they are shown, so those
// fields must be up to date before the call. It overwrites whatever the name field held.
void TKajarendelesfelvetel::renameBusinessOrder() {
    c_.nameField->setText(
        BusinessOrderName(c_.unitChoice->currentText(), c_.weekdayField->text(), c_.timeField->text()));
}

OrderWriter TKajarendelesfelvetel::writer() const { return OrderWriter(dm_, operatorKey(), ownUnit()); }

OrderDiscount TKajarendelesfelvetel::discountValues() {
    const Discount choice = discount();
    if (choice == Staff) return {QStringLiteral("-100%"), QStringLiteral("Dolgozó"), QString(), QVariant(), kStaffRate};
    // Ticking the member rate without choosing a member falls through to the last return, and the
    // order is saved with no discount and rate 1.
    if (choice == MemberRate && member_ > 0) {
        // Called for what it sets, not for its result: the rate name and memberRate_ read below
        // must belong to the lines as they are now.
        memberPrice(data_.total(whoseLines()));
        return {DiscountPercentText(c_.rateName->text()), c_.memberField->text(), writer().memberCode(member_),
                QVariant(member_), memberRate_};
    }
    return {DiscountPercentText(QString()), QString(), QString(), QVariant(), kNoRate};
}

// Returns no value after telling the operator what is wrong, and the window stays open. Missing
// fields are tested before an invalid date, so a blank field gets the message that fits it.
std::optional<OrderHead> TKajarendelesfelvetel::headFromFields() {
    const DeadlineText fields = deadline();
    // A time field with no digits still holds its colon, so a lone colon counts as blank.
    const bool blankTime = fields.time.trimmed() == QLatin1String(":");
    if (c_.nameField->text().trimmed().isEmpty() || fields.year.trimmed().isEmpty() ||
        fields.month.trimmed().isEmpty() || fields.day.trimmed().isEmpty() || blankTime) {
        ui::Messages::warning(QStringLiteral("Név és határidő megadása kötelező!"));
        c_.nameField->setFocus();
        return std::nullopt;
    }
    const std::optional<QDate> day = DeadlineDate(fields);
    const std::optional<QTime> time = DeadlineTime(fields.time);
    if (!day || !time) {
        ui::Messages::warning(QStringLiteral("A határidő nem érvényes dátum!"));
        (day ? c_.timeField : c_.yearField)->setFocus();
        return std::nullopt;
    }
    OrderHead head;
    head.name = c_.nameField->text();
    head.postcode = c_.postcodeField->text();
    head.town = c_.townField->text();
    head.street = c_.streetField->text();
    head.phone = c_.phoneField->text();
    head.remark = c_.remarkField->text();
    head.inscription = c_.inscriptionField->text();
    head.wafer = c_.waferField->text();
    head.thirdText = c_.waferField2->text();
    head.paperTaker = c_.paperTakerField->text();
    head.deliveryTime = c_.deliveryTimeField->text();
    head.webOrder = c_.webOrderField->text();
    head.deadline = QDateTime(*day, *time);
    head.business = business_;
    head.unit = chosenUnit();
    head.discount = discountValues();
    return head;
}

// All questions and checks come before the first write, so turning one down leaves the order as it
// was. The deposit is read before the final question for the same reason.
void TKajarendelesfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(c_.okButton);
    const std::optional<OrderHead> head = headFromFields();
    if (!head) return;
    db::Decimal deposit;
    // Only a new customer order takes its deposit from this field. For a business order or a
    // changed one the amount stays zero here.
    if (!changing_ && !business_ && !c_.depositField->text().trimmed().isEmpty()) {
        const std::optional<db::Decimal> typed = ui::readNumber(c_.depositField, kDepositCaption, kDepositRoom);
        if (!typed) return;
        deposit = *typed;
        // More paid in advance than the order costs is unusual: the operator confirms it.
        const db::Decimal total = data_.total(whoseLines());
        // A deposit of 5000 on a total of 4000 asks. One equal to the total passes without a
        // question.
        if (total < deposit &&
            !ui::Messages::question(QStringLiteral("Az előleg több, mint a rendelés végösszege (%1). Valóban rögzíti?")
                                        .arg(total.rescaled(0).toString()))) {
            c_.depositField->setFocus();
            c_.depositField->selectAll();
            return;
        }
    }
    if (!ui::Messages::question(changing_ ? QStringLiteral("Valóban módosítja a rendelést?")
                                          : QStringLiteral("Valóban felveszi a rendelést?"))) {
        c_.nameField->setFocus();
        return;
    }
    ui::BusyCursor busy;
    // The deposit is booked in the one mode ticked (the radios are one exclusive group).
    const QAbstractButton* ticked = c_.cashButton->group() ? c_.cashButton->group()->checkedButton() : nullptr;
    // Bank card and transfer are recognised by their buttons. Anything else, including no button
    // group at all, is booked as cash.
    const PaymentMode payment = ticked == c_.cardButton       ? PaymentMode::BankCard
                                : ticked == c_.transferButton ? PaymentMode::Transfer
                                                              : PaymentMode::Cash;
    const int order = changing_ ? order_ : writer().saveNew(*head, deposit, payment);
    // A change writes the header alone: neither the deposit nor the payment mode is passed, and
    // the deposit dialog books further deposits.
    if (changing_) writer().saveChange(order_, *head);
    saved_ = order;
    // What is written stays written; the prints follow on the list, which stands on the order.
    if (list_) {
        // The list must stand on the saved order before printing, because the two print calls take
        // no order key. The deposit receipt follows only for a new order with a deposit other than
        // zero.
        list_->ReloadOrdersOn(order);
        if (c_.printOrderBox->isChecked()) list_->PrintPostReceipts();
        if (!changing_ && c_.printDepositBox->isChecked() && deposit != db::Decimal()) list_->PrintDepositReceipt();
    }
    QDialog::done(QDialog::Accepted);
}

void TKajarendelesfelvetel::onDepositClicked() {
    ui::ButtonDisabler disabled(c_.depositButton);
    if (!changing_) return;
    deposit_->showDeposit();
    // The amount is read back from the database whether or not the dialog wrote anything, so the
    // field shows what is stored.
    c_.depositField->setText(AmountOf(data_.depositOf(order_)).rescaled(0).toString());
    RecalcOrderTotals();
}

void TKajarendelesfelvetel::fillTemplates(int stayOn) {
    const QSignalBlocker quiet(c_.templateChoice);
    // A key passed in wins over the one now chosen. Saving uses this to land on the new template,
    // while a plain refill stays on the old choice if the list still has it.
    const int kept = stayOn > 0 ? stayOn : c_.templateChoice->currentData().toInt();
    c_.templateChoice->clear();
    for (const OrderTemplate& t : writer().templatesOf(chosenUnit())) c_.templateChoice->addItem(t.name, t.key);
    if (const int at = c_.templateChoice->findData(kept); at >= 0) c_.templateChoice->setCurrentIndex(at);
}

void TKajarendelesfelvetel::onUnitChosen() {
    // "Sablon:" lists the chosen unit's templates, from its first.
    const QSignalBlocker quiet(c_.templateChoice);
    // Emptied before fillTemplates, which would otherwise carry over the template chosen for the
    // previous unit.
    c_.templateChoice->clear();
    fillTemplates();
    if (c_.templateChoice->count() > 0) c_.templateChoice->setCurrentIndex(0);
    if (business_ && !changing_) renameBusinessOrder();
}

// Keys up to 1 mean that no template is chosen. The template's lines go to the database through
// the writer, and the grid then reads them back, staying on the current line if it is still there.
void TKajarendelesfelvetel::loadTemplate(bool ask) {
    ui::ButtonDisabler disabled(c_.loadTemplateButton);
    const int chosen = c_.templateChoice->currentData().toInt();
    if (chosen <= 1) return;
    if (ask && !ui::Messages::question(QStringLiteral("Valóban betölti a sablont?"))) return;
    ui::BusyCursor busy;
    const QVariant line = hasLines() ? data_.lines().field(QStringLiteral("KMTORZSAZON")) : QVariant();
    writer().loadTemplate(chosen);
    reloadLines(line);
    RecalcOrderTotals();
    c_.lineGrid->setFocus();
}

void TKajarendelesfelvetel::onLoadTemplateClicked() { loadTemplate(true); }

void TKajarendelesfelvetel::onSaveTemplateClicked() {
    ui::ButtonDisabler disabled(c_.saveTemplateButton);
    TemplateDraft draft;
    draft.chosenName = c_.templateChoice->currentText();
    draft.unit = chosenUnit();
    draft.postcode = c_.postcodeField->text();
    draft.town = c_.townField->text();
    draft.street = c_.streetField->text();
    draft.remark = c_.remarkField->text();
    draft.paperTaker = c_.paperTakerField->text();
    // A blank deposit goes into the draft as zero.
    draft.deposit =
        AmountOf(c_.depositField->text().trimmed().isEmpty() ? QStringLiteral("0") : c_.depositField->text());
    const int saved = templateSave_->saveTemplate(draft);
    // A positive key means the template was saved, and the list then moves to it so that
    // loadTemplate picks up that one. With a zero the earlier choice is kept and nothing is
    // loaded.
    fillTemplates(saved);
    // The order under entry comes back from the template just saved, without asking.
    if (saved > 0) loadTemplate(false);
    c_.lineGrid->setFocus();
}

// After a deletion the key kept by fillTemplates is no longer in the list, so the choice falls to
// another template or to none.
void TKajarendelesfelvetel::onDeleteTemplateClicked() {
    ui::ButtonDisabler disabled(c_.deleteTemplateButton);
    const int chosen = c_.templateChoice->currentData().toInt();
    if (chosen > 1 && ui::Messages::confirmDelete()) {
        writer().deleteTemplate(chosen);
        fillTemplates();
    }
    c_.lineGrid->setFocus();
}

void TKajarendelesfelvetel::onCloseClicked() {
    if (!ui::Messages::question(QStringLiteral("Valóban kilép?"))) {
        c_.nameField->setFocus();
        return;
    }
    // A changed order's lines were written as they were made; a new one is dropped.
    db::ActionGuard action(dm_.connection());
    if (!changing_) data_.dropPatternLines(ownUnit(), operatorKey());
    action.commit();
    // The base class is called directly. reject() is overridden to come here, so calling it would
    // ask the question again.
    QDialog::done(QDialog::Rejected);
}

// Escape and a close request from the window system end up here, so they ask the same question as
// the button and drop the same lines.
void TKajarendelesfelvetel::reject() {
    ui::runGuarded([this] { onCloseClicked(); });
}

// Returns true when the key is used up and false to let the control have it. The control matters
// for Enter, Tab, Delete and the arrows, while the function keys, Insert and Escape work from
// anywhere in the window.
bool TKajarendelesfelvetel::handleKey(QObject* watched, int key) {
    const std::pair<QLineEdit*, DeadlineField> dateFields[] = {
        {c_.yearField, DeadlineField::Year}, {c_.monthField, DeadlineField::Month}, {c_.dayField, DeadlineField::Day}};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == c_.cardField && !c_.cardField->text().isEmpty()) {
            ProcessCodeField();
            return true;
        }
        if (watched == c_.depositField && discount() == MemberRate && c_.memberRateButton->isEnabled()) {
            // Enter turns a full price typed in the deposit into the member's price: 10000 becomes
            // 9000 if the rate takes off a tenth. memberPrice sets the rate from this amount, so
            // the recalculation must follow to set it from the total again.
            c_.depositField->setText(memberPrice(AmountOf(c_.depositField->text())).rescaled(0).toString());
            RecalcOrderTotals();
            return true;
        }
        if (watched == c_.lineGrid && hasLines()) {
            onChangeLineClicked();
            return true;
        }
        return false;
    case Qt::Key_Insert:
        if (c_.addLinesButton->isEnabled()) c_.addLinesButton->click();
        return true;
    case Qt::Key_Tab:
        // From the lines on to the deposit, which the business layout hides.
        if (watched != c_.lineGrid || !c_.depositField->isVisible()) return false;
        c_.depositField->setFocus();
        return true;
    case Qt::Key_Delete:
        // Text fields keep their Delete.
        if (watched != c_.lineGrid || !hasLines()) return false;
        onDeleteLineClicked();
        return true;
    case Qt::Key_F1: c_.cashButton->setChecked(true); return true;
    case Qt::Key_F2: c_.cardButton->setChecked(true); return true;
    case Qt::Key_F3: c_.transferButton->setChecked(true); return true;
    // A click, unlike setChecked, emits clicked, and so the changed print switch is stored as it
    // is with the mouse.
    case Qt::Key_F5: c_.printOrderBox->click(); return true;
    case Qt::Key_F7: c_.printDepositBox->click(); return true;
    case Qt::Key_F6:
        c_.cardField->clear();
        c_.cardField->setFocus();
        if (c_.memberRateButton->isEnabled()) {
            // The first press switches to the member rate and ends on the deposit. A press while
            // the rate is already on leaves the focus in the emptied card field, ready for a card.
            const bool was = discount() == MemberRate;
            c_.memberRateButton->setChecked(true);
            RecalcOrderTotals();
            if (!was) c_.depositField->setFocus();
        }
        return true;
    case Qt::Key_F12:
        if (c_.okButton->isEnabled()) c_.okButton->click();
        return true;
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        for (const auto& [edit, field] : dateFields)
            if (watched == edit) {
                // An empty part of the date is not stepped, but the key is still used up. In other
                // controls the arrows keep their own meaning.
                if (!edit->text().trimmed().isEmpty()) stepDeadline(field, key == Qt::Key_Up);
                return true;
            }
        return false;
    default: return false;
    }
}

bool TKajarendelesfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key the field cannot take is refused by its name, never dropped without a word.
    if (watched == c_.depositField && ui::refuseNonDigitKey(event, kDepositCaption)) return true;
    // Combinations with Alt or Ctrl pass on untouched, so button shortcuts and copy or paste go on
    // working. This comes after the deposit field's own check, which sees its keys first.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return QDialog::eventFilter(watched, event);
    bool handled = false;
    ui::runGuarded([&] { handled = handleKey(watched, key->key()); });
    return handled || QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
