/*
 * Drives the food and drink sale screen: a product list, a list of recorded lines, and four views
 * over them (counter, table, pre-order, day summary). EnterView sets view_ and reloads for it.
 * LoadItems and ComputeViewTotals build their database keys from view_, table_, the counter label
 * and the current order, so those must be right before either runs. A handler that changes lines
 * rereads the lists and then the totals, since the figures come from the database and not from the
 * grid. FormShow puts the sale products on offer and onExitClicked takes them back, so leaving has
 * to go through it. Keys from the grids, the barcode field and the dialog meet in HandleKey.
 */
#include "frontdesk/products/Kajaeladas2.h"

#include "ui_Kajaeladas2.h"

#include "core/BasketTotals.h"
#include "core/CashLedgerEntry.h"
#include "core/CodeRouting.h"
#include "core/DiscountEngine.h"
#include "core/Money.h"
#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/SaleReceipt.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/DaySummaryPanel.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/PointOfSaleData.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "frontdesk/products/SaleLines.h"
#include "frontdesk/products/SaleProducts.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kelvora {
namespace {

const QString kSearchCaption = QStringLiteral("MEGNEVEZÉS :");

// Indexed by view number, like kViewTags below, so the order must follow counter 0, table 1,
// pre-order 2, summary 3. EnterView returns before reading either array for the summary.
const char* const kViewCaptions[] = {"Pultfogyasztás:", "Asztalfogyasztás:", "Előrendelés:", "Összesítő:"};
const char* const kViewTags[] = {"PULT", "ASZT", "REND", ""};

// The list mode (PROC_KMTORZS_LEKERDEZ) of what a view shows.
int viewListMode(int view) {
    using namespace procmode::basketlines;
    // The summary's mode makes LoadItems take the receipt of the selected summary row, while the
    // default, the pre-order mode, works with the current order.
    switch (view) {
    case TKajaeladas2::Counter: return kCounter;
    case TKajaeladas2::Table: return kTable;
    case TKajaeladas2::Summary: return kOrderToo;
    default: return kOrder;
    }
}

db::Decimal decimalOf(const QVariant& v) {
    // A variant that already holds a Decimal is taken as it is, without a detour through text.
    // Anything else is parsed from its text, and what does not parse counts as zero, so totals can
    // be added without a null check.
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal::fromInt(0));
}

// A total as the screen writes it: the shortest plain form ("1232.5", "0").
QString plainAmount(const QVariant& v) { return ui::ShortDecimalText(decimalOf(v)); }

db::Dataset& opened(db::Dataset& d) {
    // Opens on first use and hands back the same dataset, so a caller can read from it in the same
    // expression.
    if (!d.isOpen()) d.open();
    return d;
}

}  // namespace

