/*
 * Collects goods as pending lines of a warehouse and posts them as one voucher, printed if the
 * workstation is set so. The choices live largely in the current rows of datasets that other
 * windows share, so prepareShowing notes the session's unit and warehouse and the stock list's
 * query, and both ways out, finishPosting and onExitClicked, put them back. A changed line is
 * followed by ReloadPendingItems and UpdatePendingTotal, which read the fields from the database
 * again. posting_ bars a second posting and leaving from the start of a posting until the delayed
 * close.
 */
#include "frontdesk/products/Kajabevetelezes.h"

#include "ui_Kajabevetelezes.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "core/ScannedCode.h"
#include "core/Session.h"
#include "core/SessionRows.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleLines.h"
#include "frontdesk/products/SaleProducts.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// The posted total goes into the voucher's 18,4 amount.
constexpr ui::NumberRoom kPostedTotalRoom{13, 4, false};
// AZON of the accounting mode that is preselected on each showing.
constexpr int kUsualAccountingMode = 2;
const QString kSearchCaption = QStringLiteral("MEGNEVEZÉS :");
// Workstation setting behind the print box; finishPosting reads the stored setting, not the box.
const QString kPrintColumn = QStringLiteral("NYOMTATKAJABEVET");

// While the window is open its product list offers only the products marked for goods receipt.
QString goodsReceiptStockSql() { return StockListSql(QStringLiteral(" and K.Bevetelezesnel='T'")); }

// Enter (and a double click) in a product grid presses the add button.
class GridEnter : public QObject {
public:
    // The grid becomes the parent and deletes the filter, so the caller need not keep the pointer.
    GridEnter(QWidget* grid, QPushButton* add) : QObject(grid), add_(add) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is consumed even while the button is disabled; otherwise it would travel
                // on to the dialog and could press its default button.
                if (add_->isEnabled()) add_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* add_;
};

}  // namespace