// The order of the steps matters: the widgets are looked up first, the datasets are bound before
// the column widths are set, the type-ahead searches exist before this dialog's own event filters,
// and the summary panel exists before the unit colours are loaded into it.
TKajaeladas2::TKajaeladas2(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(std::make_unique<PointOfSaleData>(dm)), session_(session), clock_(&clock) {
    // The form object is only needed during setup. The widgets it creates belong to this dialog
    // and live on, and they are fetched by object name below, so a name changed in the designer
    // must be changed here too.
    Ui::Kajaeladas2 form;
    form.setupUi(this);
    productsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    itemsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    barcodeEdit_ = designed<QLineEdit>(this, "Edit1");
    viewTagEdit_ = designed<QLineEdit>(this, "Edit2");
    paidEdit_ = designed<QLineEdit>(this, "Edit4");
    unitNameEdit_ = designed<QLineEdit>(this, "DBEdit20");
    operatorNameEdit_ = designed<QLineEdit>(this, "DBEdit21");
    linesBox_ = designed<QGroupBox>(this, "GroupBox1");
    summaryBox_ = designed<QGroupBox>(this, "GroupBox2");
    viewGroup_ = designed<QGroupBox>(this, "RadioGroup1");
    // The number at the end of the radio's name is the view number, so "RadioGroup1Item2" is the
    // pre-order view.
    for (int view = 0; view < int(viewRadios_.size()); ++view)
        viewRadios_[view] = designed<QRadioButton>(this, qPrintable(QStringLiteral("RadioGroup1Item%1").arg(view)));
    tableCaptionMemo_ = designed<QPlainTextEdit>(this, "Memo1");
    counterLabel_ = designed<QLabel>(this, "Panel35");
    optionsTotalLabel_ = designed<QLabel>(this, "Panel3");
    grandTotalLabel_ = designed<QLabel>(this, "Panel4");
    productsTotalLabel_ = designed<QLabel>(this, "Panel6");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    addLineButton_ = designed<QPushButton>(this, "BitBtn2");
    deleteLineButton_ = designed<QPushButton>(this, "BitBtn3");
    payButton_ = designed<QPushButton>(this, "BitBtn4");
    changeLineButton_ = designed<QPushButton>(this, "BitBtn5");
    receiptButton_ = designed<QPushButton>(this, "BitBtn6");
    advanceReceiptButton_ = designed<QPushButton>(this, "BitBtn7");
    fullTicketButton_ = designed<QPushButton>(this, "BitBtn8");
    tableButton_ = designed<QPushButton>(this, "BitBtn9");
    partTicketButton_ = designed<QPushButton>(this, "BitBtn10");
    printedMarkButton_ = designed<QPushButton>(this, "BitBtn11");
    cashDeskButton_ = designed<QPushButton>(this, "BitBtn12");
    cashOutButton_ = designed<QPushButton>(this, "BitBtn13");
    cashInButton_ = designed<QPushButton>(this, "BitBtn14");
    closingButton_ = designed<QPushButton>(this, "BitBtn16");
    splitPaymentButton_ = designed<QPushButton>(this, "BitBtn17");
    setObjectName(QStringLiteral("Kajaeladas2"));
    // With no close button in the frame, the screen is left by the exit button or Esc. Both end in
    // onExitClicked, which puts the stock list back.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    productsGrid_->setDataset(&data_->stock());
    // The heading of the name column is the same caption the type-ahead search is given further
    // down, so the two must stay equal.
    productsGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("AR")},
                                              {kSearchCaption, QStringLiteral("EGYSÉGÁR")});
    itemsGrid_->setDataset(&data_->items());
    itemsGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("NYOMTATVA"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"),
         QStringLiteral("MENNYISEG"), QStringLiteral("KAJAAR")},
        {kSearchCaption, QStringLiteral("NY"), QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"),
         QStringLiteral("MENNY"), QStringLiteral("ÖSSZÁR")});
    // Both grids only show and select: a line is changed through the item dialog, never by typing
    // into a cell.
    for (ui::TAutosizeDBGrid* grid : {productsGrid_, itemsGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    itemsGrid_->setItemDelegate(new SaleItemDelegate(itemsGrid_));
    UseBlackGrid(itemsGrid_);
    // Typing in a name column seeks; the item grid seeks its lines first, then the list.
    productSearch_ = new ui::GridTypeAhead(productsGrid_, QStringLiteral("MEGNEV"), kSearchCaption, true);
    // The item grid's own search is extended with the lines dataset, because the grid also holds
    // option rows.
    itemSearch_ = new ui::GridTypeAhead(itemsGrid_, QStringLiteral("MEGNEV"), kSearchCaption, true);
    itemSearch_->alsoSearch(&data_->lines(), QStringLiteral("MEGNEV"));
    // Installed after the searches, so the screen's keys come first (the keypad "+" is no letter).
    for (ui::TAutosizeDBGrid* grid : {productsGrid_, itemsGrid_}) grid->installEventFilter(this);
    // The name takes what the figures leave, so "ÖSSZÁR" stays in sight at the desk's 1366×768.
    productsGrid_->setColumnWidth(1, 90);
    // The first width is a placeholder: the loop starts at column 1 and the name column is
    // stretched afterwards.
    const int itemWidths[] = {0, 34, 50, 84, 60, 96};
    for (int c = 1; c < 6; ++c) itemsGrid_->setColumnWidth(c, itemWidths[c]);
    for (ui::TAutosizeDBGrid* grid : {productsGrid_, itemsGrid_})
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // clicked is emitted for the operator's click but not for setChecked, so SelectView can check
    // a radio and call EnterView itself without the view being entered twice.
    for (int i = 0; i < 4; ++i) ui::on(ViewRadio(i), &QRadioButton::clicked, this, [this, i] { EnterView(i); });
    const std::pair<QPushButton*, void (TKajaeladas2::*)()> actions[] = {
        {exitButton_, &TKajaeladas2::onExitClicked},
        {addLineButton_, &TKajaeladas2::onAddLineClicked},
        {deleteLineButton_, &TKajaeladas2::onDeleteLineClicked},
        {payButton_, &TKajaeladas2::onPayClicked},
        {changeLineButton_, &TKajaeladas2::onChangeLineClicked},
        {receiptButton_, &TKajaeladas2::onReceiptClicked},
        {advanceReceiptButton_, &TKajaeladas2::onAdvanceReceiptClicked},
        {fullTicketButton_, &TKajaeladas2::onFullTicketClicked},
        {tableButton_, &TKajaeladas2::onTableClicked},
        {partTicketButton_, &TKajaeladas2::onPartTicketClicked},
        {printedMarkButton_, &TKajaeladas2::onPrintedMarkClicked},
        {cashDeskButton_, &TKajaeladas2::onCashDeskClicked},
        {cashOutButton_, &TKajaeladas2::onCashOutClicked},
        {cashInButton_, &TKajaeladas2::onCashInClicked},
        {closingButton_, &TKajaeladas2::onClosingClicked},
        {splitPaymentButton_, &TKajaeladas2::onSplitPaymentClicked}};
    for (const auto& [b, action] : actions) ui::on(b, &QPushButton::clicked, this, action);
    // A double click does the same as the button: it adds from the product list here and changes a
    // line in the item list below.
    ui::on(productsGrid_, &QAbstractItemView::doubleClicked, this, [this] { onAddLineClicked(); });
    ui::on(itemsGrid_, &QAbstractItemView::doubleClicked, this, [this] { onChangeLineClicked(); });
    // The numeric keypad's "+" and "-" are commands, not part of a code.
    // A code holds no sign: the keypad's "+" and "-" typed into it are taken out again.
    ui::on(barcodeEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText raises textChanged again. The second pass finds nothing to remove and stops,
        // which is why the text is compared first: "599+" becomes "599" and then stays.
        const QString clean = WithoutKeypadSigns(text);
        if (clean != text) barcodeEdit_->setText(clean);
    });
    for (QLineEdit* e : {barcodeEdit_, viewTagEdit_, paidEdit_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // The filter lets HandleKey see a key before the edit field does. The counter label needs one
    // for another reason: a QLabel has no clicked signal, so eventFilter watches for the mouse
    // release.
    barcodeEdit_->installEventFilter(this);
    counterLabel_->installEventFilter(this);
    summaryBox_->hide();
    // These four belong to the table view, and EnterView shows them there only.
    for (QPushButton* b : {fullTicketButton_, tableButton_, partTicketButton_, printedMarkButton_}) b->hide();
    summary_ = new DaySummaryPanel(dm_, session_, *clock_, summaryBox_);
    // The cast is unchecked, so the summary box must keep a box layout in the form. The panel goes
    // in first and takes the spare room.
    static_cast<QBoxLayout*>(summaryBox_->layout())->insertWidget(0, summary_, 1);
    // The reprints sit on the bottom row, shown with the summary only.
    for (QPushButton* b : {receiptButton_, advanceReceiptButton_}) b->hide();
    ui::on(summary_, &DaySummaryPanel::rowSelected, this, &TKajaeladas2::summaryRowSelected);
    // Has to come after the summary panel is made, as the colours are written into it.
    loadUnitColours(QCoreApplication::applicationDirPath());
}

void TKajaeladas2::loadUnitColours(const QString& folder) {
    summary_->setUnitColours(LoadUnitColours(QDir(folder).filePath(kUnitColoursFile)));
}

// Defined here, where PointOfSaleData is a complete type, because destroying data_ needs its
// destructor.
TKajaeladas2::~TKajaeladas2() = default;

QRadioButton* TKajaeladas2::ViewRadio(int view) const { return viewRadios_.at(view); }

int TKajaeladas2::operatorKey() const { return session_.operatorKey(); }
int TKajaeladas2::unitKey() const { return session_.unitKey(); }
int TKajaeladas2::orderKey() { return data_->currentOrder(); }
// The label's text is the only place the counter number is kept, so changing the text changes
// which counter is read. Text that is no number gives 0.
int TKajaeladas2::counterNumber() const { return counterLabel_->text().toInt(); }

// --- Services --------------------------------------------------------------------------------

void TKajaeladas2::SetTable(int table, const QString& title) {
    // Only stores the values. The table's lines appear with the next LoadItems, and the title is
    // used when a receipt is printed.
    table_ = table;
    receiptTitle_ = title;
}

void TKajaeladas2::SetTableCaption(const QString& text) { tableCaptionMemo_->setPlainText(text); }

void TKajaeladas2::SetPaidAmount(const QString& amount) { paidEdit_->setText(amount); }

// Unit, operator, counter and table go into each request, while the receipt or order key depends
// on the mode. The dates are passed on as the caller gave them.
void TKajaeladas2::LoadItems(int mode, const QDateTime& from, const QDateTime& to) {
    SaleItemRequest request;
    request.mode = mode;
    request.unit = unitKey();
    request.operatorKey = operatorKey();
    request.counter = counterNumber();
    request.table = table_;
    using namespace procmode::basketlines;
    // The summary's mode reads the receipt of its selected row. The counter and the two table
    // modes find their lines without an order, and the remaining modes need the current one.
    if (mode == kOrderToo)
        request.receipt = data_->summaryField("AZON");
    else if (mode != kCounter && mode != kTable && mode != kTableUnprinted)
        request.order = orderKey();
    request.from = from;
    request.to = to;
    data_->loadItems(request);
}

// Reads the products and options totals of the view, writes both labels and returns their sum as
// text: 1200 and 32.5 give "1232.5". The summary has no basket of its own, so the figures last
// read stay.
QString TKajaeladas2::ComputeViewTotals() {
    if (view_ != Summary) {
        BasketKeys keys;
        keys.mode = view_ == Counter ? procmode::basketprice::kCounterLines
                    : view_ == Table ? procmode::basketprice::kTableLines
                                     : procmode::basketprice::kOrderLines;
        keys.order = orderKey();
        // The same key field carries the counter number in the counter view and the table number
        // in the table view. In the pre-order view it keeps its default, as the order key selects
        // the lines.
        if (view_ == Counter) keys.table = counterNumber();
        if (view_ == Table) keys.table = table_;
        keys.unit = unitKey();
        keys.operatorKey = operatorKey();
        const BasketPrices prices = ReadBasketPrices(dm_.connection(), keys);
        lastProducts_ = prices.products;
        lastOptions_ = prices.options;
    }
    productsTotalLabel_->setText(plainAmount(lastProducts_));
    optionsTotalLabel_->setText(plainAmount(lastOptions_));
    return plainAmount(QVariant::fromValue(decimalOf(lastProducts_) + decimalOf(lastOptions_)));
}

void TKajaeladas2::showTotals() { grandTotalLabel_->setText(ComputeViewTotals()); }

void TKajaeladas2::ToggleCounter() {
    // Switches between counters 1 and 2, and a label showing anything but "1" goes to "1". The
    // label must change before the reload, because both the list and the totals take the counter
    // number from it.
    counterLabel_->setText(counterLabel_->text() != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
    LoadItems(viewListMode(view_));
    showTotals();
    resetSearchCaptions();
}

// --- Showing and views -------------------------------------------------------------------------

void TKajaeladas2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajaeladas2::rebuildProducts(bool forSale) {
    if (forSale) {
        // The operator's flag counts as set only for "T". An empty or different value offers the
        // products as for a non-street sale.
        const bool street = session_.operatorValue(QStringLiteral("UTCAINAL")).toString() == QLatin1String("T");
        const bool wasOpen = OfferSaleProducts(dm_, street);
        // Shown again while up (restored from the task bar): the list is the screen's own.
        if (!offering_) stockWasOpen_ = wasOpen;
        offering_ = true;
    } else {
        // Gives the stock dataset back in the state noted when the products were first offered.
        // Clearing offering_ makes the next opening note that state anew.
        RestoreStockProducts(dm_, stockWasOpen_);
        offering_ = false;
    }
}

// Runs on each show event, so also when the window is restored. The working lists are opened and
// the products offered before a view is entered, because the view reads from them.
void TKajaeladas2::FormShow() {
    unsetCursor();
    barcodeEdit_->clear();
    data_->openWorkingLists();
    unitNameEdit_->setText(session_.unitName());
    operatorNameEdit_->setText(session_.operatorName());
    rebuildProducts(true);
    // Takes the first enabled view. With counter and table disabled it stops at the pre-order, and
    // with all three disabled it ends on the summary without testing that one.
    int first = Counter;
    while (first < Summary && !ViewRadio(first)->isEnabled()) ++first;
    // Entering a view moves the focus to the product list, so the barcode field is given the focus
    // only afterwards.
    SelectView(first);
    resetSearchCaptions();
    // A scanned code goes straight in; Tab reaches the lists.
    barcodeEdit_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajaeladas2::resetSearchCaptions() {
    productSearch_->reset();
    itemSearch_->reset();
}

// Checks the radio and enters the view, also when that view is already current. onTableClicked and
// onPayClicked rely on this to start the view again.
void TKajaeladas2::SelectView(int view) {
    QRadioButton* radio = ViewRadio(view);
    if (!radio) return;
    radio->setChecked(true);
    EnterView(view);
}

void TKajaeladas2::ApplyViewColour(int view) {
    const QString colour = PointOfSaleViewColour(view).name();
    // The selector names the box itself, so the background is not inherited by the radio buttons
    // inside it.
    viewGroup_->setStyleSheet(QStringLiteral("QGroupBox#RadioGroup1 { background: %1; }").arg(colour));
    const QString font = QStringLiteral("color: %1; background: black;").arg(colour);
    for (QWidget* w : std::initializer_list<QWidget*>{viewTagEdit_, counterLabel_, paidEdit_, grandTotalLabel_})
        w->setStyleSheet(font);
    // The item grid's rows take their own colours; the view's shows on its frame.
    itemsGrid_->setStyleSheet(QStringLiteral("QTableView { border: 2px solid %1; }").arg(colour));
}

// Resets the screen to the line layout, then sets up what the view needs and loads it. A chooser
// shown on the way may leave a function key behind. The last two lines then enter another view
// from inside this call, so nothing that depends on the view should be added after them.
void TKajaeladas2::EnterView(int view) {
    linesBox_->show();
    summaryBox_->hide();
    // Cleared before a chooser is shown, so a key left from an earlier visit cannot switch the
    // view.
    pendingHotKey_.clear();
    view_ = view;
    const bool tableView = view == Table;
    // Set on each entry rather than only when switched on, so the buttons of the view just left
    // disappear.
    for (QPushButton* b : {fullTicketButton_, tableButton_, partTicketButton_, printedMarkButton_})
        b->setVisible(tableView);
    for (QPushButton* b : {receiptButton_, advanceReceiptButton_}) b->setVisible(view == Summary);
    ApplyViewColour(view);
    // The summary fills its own panel and loads no item list, hence the early return. The stored
    // title is dropped so that a reprint does not take over the title of an earlier table or
    // order.
    if (view == Summary) {
        receiptKind_ = 1;
        receiptTitle_.clear();
        linesBox_->hide();
        summaryBox_->show();
        summary_->Enter();
        // Called directly, so the reprint buttons fit the panel even if entering it selects no new
        // row.
        summaryRowSelected();
        return;
    }
    linesBox_->setTitle(QString::fromUtf8(kViewCaptions[view]));
    viewTagEdit_->setText(QString::fromLatin1(kViewTags[view]));
    counterLabel_->setVisible(view == Counter);
    tableCaptionMemo_->clear();
    // Kind 2 marks a pre-order and 1 any other sale. The receipt handlers choose their amounts by
    // it.
    receiptKind_ = view == PreOrder ? 2 : 1;
    if (view == Counter) {
        LoadItems(procmode::basketlines::kCounter);
        showTotals();
    } else if (view == Table) {
        tableCaptionMemo_->setStyleSheet(QStringLiteral("font-size: 28pt; color: aqua; background: black;"));
        // No table has been chosen yet, so the view starts at table 1.
        if (table_ <= 0) table_ = 1;
        // The picker comes before the list is loaded, so that a table set while it is up is the
        // one whose lines are read.
        if (tables_) {
            tables_->SetTable(table_);
            tables_->showTablePicker();
        }
        LoadItems(procmode::basketlines::kTable);
        showTotals();
    } else {
        tableCaptionMemo_->setStyleSheet(QStringLiteral("font-size: 8pt; color: yellow; background: black;"));
        LoadItems(procmode::basketlines::kOrder);
        if (orders_) {
            orders_->SetOpenMode(1);
            orders_->showOrderList();
        }
        // Loaded again because the order may have changed in the order list, and LoadItems asks
        // for the current order key each time.
        LoadItems(procmode::basketlines::kOrder);
        db::Dataset& order = data_->order();
        // Name, address and telephone of the current order, one to a line.
        tableCaptionMemo_->setPlainText(CurrentField(order, "NEV").toString() + QLatin1Char('\n') +
                                        CurrentField(order, "CIM").toString() + QLatin1Char('\n') +
                                        CurrentField(order, "TEL").toString());
        // Brings the memo back to its first line, so the name is in sight.
        tableCaptionMemo_->verticalScrollBar()->setValue(0);
        showTotals();
    }
    if (productsGrid_->isVisible()) productsGrid_->setFocus();
    // The view's own key, F2 here and F3 for the pre-order, is not in the list, so a view cannot
    // enter itself again and again.
    if (view == Table) actOnPendingKey(QStringLiteral("F1F3F4"));
    if (view == PreOrder) actOnPendingKey(QStringLiteral("F1F2F4"));
}

// The view a chooser passed on to with its function key.
void TKajaeladas2::actOnPendingKey(const QString& allowed) {
    // Works on a copy, because SelectView leads to EnterView, which clears the member. The length
    // test is needed as well: an empty key counts as contained in any text. "F3" gives view 2, the
    // pre-order.
    const QString key = pendingHotKey_;
    if (key.size() != 2 || !allowed.contains(key)) return;
    SelectView(key.mid(1).toInt() - 1);
}

// QDialog calls this for Esc. Sending it to the exit handler makes sure the stock list is restored
// on that way out too.
void TKajaeladas2::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

void TKajaeladas2::onExitClicked() {
    // Must happen before the dialog closes, or the sale's product list would stay in the stock
    // dataset.
    rebuildProducts(false);
    // Calls done and not reject, which is overridden here and would come straight back to this
    // handler.
    done(QDialog::Rejected);
}

// --- Lines -------------------------------------------------------------------------------------

void TKajaeladas2::reopenItems(int keepLine) {
    // Reread first, then total, then reset the searches, whose typed text belonged to the old
    // rows. The line key is handed on for the reread to keep to.
    data_->rereadItems(keepLine);
    showTotals();
    resetSearchCaptions();
}

void TKajaeladas2::onAddLineClicked() {
    ui::ButtonDisabler disabled(addLineButton_);
    if (view_ == Summary) return;
    // A pre-order line needs an order to belong to. Without a current one the list is only reread.
    if (view_ == PreOrder && orderKey() == 0) return reopenItems();
    // With no product on offer there is nothing to record a line of.
    if (itemDialog_ && opened(data_->stock()).currentIndex() >= 0) {
        // The second argument is 1 for a new line and 2 for a change. The table and counter
        // numbers are passed only in their own view and are 0 elsewhere.
        itemDialog_->SetItemMode(view_, 1, view_ == Table ? table_ : 0, view_ == PreOrder, false, unitKey(),
                                 view_ == Counter ? counterNumber() : 0);
        itemDialog_->showItemQuantity();
    }
    reopenItems();
}

void TKajaeladas2::onChangeLineClicked() {
    if (view_ == Summary) return;
    db::Dataset& items = opened(data_->items());
    // An option row carries the key of the line it belongs to, so choosing an option opens its
    // line. With no current row the key is 0 and no dialog is shown.
    const int line = CurrentField(items, "KMTORZSAZON").toInt();
    db::Dataset& lines = opened(data_->lines());
    // The lines dataset has to stand on the line before the dialog opens, so a line that cannot be
    // located is not changed.
    if (line && lines.locate(QStringLiteral("AZON"), line) && itemDialog_) {
        itemDialog_->SetItemMode(view_, 2, view_ == Table ? table_ : 0, view_ == PreOrder, false, unitKey(),
                                 view_ == Counter ? counterNumber() : 0);
        itemDialog_->showItemQuantity();
    }
    // Reread even if no dialog was shown, with the cursor asked back to the same line.
    reopenItems(line);
}

void TKajaeladas2::onDeleteLineClicked() {
    ui::ButtonDisabler disabled(deleteLineButton_);
    db::Dataset& items = opened(data_->items());
    if (items.currentIndex() < 0) return;
    const int line = CurrentField(items, "KMTORZSAZON").toInt();
    // "F" marks the line itself. Any other value, an empty one included, is treated as an option,
    // and this decides which of the two deletions runs.
    const bool option = CurrentField(items, "OPCIO").toString() != QLatin1String("F");
    // A line goes with its options: the operator is asked first, as for an option.
    if (!line || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // Noted before the deletion, since the row is gone afterwards.
    const int row = items.recNo();
    {
        db::ActionGuard guard(dm_.connection());
        if (option)
            DeleteOption(dm_, CurrentField(items, "KMOTORZSAZON").toInt());
        else
            DeleteLine(dm_, line, unitKey(), operatorKey());
        // Reached only if the deletion did not throw. The lists are reread after the guard's block
        // has ended.
        guard.commit();
    }
    data_->rereadLineLists();
    // After an option is deleted its line still exists and stays selected. After a whole line the
    // cursor returns to the old row number, capped by the new count: row 7 with 5 rows left
    // becomes row 5. An empty list gets no cursor.
    if (option) {
        reopenItems(line);
    } else {
        reopenItems();
        if (items.recordCount() > 0) items.setRecNo(qMin(row, items.recordCount()));
    }
}

void TKajaeladas2::LookupBarcode() {
    ui::BusyCursor busy;
    // The normalised code is written back, so the field shows what is really searched for.
    const QString code = NormaliseScannedCode(barcodeEdit_->text());
    barcodeEdit_->setText(code);
    db::Dataset& stock = opened(data_->stock());
    // The search may move the list's cursor. The row is remembered so that a code that is not
    // found leaves the previous selection in place.
    const int before = stock.currentIndex();
    if (!LocateSaleProductByBarcode(dm_, code)) {
        ui::Messages::warning(kNoSuchFoodCode);
        if (before >= 0 && before < stock.recordCount()) stock.setCurrentIndex(before);
    }
    // Emptied before the item dialog opens, so the field is ready for the next scan.
    barcodeEdit_->clear();
    onAddLineClicked();
}

// --- Payment and till ------------------------------------------------------------------------

void TKajaeladas2::onPayClicked() {
    ui::ButtonDisabler disabled(payButton_);
    receiptKind_ = 1;
    db::Dataset& lines = opened(data_->lines());
    // Closed and reopened so that the test for an empty basket uses what is recorded now and not
    // rows read earlier.
    lines.close();
    lines.open();
    if (lines.isEmpty()) {
        db::Dataset& items = opened(data_->items());
        items.close();
        items.open();
        items.fetchAll();
        showTotals();
        ui::Messages::info(kNothingToPay);
        return;
    }
    // Has to run before the payment, because the label's text is passed on as the amount.
    showTotals();
    if (view_ != Summary && payment_) {
        const QString total = grandTotalLabel_->text();
        // Kind 0 is a counter sale with the counter number, 1 a table with the table number, and 2
        // a pre-order, which needs neither.
        if (view_ == Counter)
            payment_->SetPaymentKind(0, 0, counterNumber(), total);
        else if (view_ == Table)
            payment_->SetPaymentKind(1, table_, 0, total);
        else
            payment_->SetPaymentKind(2, 0, 0, total);
        payment_->showPayment();
    }
    // Read again whether or not anything was paid. The summary in particular loads no items when
    // it is entered.
    LoadItems(viewListMode(view_));
    // Enters the view from the start, so a table or pre-order brings up its chooser again, if
    // there is one.
    SelectView(view_);
}

void TKajaeladas2::onCashDeskClicked() {
    ui::ButtonDisabler disabled(cashDeskButton_);
    if (cashDesk_) cashDesk_->showTill();
}
void TKajaeladas2::onCashOutClicked() {
    ui::ButtonDisabler disabled(cashOutButton_);
    // The sign gives the direction: "-" takes cash out of the main till, and "+" in the next
    // handler puts it in.
    if (cashDesk_) cashDesk_->openMainTillCash(QStringLiteral("-"));
}
void TKajaeladas2::onCashInClicked() {
    ui::ButtonDisabler disabled(cashInButton_);
    if (cashDesk_) cashDesk_->openMainTillCash(QStringLiteral("+"));
}
void TKajaeladas2::onClosingClicked() {
    ui::ButtonDisabler disabled(closingButton_);
    if (cashDesk_) cashDesk_->showClosingSummary();
}
void TKajaeladas2::onSplitPaymentClicked() {
    ui::ButtonDisabler disabled(splitPaymentButton_);
    splitLines_->showSplitLines(summary_->splitLinesReceipt());
}

void TKajaeladas2::summaryRowSelected() {
    // Both buttons follow the selected row, as the panel decides for each row which reprints it
    // permits.
    receiptButton_->setEnabled(summary_->receiptReprintAllowed());
    advanceReceiptButton_->setEnabled(summary_->depositReprintAllowed());
}

// --- Receipts ------------------------------------------------------------------------------------

void TKajaeladas2::setReceiptOutputs(ReceiptOutput print, ReceiptOutput preview, const Clock* clock) {
    // An empty output is allowed: the receipt handlers test it before calling, and then nothing is
    // printed or shown.
    print_ = std::move(print);
    preview_ = std::move(preview);
    // Null keeps the clock in use. A new clock is held by pointer and so must outlive this screen,
    // and the summary gets the same one so that both agree on the time.
    if (!clock) return;
    clock_ = clock;
    summary_->setClock(*clock);
}

QString TKajaeladas2::summaryName() { return data_->summaryField("NEV").toString(); }

QString TKajaeladas2::receiptPrinter() {
    // Read from the workstation settings for each receipt, so a changed printer applies from the
    // next one.
    return WorkstationSetting(dm_, session_.workstation(), QStringLiteral("PRINTERBLOKK")).toString();
}

void TKajaeladas2::SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) {
    orderPayable_ = payable;
    orderTotal_ = total;
    receiptKind_ = kind;
    const QDate deadline = CurrentField(data_->order(), "HATDATUM").toDate();
    const QDate today = clock_->now().date();
    // The weekday is only clear within six days on either side of today. A deadline 6 days away
    // shows it, but at 7 days it would be today's weekday again and is left out. An order without
    // a deadline shows none.
    weekdayShown_ = deadline.isValid() && qAbs(today.daysTo(deadline)) <= 6;
}

void TKajaeladas2::onReceiptClicked() {
    const QDateTime now = clock_->now();
    // A summary row of this name is a cash movement and not a sale. It gets the cash receipt, in
    // the preview only, and the handler ends there.
    if (summaryName() == QLatin1String("KASSZA")) {
        // A till entry of the summary: the cash in/out receipt, in the preview.
        const int entry = data_->summaryField("AZON").toInt();
        const QVariantMap e = data_->tillEntry(entry);
        CashReceiptText text;
        text.operatorName = e.value(QStringLiteral("ALKNEV")).toString();
        // Only the cash key is told apart; any other payment key is printed as a transfer.
        text.payment = e.value(QStringLiteral("FIZMODAZON")).toInt() == paymentKey(PaymentMode::Cash)
                           ? QStringLiteral("Készpénz")
                           : QStringLiteral("Átutalás");
        text.date = e.value(QStringLiteral("DATUM")).toDate();
        text.unitName = e.value(QStringLiteral("EGYSEGMEGNEV")).toString();
        if (preview_)
            preview_(prepareCashReceipt(dm_.connection(), entry, QVariant(session_.sellerKey()), text),
                     receiptPrinter());
        return;
    }
    // Without a current order there is no receipt to print, and the handler ends silently.
    const int receipt = orderKey();
    if (!receipt) return;
    const QVariantMap head = data_->receiptHead(receipt);
    SaleReceiptData data;
    data.receipt = receipt;
    data.operatorName = session_.operatorName();
    data.sellerId = session_.sellerKey();
    // These values come from SetOrderReceiptAmounts and the stored post marks. A receipt of kind 1
    // leaves them at their defaults.
    if (receiptKind_ != 1) {
        data.payable = orderPayable_;
        data.total = orderTotal_;
        data.postMarks = postMarks_.shown;
        data.postCount = postMarks_.count;
        data.postName = postMarks_.name;
        data.post = postMarks_.post;
    }
    // Where the sale was made sets the layout: 0 and 1 only take the stored name as title, while
    // 2, an order, adds the customer block and the deadline. Any other value leaves the title
    // empty.
    const int origin = head.value(QStringLiteral("ELADASHONNAN")).toInt();
    if (origin == 0 || origin == 1) {
        data.title = head.value(QStringLiteral("NEV")).toString();
    } else if (origin == 2) {
        data.customerBlock = true;
        data.deadline = true;
        if (receiptTitle_ == QStringLiteral("ELÖRENDELÉS")) {
            data.payLabel = QStringLiteral("Átvételkor fizetendö :");
            data.payModeName = false;
        } else {
            // An order receipt without the pre-order title carries the employee's name or, if
            // there is none, is marked as a copy. The choice is stored in the member and stays
            // until another title is set.
            const QString employee = head.value(QStringLiteral("DOLGOZONEV")).toString();
            receiptTitle_ = employee.isEmpty() ? QStringLiteral("SZÁMLA MÁSOLAT") : employee;
        }
        data.title = receiptTitle_;
        if (receiptKind_ == 1 || weekdayShown_)
            data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    }
    // The VAT lines carry the receipt's own discount: its member's rate, none, or all.
    BasketKeys keys;
    keys.mode = procmode::basketvat::kOrder;
    keys.order = receipt;
    keys.unit = unitKey();
    keys.table = 0;
    keys.counter = 0;
    // The operator is taken from the receipt's own head, not from the session, because the lines
    // were recorded under that one.
    keys.operatorKey = head.value(QStringLiteral("ALKFELVETTE"));
    const std::array<BasketVatRate, 4> rates = ReadBasketVat(dm_.connection(), keys);
    const int rate = head.value(QStringLiteral("KAMATAZON")).toInt();
    SaleContext context;
    // Rate 1 means no discount, so the member is left out. For other rates the member's own
    // discount is worked out by the engine.
    context.memberId = rate == 1 ? 0 : head.value(QStringLiteral("TAGOKAZON")).toInt();
    DiscountEngine engine(dm_.connection(), clock_);
    for (int i = 0; i < 4; ++i) {
        const QVariant amount = rates[i].amount;
        // A VAT rate without an amount leaves its line empty, and rate 21, where the discount
        // takes everything, leaves all four empty.
        if (amount.isNull() || rate == 21) continue;
        // The whole VAT amount is passed as the price of one item, so the engine returns that
        // amount after the member's discount. Other kinds of rule are kept out by the rule group.
        const db::Decimal price = engine.ComputeDiscountRate(
            SaleKind::Product, 1, db::Decimal::fromInt(amount.toLongLong()), RuleGroups::memberOnly(), false, context);
        data.vat[i] = rates[i].name + QStringLiteral("% : ") + QString::number(RoundHalfAwayFromZero(price));
    }
    if (print_) print_(SaleReceipt::prepare(dm_.connection(), data, now), receiptPrinter());
}

void TKajaeladas2::onAdvanceReceiptClicked() {
    // A till entry has no deposit to reprint.
    if (summaryName() == QLatin1String("KASSZA")) return;
    const int key = orderKey();
    if (!key) return;
    const QVariantMap head = data_->depositHead(key);
    DepositReceiptData data;
    data.order = key;
    data.operatorName = session_.operatorName();
    data.sellerId = session_.sellerKey();
    if (head.value(QStringLiteral("ELADASHONNAN")).toInt() == 2)
        data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    // Deposits are stored negative.
    db::Dataset* summary = data_->summary();
    // A pre-order takes the deposit from the order's head, and so does a call without a summary
    // dataset. Otherwise it is the figure of the selected summary row.
    const QVariant deposit =
        receiptKind_ == 2 || !summary ? head.value(QStringLiteral("ELOLEG")) : CurrentField(*summary, "ELOLEG");
    // The sign is turned for printing: -5000 is printed as "5000". A missing deposit is printed as
    // "0".
    data.amount = plainAmount(QVariant::fromValue(-decimalOf(deposit)));
    const QDateTime now = clock_->now();
    if (print_) print_(SaleReceipt::prepareDeposit(dm_.connection(), data, now), receiptPrinter());
}

// --- Table tickets ----------------------------------------------------------------------------

void TKajaeladas2::tableTicket(TicketKind kind) {
    // The item list is switched to what this ticket contains before it is prepared. The total
    // label is not recalculated here, so the ticket carries the total last shown for the table.
    LoadItems(TicketItemMode(kind));
    TableTicketText text;
    text.total = grandTotalLabel_->text();
    text.operatorName = session_.operatorName();
    text.sellerId = session_.sellerKey();
    text.unit = unitKey();
    // The table module's own number text is preferred, with the plain table number as the
    // fallback.
    const QString number = tables_ ? tables_->tableNumberText() : QString::number(table_);
    const QDateTime now = clock_->now();
    try {
        // Only a ticket that was prepared and sent marks its lines.
        PrintTableTicket(dm_, kind, number, table_, operatorKey(), [&](const QString& title) {
            text.title = title;
            const report::PreparedReport ticket = PrepareTableTicket(dm_, text, now);
            if (print_) print_(ticket, receiptPrinter());
            return true;
        });
    } catch (...) {
        // The table's whole list comes back whatever became of the ticket.
        LoadItems(viewListMode(view_));
        // Passed on once the list is back, so the caller still learns of the failure. The totals
        // are not refreshed on this path.
        throw;
    }
    LoadItems(viewListMode(view_));
    showTotals();
}

void TKajaeladas2::onFullTicketClicked() {
    ui::ButtonDisabler disabled(fullTicketButton_);
    if (view_ == Table) tableTicket(TicketKind::Full);
}

void TKajaeladas2::onPartTicketClicked() {
    ui::ButtonDisabler disabled(partTicketButton_);
    if (view_ == Table) tableTicket(TicketKind::Partial);
}

void TKajaeladas2::onTableClicked() {
    ui::ButtonDisabler disabled(tableButton_);
    // Entering the table view again is what brings up the table picker.
    SelectView(Table);
}

void TKajaeladas2::onPrintedMarkClicked() {
    ui::ButtonDisabler disabled(printedMarkButton_);
    if (view_ != Table) return;
    db::Dataset& items = opened(data_->items());
    // An empty list gives 0, and the handler then stops before marking anything.
    const int line = items.currentIndex() < 0 ? 0 : CurrentField(items, "KMTORZSAZON").toInt();
    if (!line) return;
    ToggleLinePrinted(dm_, line, table_, operatorKey());
    LoadItems(viewListMode(view_));
    // The reload loses the position, so the cursor is put back on the line just marked.
    items.locate(QStringLiteral("KMTORZSAZON"), line);
}

// --- Keys ----------------------------------------------------------------------------------------

SaleKeyState TKajaeladas2::keyState(QObject* focused) const {
    SaleKeyState s;
    // A list counts as usable only if it could take the focus: enabled, visible and with a focus
    // policy.
    auto usable = [](const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; };
    s.barcodeFocused = focused == barcodeEdit_;
    s.barcodeEmpty = barcodeEdit_->text().isEmpty();
    s.productsFocused = focused == productsGrid_;
    s.productsUsable = usable(productsGrid_);
    s.addEnabled = addLineButton_->isEnabled();
    s.itemsFocused = focused == itemsGrid_;
    s.itemsUsable = usable(itemsGrid_);
    s.changeEnabled = changeLineButton_->isEnabled();
    s.deleteEnabled = deleteLineButton_->isEnabled();
    for (int v = 0; v < 4; ++v) s.viewEnabled[v] = ViewRadio(v)->isEnabled();
    return s;
}

bool TKajaeladas2::HandleKey(int key, Qt::KeyboardModifiers modifiers, QObject* focused) {
    // The event filter passes the widget it watches, while keyPressEvent passes null and means
    // whatever has the focus now.
    if (!focused) focused = QApplication::focusWidget();
    const SaleKeyDecision d = DecideSaleKey(key, modifiers, keyState(focused));
    switch (d.action) {
    case SaleKeyAction::None: return false;
    // True means the key is used up, even if the handler then found nothing to do, so no widget
    // sees it afterwards.
    case SaleKeyAction::LookupBarcode: LookupBarcode(); return true;
    case SaleKeyAction::AddItem: onAddLineClicked(); return true;
    case SaleKeyAction::ChangeItem: onChangeLineClicked(); return true;
    case SaleKeyAction::DeleteItem: onDeleteLineClicked(); return true;
    case SaleKeyAction::FocusItems:
        // Text typed into a search belongs to the list being left, so both searches are cleared
        // before the focus moves.
        resetSearchCaptions();
        itemsGrid_->setFocus();
        return true;
    case SaleKeyAction::FocusProducts:
        resetSearchCaptions();
        productsGrid_->setFocus();
        return true;
    case SaleKeyAction::ToggleCounter: ToggleCounter(); return true;
    case SaleKeyAction::Pay: onPayClicked(); return true;
    case SaleKeyAction::SelectView: SelectView(d.view); return true;
    }
    return false;
}

bool TKajaeladas2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == counterLabel_ && event->type() == QEvent::MouseButtonRelease) {
        ui::runGuarded([this] { ToggleCounter(); });
        // The release is used up here, so the label does not handle it as well.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Becomes true only when HandleKey has returned true. Otherwise the key goes on to the
        // watched widget as usual.
        bool taken = false;
        ui::runGuarded([&] { taken = HandleKey(k->key(), k->modifiers(), watched); });
        if (taken) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKajaeladas2::keyPressEvent(QKeyEvent* event) {
    // Catches keys pressed outside the filtered widgets and those a filtered widget ignored. What
    // is not used goes to QDialog, which turns Esc into reject.
    bool taken = false;
    ui::runGuarded([&] { taken = HandleKey(event->key(), event->modifiers(), nullptr); });
    if (!taken) QDialog::keyPressEvent(event);
}

}  // namespace kelvora