TKajabevetelezes::TKajabevetelezes(db::DataModule& dm, Session& session, RightCheck rights, ReceiptOutput output,
                                   const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), lists_(dm), rights_(std::move(rights)), output_(std::move(output)),
      clock_(clock), data_(dm.connection()) {
    // The form object is needed only to build the widgets, which belong to the dialog. They are
    // fetched by object name below, so a rename in the form has to be followed here.
    Ui::Kajabevetelezes form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajabevetelezes"));
    // Kinds run from 1 to 4 and sit at index 0 to 3; currentKind adds the 1 back.
    for (int kind = 1; kind <= 4; ++kind)
        kindRadios_.push_back(designed<QRadioButton>(this, VoucherKindOf(kind).radio));
    // The radios follow the order of PaymentChoices, and onPostClicked uses the same index for
    // both.
    for (const PaymentChoice& choice : PaymentChoices())
        paymentRadios_.push_back(designed<QRadioButton>(this, choice.radio));
    printBox_ = designed<ui::TMyDBCheckBox>(this, "CheckBox1");
    supplierList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    supplierEditorButton_ = designed<QPushButton>(this, "BitBtn5");
    invoiceNumberField_ = designed<QLineEdit>(this, "Edit1");
    invoiceDatePicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    accountingList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    dueDatePicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    noteField_ = designed<QLineEdit>(this, "Edit2");
    warehouseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    nextVoucherField_ = designed<QLineEdit>(this, "Edit3");
    codeField_ = designed<QLineEdit>(this, "Edit6");
    allProductsRadio_ = designed<QRadioButton>(this, "RadioButton12");
    supplierProductsRadio_ = designed<QRadioButton>(this, "RadioButton13");
    stockGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    supplierGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    addLineButton_ = designed<QPushButton>(this, "BitBtn3");
    pendingGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    removeLineButton_ = designed<QPushButton>(this, "BitBtn4");
    pendingTotalField_ = designed<QLineEdit>(this, "Edit4");
    postedTotalField_ = designed<QLineEdit>(this, "Edit5");
    autoLine_ = SupplierAutoLine::designedIn(this, "CheckBox2", "DBLookupComboBox5", "DBEdit1", "DBEdit2");
    autoPlusLabel_ = designed<QWidget>(this, "Label13");
    autoTimesLabel_ = designed<QWidget>(this, "Label14");
    newProductButton_ = designed<QPushButton>(this, "BitBtn6");
    editProductButton_ = designed<QPushButton>(this, "BitBtn7");
    searchButton_ = designed<QPushButton>(this, "BitBtn8");
    postButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");

    // Separate groups make the kind, the payment and the product view exclusive each on its own.
    auto* kinds = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        kinds->addButton(kindRadios_[i], i + 1);
        // clicked is not emitted by setChecked, so code that checks a kind radio has to call
        // setKind itself, as prepareShowing does.
        ui::on(kindRadios_[i], &QRadioButton::clicked, this, [this, i] { setKind(i + 1); });
    }
    auto* payments = new QButtonGroup(this);
    for (QRadioButton* radio : paymentRadios_) payments->addButton(radio);
    auto* views = new QButtonGroup(this);
    views->addButton(allProductsRadio_);
    views->addButton(supplierProductsRadio_);
    ui::on(allProductsRadio_, &QRadioButton::clicked, this, [this] { showProductView(false); });
    ui::on(supplierProductsRadio_, &QRadioButton::clicked, this, [this] { showProductView(true); });

    stockGrid_->setDataset(&lists_.stockList());
    stockGrid_->datasetModel()->setColumns({"MEGNEV", "MENNYISEG", "BESZERAR", "MINKESZLET"},
                                           {"MEGNEVEZÉS :", "RAKTÁRON", "BESZERÁR", "MINKÉSZLET"});
    supplierGrid_->setDataset(&lists_.supplierProducts());
    supplierGrid_->datasetModel()->setColumns({"MEGNEV", "BESZERAR"}, {"MEGNEVEZÉS :", "BESZERÁR"});
    stockSearch_ = new ui::GridTypeAhead(stockGrid_, QStringLiteral("MEGNEV"), kSearchCaption, true);
    supplierSearch_ = new ui::GridTypeAhead(supplierGrid_, QStringLiteral("MEGNEV"), kSearchCaption, true);
    // A supplier product chosen in any way (click, type-ahead, search) brings the stock list along.
    ui::on(&lists_.supplierProducts(), &db::Dataset::currentChanged, this, &TKajabevetelezes::followSupplierProduct);
    pendingGrid_->setDataset(&lists_.pendingLines());
    pendingGrid_->datasetModel()->setColumns(
        {"MEGNEVEZES", "MENNYISEG", "BESZERZESI_AR", "OSSZESEN", "AFA", "VONALKOD"},
        {"MEGNEVEZÉS", "MENNY.", "B.BESZ.E.AR", "B.ÖSSZESEN", "ÁFA", "VONALKÓD"});
    for (ui::TAutosizeDBGrid* grid : {stockGrid_, supplierGrid_, pendingGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setColumnWidth(0, 240);
    }
    for (ui::TAutosizeDBGrid* grid : {stockGrid_, supplierGrid_}) {
        // Enter and the double click both go through the add button's click, so they do nothing
        // while it is disabled.
        new GridEnter(grid, addLineButton_);
        ui::on(grid, &QAbstractItemView::doubleClicked, this, [this] { addLineButton_->click(); });
    }
    codeField_->setMaximumWidth(140);
    UseCodeFieldKeys(codeField_, [this] { ProcessCodeField(); });
    ui::on(codeField_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(codeField_); });
    addLineButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    nextVoucherField_->setMaximumWidth(120);
    supplierEditorButton_->setMaximumWidth(40);
    // The source and target boxes keep their height; the room left goes below them.
    form.leftLayout->addStretch();
    pendingTotalField_->setMaximumWidth(140);
    postedTotalField_->setMaximumWidth(140);
    // onPostClicked reads the field with the same room, so typing and posting keep to one limit.
    postedTotalField_->setValidator(new ui::NumberValidator(kPostedTotalRoom, postedTotalField_));

    // activated comes from the user's choice and not from setCurrentIndex, so ShowSupplier can set
    // the index without calling itself.
    ui::on(supplierList_, qOverload<int>(&QComboBox::activated), this, [this] { ShowSupplier(); });
    ui::on(autoLine_.box, &QCheckBox::clicked, this, [this] { ShowSupplier(); });
    // Pending lines and their total belong to one warehouse, so another warehouse means reading
    // both again.
    ui::on(warehouseList_, qOverload<int>(&QComboBox::activated), this, [this] {
        ReloadPendingItems();
        UpdatePendingTotal();
    });
    ui::on(printBox_, &QCheckBox::clicked, this, &TKajabevetelezes::onPrintSwitchClicked);
    ui::on(supplierEditorButton_, &QPushButton::clicked, this, &TKajabevetelezes::onSupplierEditorClicked);
    ui::on(addLineButton_, &QPushButton::clicked, this, &TKajabevetelezes::onAddLineClicked);
    ui::on(removeLineButton_, &QPushButton::clicked, this, &TKajabevetelezes::onRemoveLineClicked);
    ui::on(newProductButton_, &QPushButton::clicked, this, &TKajabevetelezes::onNewProductClicked);
    ui::on(editProductButton_, &QPushButton::clicked, this, &TKajabevetelezes::onEditProductClicked);
    ui::on(searchButton_, &QPushButton::clicked, this, &TKajabevetelezes::onSearchClicked);
    ui::on(postButton_, &QPushButton::clicked, this, &TKajabevetelezes::onPostClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajabevetelezes::onExitClicked);
    resize(1300, 720);
}

TKajabevetelezes::~TKajabevetelezes() = default;

int TKajabevetelezes::currentWarehouse() { return CurrentKeyOf(lists_.warehouses()); }

// Falls back to kind 1 when no radio is checked.
int TKajabevetelezes::currentKind() const {
    for (int i = 0; i < 4; ++i)
        if (kindRadios_[i]->isChecked()) return i + 1;
    return 1;
}

void TKajabevetelezes::showGoodsReceipt() { exec(); }

void TKajabevetelezes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { prepareShowing(); });
}

// Brings the window to its starting state on every showing, as the same object can be shown again.
// The lists are opened and their current rows placed first; the controls are then bound and filled
// from those rows.
void TKajabevetelezes::prepareShowing() {
    lists_.openReceiptLists();
    // A key of 0 or less is kept as null, which stands for no choice to go back to.
    keptUnit_ = session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant();
    keptWarehouse_ = session_.warehouseKey() > 0 ? QVariant(session_.warehouseKey()) : QVariant();
    db::Dataset& shopUnits = lists_.shopUnits();
    shopUnits.fetchAll();
    if (!keptUnit_.isNull()) shopUnits.locate(QStringLiteral("AZON"), keptUnit_);
    if (!keptWarehouse_.isNull()) lists_.warehouses().locate(QStringLiteral("AZON"), keptWarehouse_);
    lists_.suppliers().fetchAll();
    lists_.warehouses().fetchAll();
    lists_.accountingModes().fetchAll();
    lists_.accountingModes().locate(QStringLiteral("AZON"), kUsualAccountingMode);
    db::Dataset& stock = lists_.stockList();
    // The query is noted only if the list does not already hold the goods receipt one. Otherwise
    // this window's own filter would be kept and later restored as if it were the list's usual
    // query.
    if (stock.sql() != goodsReceiptStockSql()) {
        keptStockSql_ = stock.sql();
        keptStockOptions_ = stock.options();
        keptStockOpen_ = stock.isOpen();
    }
    lists_.supplierProducts().close();
    lists_.supplierProducts().open();
    supplierList_->bindList(&lists_.suppliers(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    unitList_->bindList(&shopUnits, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    accountingList_->bindList(&lists_.accountingModes(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    warehouseList_->bindList(&lists_.warehouses(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    showPrintSwitch();
    autoLine_.bind(lists_.suppliers(), lists_.products());
    ShowSupplier();
    paymentRadios_.front()->setChecked(true);
    kindRadios_.front()->setChecked(true);
    // Called by hand because setChecked emits no clicked. It also has the last word on the payment
    // radio, as it picks the default payment of the kind.
    setKind(1);
    const QDate today = clock_.now().date();
    invoiceDatePicker_->setDate(today);
    dueDatePicker_->setDate(today);
    invoiceNumberField_->clear();
    noteField_->clear();
    allProductsRadio_->setChecked(true);
    showProductView(false);
    ReloadPendingItems();
    UpdatePendingTotal();
    // finishPosting enables the button too; setting it again here makes each showing start ready
    // to post.
    postButton_->setEnabled(true);
    posting_ = false;
    ui::CheckRequiredEdits(this, true);
    stockGrid_->setFocus();
}

void TKajabevetelezes::showPrintSwitch() {
    // The box only mirrors the stored setting here, so its signals are held back.
    const QSignalBlocker block(printBox_);
    printBox_->setChecked(session_.settings().flag(kPrintColumn));
}

// Unbound, the box does not tick itself: what was stored decides what it shows.
void TKajabevetelezes::onPrintSwitchClicked() {
    // The stored flag is turned over, not the state of the box: stored true writes false, and
    // showPrintSwitch then shows what the settings hold.
    SetWorkstationSwitch(dm_, &session_, kPrintColumn, !session_.settings().flag(kPrintColumn));
    showPrintSwitch();
}

// Choosing a kind replaces the payment picked before: the first payment choice for a kind paid by
// default, the third otherwise. A new order in PaymentChoices would change these defaults.
void TKajabevetelezes::setKind(int kind) {
    const VoucherKind& k = VoucherKindOf(kind);
    setWindowTitle(QString::fromUtf8(k.caption));
    postButton_->setText(QString::fromUtf8(k.button));
    paymentRadios_[k.paidByDefault ? 0 : 2]->setChecked(true);
}

// Both grids stay in place and one is shown. On entering the supplier view the stock list is moved
// at once, since no change of row may follow to trigger it.
void TKajabevetelezes::showProductView(bool supplierView) {
    stockGrid_->setVisible(!supplierView);
    supplierGrid_->setVisible(supplierView);
    OfferReceiptProducts(dm_);
    if (supplierView) followSupplierProduct();
}

void TKajabevetelezes::followSupplierProduct() {
    // Other windows move the supplier's products too; only this window's own view follows.
    if (!isVisible() || !supplierProductsRadio_->isChecked()) return;
    db::Dataset& stock = lists_.stockList();
    const QVariant product = CurrentField(lists_.supplierProducts(), "KAJAAZON");
    // The stock list is moved only while it is open and in browse state, so a row being edited
    // there is not left behind.
    if (product.isNull() || !stock.isOpen() || stock.state() != db::Dataset::State::Browse) return;
    stock.locate(QStringLiteral("KAJAAZON"), product);
}

void TKajabevetelezes::focusProductGrid() {
    (supplierProductsRadio_->isChecked() ? supplierGrid_ : stockGrid_)->setFocus();
}

// The list is closed before its query and options change. If no query was kept, the plain stock
// list is set and the options stay as they are. The list is opened again only if it was open
// before.
void TKajabevetelezes::restoreStockQuery() {
    db::Dataset& stock = lists_.stockList();
    stock.close();
    if (!keptStockSql_.isEmpty()) stock.setOptions(keptStockOptions_);
    stock.setSql(keptStockSql_.isEmpty() ? StockListSql() : keptStockSql_);
    if (keptStockOpen_) stock.open();
    keptStockSql_.clear();
}

// Shows the supplier list's current row; the combo is set from it with signals blocked. The note
// field takes the supplier's MEGJEGY, replacing whatever was typed there, and the automatic line's
// fields appear only when it is on for this supplier.
void TKajabevetelezes::ShowSupplier() {
    db::Dataset& suppliers = lists_.suppliers();
    const QSignalBlocker block(supplierList_);
    supplierList_->setCurrentIndex(supplierList_->findData(CurrentField(suppliers, "AZON")));
    noteField_->setText(CurrentField(suppliers, "MEGJEGY").toString());
    const bool automatic = SupplierAutoLine::isOn(suppliers);
    for (QWidget* w : autoLine_.details()) w->setVisible(automatic);
    autoPlusLabel_->setVisible(automatic);
    autoTimesLabel_->setVisible(automatic);
}

void TKajabevetelezes::ReloadPendingItems() {
    // The number is for display: onPostClicked does not pass it on, and the voucher's key comes
    // back from Post.
    nextVoucherField_->setText(QString::number(data_.NextVoucherNumber()));
    db::Dataset& pending = lists_.pendingLines();
    pending.close();
    pending.setParam(QStringLiteral("Raktar"), currentWarehouse());
    pending.open();
    // The mode of the first pending line stays until the lines are posted or removed.
    const bool anyPending = !pending.isEmpty();
    // Without a rights function each kind is allowed; otherwise the right is asked for by the
    // radio's object name. Removing the last pending line makes the permitted kinds selectable
    // again.
    for (QRadioButton* radio : kindRadios_)
        radio->setEnabled(!anyPending && (!rights_ || rights_(radio->objectName())));
}

// The first field shows the total as it is, the second the amount proposed for posting, shaped by
// the BEVKEREK setting. Each call overwrites an amount the operator typed into the second one.
void TKajabevetelezes::UpdatePendingTotal() {
    const db::Decimal total = data_.PendingTotal(currentWarehouse());
    pendingTotalField_->setText(ui::ShortDecimalText(total));
    const bool whole = session_.settings().flag(QStringLiteral("BEVKEREK"));
    postedTotalField_->setText(PostedTotalText(total, whole));
}

// The stock view gives the stock row directly and leaves the supplier's product at 0. The supplier
// view knows only the product, so its stock row is looked up for the current warehouse;
// openLineDialog deals with a result of 0.
void TKajabevetelezes::onAddLineClicked() {
    ui::ButtonDisabler disabled(addLineButton_);
    const bool supplierView = supplierProductsRadio_->isChecked();
    int stockRow = 0;
    int supplierProduct = 0;
    if (supplierView) {
        db::Dataset& supplierProducts = lists_.supplierProducts();
        const QVariant product = CurrentField(supplierProducts, "KAJAAZON");
        if (product.isNull()) return;
        supplierProduct = CurrentField(supplierProducts, "AZON").toInt();
        stockRow = data_.StockRowOf(product.toInt(), currentWarehouse());
    } else {
        const QVariant row = CurrentField(lists_.stockList(), "AZON");
        if (row.isNull()) return;
        stockRow = row.toInt();
    }
    openLineDialog(stockRow, supplierProduct);
}

void TKajabevetelezes::openLineDialog(int stockRow, int supplierProduct) {
    if (stockRow == 0) return ui::Messages::warning(QStringLiteral("A termék ebben a raktárban nincs nyilvántartva!"));
    const bool supplierView = supplierProductsRadio_->isChecked();
    // The mode must be set before the line is entered, because the same line dialog serves the
    // different voucher kinds.
    lineDialog_->SetMode(VoucherKindOf(currentKind()).lineDialogMode);
    lineDialog_->enterReceiptLine(stockRow, supplierProduct);
    ReloadPendingItems();
    UpdatePendingTotal();
    // The lists are read again whether or not a line was entered, keeping their position so that
    // the operator can go on from the same product.
    lists_.stockList().reopenKeepPosition();
    if (supplierView) lists_.supplierProducts().reopenKeepPosition();
    // The type-ahead text is dropped once a line was entered or left.
    stockSearch_->reset();
    supplierSearch_->reset();
    focusProductGrid();
}

void TKajabevetelezes::useCodeFields(CodeFieldRegistry& registry) {
    // A code read while the field is not in use only leaves it.
    registry.add(codeField_, this, [this](QLineEdit&) {
        if (!codeField_->hasFocus()) return codeField_->clear();
        ProcessCodeField();
    });
}

// Turns a scanned code into a stock row of the current warehouse and opens the line dialog on it.
// The field is emptied before the result is judged, so it is ready for the next scan after a
// warning too.
void TKajabevetelezes::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeField_->text());
    codeField_->setText(code);
    const CodeLookup found = data_.LookUpCode(code, currentWarehouse());
    codeField_->clear();
    if (found.match == CodeMatch::Unknown)
        return ui::Messages::warning(QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!"));
    db::Dataset& stock = lists_.stockList();
    if (found.match == CodeMatch::Reactivated) {
        // The product has only just become active, so the open lists are read again before
        // anything is located in them.
        lists_.products().reopenKeepPosition();
        lists_.products().locate(QStringLiteral("AZON"), found.product);
        stock.close();
        stock.open();
    }
    // Never another row: the line goes only onto the chosen product's own stock row, also when
    // the list does not offer it (an extra barcode of a product not marked for goods receipt).
    if (found.stockRow == 0)
        return ui::Messages::warning(QStringLiteral("A termék ebben a raktárban nincs nyilvántartva!"));
    // Found by its product through the name list's index, not by reading the list to it.
    stock.locate(QStringLiteral("KAJAAZON"), found.product);
    // This path does not go through onAddLineClicked, so it has to disable the add button itself.
    // The 0 below says that no supplier's product was chosen, even in the supplier view.
    ui::ButtonDisabler disabled(addLineButton_);
    openLineDialog(found.stockRow, 0);
}

void TKajabevetelezes::onNewProductClicked() {
    // Without a productsAllowed function the product windows are open to everyone.
    if (tools_.productsAllowed && !tools_.productsAllowed()) return;
    tools_.newProduct->showNewProduct();
    ReloadPendingItems();
}

void TKajabevetelezes::onEditProductClicked() {
    if (!tools_.productsAllowed || tools_.productsAllowed()) {
        const QVariant product = CurrentField(lists_.stockList(), "KAJAAZON");
        db::Dataset& products = lists_.products();
        // editProduct takes no key, so the shared product list is first moved to the product of
        // the current stock row.
        if (!product.isNull() && products.isOpen()) products.locate(QStringLiteral("AZON"), product);
        tools_.editProduct();
        // The editor may have renamed, unmarked or re-priced the product.
        for (db::Dataset* list : {&lists_.stockList(), &lists_.supplierProducts()}) list->reopenKeepPosition();
    }
    ReloadPendingItems();
    codeField_->setFocus();
}

void TKajabevetelezes::onSearchClicked() {
    {
        // The inner block ends the disabling before the focus goes back to the grid.
        ui::ButtonDisabler disabled(searchButton_);
        tools_.search->runSearch(SearchGoodsReceipt, *this);
    }
    focusProductGrid();
}

// Required because the window passes itself to runSearch; a jump calls for no action here.
void TKajabevetelezes::SearchJumped(int, const QVariant&, const QDateTime&) {}

// The stock list is read again along with the pending lines, and removing the last line frees the
// voucher kind.
void TKajabevetelezes::onRemoveLineClicked() {
    const QVariant row = CurrentField(lists_.pendingLines(), "AZON");
    if (row.isNull()) return;
    ui::BusyCursor busy;
    data_.RemovePendingLine(row.toInt());
    lists_.stockList().reopenKeepPosition();
    ReloadPendingItems();
    UpdatePendingTotal();
}

void TKajabevetelezes::onSupplierEditorClicked() {
    supplierEditor_->showSupplierEditor();
    db::Dataset& suppliers = lists_.suppliers();
    // The list is shared with the editor and may come back closed. It has to be open before the
    // combo reloads and ShowSupplier reads its current row.
    if (!suppliers.isOpen()) suppliers.open();
    supplierList_->reload();
    ShowSupplier();
}

// Checks the input, asks for confirmation, posts under an action guard and leaves the closing to
// finishPosting. Each refusal before the question returns with nothing posted and the window open.
void TKajabevetelezes::onPostClicked() {
    if (posting_) return;
    // Only the lines are read again. UpdatePendingTotal is left out because it would overwrite a
    // total the operator typed.
    ReloadPendingItems();
    const int supplier = CurrentKeyOf(lists_.suppliers());
    const bool automatic = data_.SupplierPostsAutomatically(supplier);
    // A supplier with an automatic line may post without pending lines or filled required fields.
    // If there turns out to be nothing to post, Post returns 0 and the warning comes further down.
    if (!automatic) {
        if (lists_.pendingLines().isEmpty()) {
            ui::Messages::warning(QStringLiteral("Nincs bevételezésre váró termék!"));
            return focusProductGrid();
        }
        if (!ui::CheckRequiredEdits(this, false)) return;
    }
    const VoucherKind& kind = VoucherKindOf(currentKind());
    // Goods come in from a supplier, and every voucher belongs to a unit: a voucher without
    // them could never be traced back.
    if (kind.kind == 1 && supplier <= 0) {
        ui::Messages::warning(QStringLiteral("\"Szállító\" nincs kiválasztva!"));
        return supplierList_->setFocus();
    }
    if (CurrentKeyOf(lists_.shopUnits()) <= 0) {
        ui::Messages::warning(QStringLiteral("\"Egység\" nincs kiválasztva!"));
        return unitList_->setFocus();
    }
    // The voucher takes this typed amount, which may differ from the sum of the pending lines.
    const auto total = ui::readNumber(postedTotalField_, QStringLiteral("Összeg"), kPostedTotalRoom);
    if (!total) return;
    // Only Yes posts: No, Escape or closing the question leave everything as it was.
    if (!ui::Messages::question(QString::fromUtf8(kind.question))) return focusProductGrid();
    VoucherPosting v;
    v.kind = kind.kind;
    v.invoiceNumber = invoiceNumberField_->text();
    v.supplier = supplier;
    v.warehouse = currentWarehouse();
    // The button group keeps one payment checked, so at most one choice is copied.
    for (size_t i = 0; i < paymentRadios_.size(); ++i)
        if (paymentRadios_[i]->isChecked()) {
            v.paymentMode = PaymentChoices()[i].paymentMode;
            v.settled = PaymentChoices()[i].settled;
        }
    v.note = noteField_->text();
    v.invoiceDate = invoiceDatePicker_->date();
    v.dueDate = dueDatePicker_->date();
    v.unit = CurrentKeyOf(lists_.shopUnits());
    v.accountingMode = CurrentKeyOf(lists_.accountingModes());
    v.total = *total;
    v.operatorKey = session_.operatorKey();
    int voucher = 0;
    {
        ui::BusyCursor busy;
        ui::ButtonDisabler disabled(postButton_);
        // Set before the work starts and cleared again on an exception, so that after an error the
        // operator can retry or leave. After success it stays set until finishPosting.
        posting_ = true;
        try {
            db::ActionGuard guard(dm_.connection());
            // The automatic line as it stands on the screen is the one posted.
            db::Dataset& suppliers = lists_.suppliers();
            // Posting the edited supplier row inside the guard puts it ahead of Post and under the
            // same commit as the voucher.
            if (suppliers.state() != db::Dataset::State::Browse) suppliers.post();
            voucher = data_.Post(v);
            guard.commit();
        } catch (...) {
            posting_ = false;
            throw;
        }
    }
    // 0 means that no voucher was made: the window stays open and can post again.
    if (voucher == 0) {
        posting_ = false;
        return ui::Messages::warning(QStringLiteral("Nincs bevételezésre váró termék!"));
    }
    // Posted: the button stays off until the window closes itself.
    postButton_->setEnabled(false);
    lists_.stockList().reopenKeepPosition();
    pendingTotalField_->setText(QStringLiteral("0"));
    invoiceNumberField_->clear();
    noteField_->clear();
    ReloadPendingItems();
    UpdatePendingTotal();
    supplierList_->setFocus();
    // The close comes half a second later, so the voucher key is captured by value; the local is
    // gone by then. The window stays locked by posting_ in the meantime.
    ui::later(500, this, [this, voucher] { finishPosting(voucher); });
}

void TKajabevetelezes::finishPosting(int voucher) {
    // Closed whatever the print does: the voucher is posted.
    const bool printed = session_.settings().flag(kPrintColumn);
    // Guarded on its own, so that a failing print does not skip the restoring steps and the close
    // below.
    if (printed) ui::runGuarded([this, voucher] { printVoucher(voucher); });
    restoreUnitAndWarehouse();
    restoreStockQuery();
    posting_ = false;
    postButton_->setEnabled(true);
    QDialog::accept();
}

// The report is prepared for the unit in the session, and the printer name is trimmed before the
// test: " - " becomes "-" and is passed on as an empty name.
void TKajabevetelezes::printVoucher(int voucher) {
    const report::PreparedReport prepared =
        data_.PrepareVoucher(voucher, CurrentSellerRow(dm_, session_.unitKey()), session_.operatorName(), clock_.now());
    const QString printer = session_.settings().receiptPrinter().trimmed();
    output_(prepared, printer == QLatin1String("-") ? QString() : printer);
}

// The unit is left alone when none was kept, but the warehouse is handed on even as null.
void TKajabevetelezes::restoreUnitAndWarehouse() {
    if (!keptUnit_.isNull()) {
        lists_.shopUnits().locate(QStringLiteral("AZON"), keptUnit_);
        RestoreUnit(dm_, keptUnit_);
    }
    RestoreWarehouse(dm_, keptWarehouse_);
}

// Refused while a posting is under way, since finishPosting will restore the lists and close the
// window itself.
void TKajabevetelezes::onExitClicked() {
    if (posting_) return;
    ui::BusyCursor busy;
    // The automatic line as edited here, and its tick, become durable on leaving.
    db::Dataset& suppliers = lists_.suppliers();
    {
        // An error while saving the supplier row leaves before anything is closed or restored, so
        // the window stays open with the edit.
        db::ActionGuard guard(dm_.connection());
        if (suppliers.isOpen() && suppliers.state() != db::Dataset::State::Browse) suppliers.post();
        guard.commit();
    }
    // Closes the list without removing its lines; ReloadPendingItems reads them again on the next
    // showing.
    lists_.pendingLines().close();
    restoreUnitAndWarehouse();
    restoreStockQuery();
    // The base class is named on purpose: this class's own reject() calls onExitClicked, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Escape and the window's close leave as "Kilépés" does; they never post.
void TKajabevetelezes::reject() {
    // As the leaving steps run from here, a posting in progress also holds the window open against
    // Escape and the close button.
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
