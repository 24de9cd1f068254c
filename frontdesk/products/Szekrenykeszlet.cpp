/*
 * Shows the stock of two warehouses, or of a warehouse and a cabinet, side by side with quantity
 * filters, and starts moves, receipts, price matching, zeroing and printing from there.
 * SetStockView chooses the pair before the window is shown; FormShow then binds the lookups,
 * clears the filters and remembers the program's warehouse, which onExitClicked restores. A filter
 * works by giving a list's dataset new SQL, and the buttons act on the current rows of those
 * datasets. After a move, a receipt or a stock change the lists concerned are read again with
 * their position kept.
 */
#include "frontdesk/products/Szekrenykeszlet.h"

#include "ui_Szekrenykeszlet.h"

#include "core/ProgramRows.h"
#include "core/Session.h"
#include "core/StockZeroing.h"
#include "database/DataModule.h"
#include "frontdesk/products/StockMoves.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kelvora {
namespace {

// MoveKindFor compares the view with the same text, so the two must stay equal or a cabinet move
// would turn into a warehouse move.
const QString kCabinetView = QStringLiteral("Szekrény");

// A stock row drawn on black in the colour of its quantity; a selected cell on the highlight.
class StockRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        // An index of another model has no dataset to take a quantity from, so it is drawn the
        // standard way.
        if (!model) return QStyledItemDelegate::paint(painter, option, index);
        const db::Dataset* ds = model->dataset();
        const int quantity = ds->fieldIndex(QStringLiteral("MENNYISEG"));
        // A missing field or a row beyond the dataset's records gives an empty value for the
        // colour instead of a read out of range.
        const QVariant value =
            quantity >= 0 && index.row() < ds->recordCount() ? ds->value(index.row(), quantity) : QVariant();
        // The view uses the same painter for its other cells, so pen and font are put back
        // afterwards.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::black));
        painter->setPen(QuantityColour(value));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// An empty value stands for a closed list, no current row or a missing field; callers test it with
// isNull() or let toInt() and toString() turn it into 0 or an empty text.
QVariant currentValue(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

}  // namespace

TSzekrenykeszlet::TSzekrenykeszlet(db::DataModule& dm, const ui::WindowRegistry& windows, const Session& session,
                                   StockListOutput output, QWidget* parent)
    : QDialog(parent), dm_(dm), tables_(dm), windows_(windows), session_(session), output_(std::move(output)) {
    // The form object may end with the constructor: setupUi makes the widgets children of the
    // window, and from then on they are reached through the members found by name.
    Ui::Szekrenykeszlet form;
    form.setupUi(this);
    firstWarehouseBox_ = designed<QGroupBox>(this, "GroupBox1");
    secondWarehouseBox_ = designed<QGroupBox>(this, "GroupBox2");
    cabinetBox_ = designed<QGroupBox>(this, "GroupBox3");
    cabinetList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    firstWarehouseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    secondWarehouseList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    firstWarehouseGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    secondWarehouseGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    cabinetGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    movesGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid4");
    moveEmptyTooBox_ = designed<QCheckBox>(this, "CheckBox1");
    forwardButton_ = designed<QPushButton>(this, "BitBtn1");
    backButton_ = designed<QPushButton>(this, "BitBtn2");
    goodsReceiptButton_ = designed<QPushButton>(this, "BitBtn3");
    priceSyncButton_ = designed<QPushButton>(this, "BitBtn4");
    queryMovesButton_ = designed<QPushButton>(this, "BitBtn5");
    exitButton_ = designed<QPushButton>(this, "BitBtn6");
    printButton_ = designed<QPushButton>(this, "BitBtn7");
    changeStockButton_ = designed<QPushButton>(this, "BitBtn8");
    zeroButton_ = designed<QPushButton>(this, "BitBtn9");
    findInSecondButton_ = designed<QPushButton>(this, "BitBtn10");
    // The radios are numbered through in blocks of five, one block a list: list 1 with filter 2 is
    // 1 * 5 + 2 + 1, RadioButton8. Renaming one in the form breaks this sum.
    for (int list = FirstWarehouse; list <= Cabinet; ++list)
        for (int f = 0; f < 5; ++f)
            filterRadios_[list][f] =
                designed<QRadioButton>(this, qPrintable(QStringLiteral("RadioButton%1").arg(list * 5 + f + 1)));
    setObjectName(QStringLiteral("Szekrenykeszlet"));
    const QStringList stockFields{QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")};
    const QStringList stockTitles{QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNY."), QStringLiteral("E.ÁR")};
    setUpGrid(firstWarehouseGrid_, FirstWarehouse, stockFields, stockTitles);
    setUpGrid(secondWarehouseGrid_, SecondWarehouse, stockFields, stockTitles);
    setUpGrid(cabinetGrid_, Cabinet, {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG")},
              {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNY.")});
    firstWarehouseGrid_->setColumnWidth(0, 250);
    secondWarehouseGrid_->setColumnWidth(0, 250);
    cabinetGrid_->setColumnWidth(0, 300);
    movesGrid_->setDataset(&tables_.stockMoves());
    movesGrid_->datasetModel()->setColumns(
        {"MEGNEVEZES", "MENNYISEG", "RAKTARBOL", "MENNYSEGBOL", "ARBOL", "RAKTARBA", "MENNYISEGBE", "ARBA", "ZOVOZA",
         "DATUM"},
        {"MEGNEVEZÉS", "MENNY.", "RAKTÁRBÓL", "M.BÓL", "ÁRBÓL", "RAKTÁRBA", "M.BE", "ÁRBA", "KEZELŐ", "DÁTUM"});
    movesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    movesGrid_->setMaximumHeight(160);

    // The radios of each list, "Mind" first; selecting one applies its filter.
    for (int list = FirstWarehouse; list <= Cabinet; ++list) {
        // The group makes the five radios exclusive. Changing the filter toggles two of them, one
        // off and one on, and the handler acts only on the one switched on, so the list is read
        // once.
        auto* group = new QButtonGroup(this);
        for (int f = 0; f < 5; ++f) {
            QRadioButton* radio = filterRadio(List(list), QuantityFilter(f));
            group->addButton(radio, f);
            ui::on(radio, &QRadioButton::toggled, this, [this, list, f](bool on) {
                if (on) applyFilter(List(list), QuantityFilter(f));
            });
        }
    }
    // The window watches both lookups for the focus, so that eventFilter can note the product
    // before another warehouse is chosen.
    firstWarehouseList_->installEventFilter(this);
    secondWarehouseList_->installEventFilter(this);
    // After the lookup has moved its warehouse (its own handler runs first).
    ui::on(firstWarehouseList_, qOverload<int>(&QComboBox::activated), this,
           [this] { warehouseChosen(FirstWarehouse); });
    ui::on(secondWarehouseList_, qOverload<int>(&QComboBox::activated), this,
           [this] { warehouseChosen(SecondWarehouse); });

    const std::pair<QPushButton*, void (TSzekrenykeszlet::*)()> handlers[] = {
        {forwardButton_, &TSzekrenykeszlet::onForwardClicked},
        {backButton_, &TSzekrenykeszlet::onBackClicked},
        {goodsReceiptButton_, &TSzekrenykeszlet::onGoodsReceiptClicked},
        {priceSyncButton_, &TSzekrenykeszlet::onPriceSyncClicked},
        {queryMovesButton_, &TSzekrenykeszlet::onQueryMovesClicked},
        {exitButton_, &TSzekrenykeszlet::onExitClicked},
        {printButton_, &TSzekrenykeszlet::onPrintClicked},
        {changeStockButton_, &TSzekrenykeszlet::onChangeStockClicked},
        {zeroButton_, &TSzekrenykeszlet::onZeroClicked},
        {findInSecondButton_, &TSzekrenykeszlet::onFindInSecondClicked}};
    for (const auto& [button, handler] : handlers) {
        // Push buttons in a QDialog are auto-default, so Enter in a list or lookup could otherwise
        // press one of them.
        button->setAutoDefault(false);
        ui::on(button, &QPushButton::clicked, this, handler);
    }
    resize(1300, 720);
}

TSzekrenykeszlet::~TSzekrenykeszlet() = default;

void TSzekrenykeszlet::setUpGrid(ui::TAutosizeDBGrid* grid, List list, const QStringList& fields,
                                 const QStringList& titles) {
    grid->setDataset(&listDataset(list));
    grid->datasetModel()->setColumns(fields, titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new StockRowDelegate(grid));
    // Kept by list so that FormShow can reset the searches at each showing.
    typeAhead_[list] = new ui::GridTypeAhead(grid, QStringLiteral("MEGNEV"), QStringLiteral("MEGNEVEZÉS"), true);
}

QRadioButton* TSzekrenykeszlet::filterRadio(List list, QuantityFilter filter) const {
    return filterRadios_[list][int(filter)];
}

db::Dataset& TSzekrenykeszlet::listDataset(List list) {
    switch (list) {
    case FirstWarehouse: return tables_.stock();
    case SecondWarehouse: return tables_.otherStock();
    case Cabinet: break;
    }
    return tables_.cabinetStock();
}

QString TSzekrenykeszlet::listSql(List list, QuantityFilter filter) const {
    // nameIndex_ shapes the SQL of the warehouse lists, so it must be known before their first
    // filter is applied; SetStockView and FormShow both see to that.
    return list == Cabinet ? CabinetStockSql(filter) : WarehouseStockSql(filter, nameIndex_);
}

// Reads the filter back from the radios, which are its only record, and falls back to All when
// none is checked.
QuantityFilter TSzekrenykeszlet::filterOf(List list) const {
    for (int f = 0; f < 5; ++f)
        if (filterRadio(list, QuantityFilter(f))->isChecked()) return QuantityFilter(f);
    return QuantityFilter::All;
}

bool TSzekrenykeszlet::cabinetView() const { return view_ == kCabinetView; }

void TSzekrenykeszlet::SetStockView(const QString& kind) {
    view_ = kind;
    const bool cabinet = cabinetView();
    firstWarehouseBox_->setTitle(cabinet ? QStringLiteral("Raktár") : QStringLiteral("Raktár1"));
    setWindowTitle(cabinet ? QStringLiteral("Szekrény készlet") : QStringLiteral("Raktár készlet"));
    secondWarehouseBox_->setVisible(!cabinet);
    cabinetBox_->setVisible(cabinet);
    // The cabinet view needs nothing of the second warehouse, so its list is not read here;
    // FormShow still opens it if it is closed or holds other SQL.
    if (cabinet) return;
    ui::runGuarded([this] {
        if (!nameIndexKnown_) {
            nameIndex_ = HasProductNameIndex(dm_.connection());
            nameIndexKnown_ = true;
        }
        if (!tables_.otherWarehouses().isOpen()) tables_.otherWarehouses().open();
        // The second list starts unfiltered; it is read as the operator scrolls.
        const QSignalBlocker block(filterRadio(SecondWarehouse, QuantityFilter::All));
        filterRadio(SecondWarehouse, QuantityFilter::All)->setChecked(true);
        applyFilter(SecondWarehouse, QuantityFilter::All);
    });
}

void TSzekrenykeszlet::showStockBrowser() { exec(); }

void TSzekrenykeszlet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzekrenykeszlet::FormShow() {
    // Asked again because SetStockView returns before this point in the cabinet view; the flag
    // keeps it to one query per window.
    if (!nameIndexKnown_) {
        nameIndex_ = HasProductNameIndex(dm_.connection());
        nameIndexKnown_ = true;
    }
    for (db::Dataset* list : {&tables_.cabinets(), &tables_.warehouses(), &tables_.otherWarehouses()})
        if (!list->isOpen()) list->open();
    cabinetList_->bindList(&tables_.cabinets(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    firstWarehouseList_->bindList(&tables_.warehouses(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    secondWarehouseList_->bindList(&tables_.otherWarehouses(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // Noted at every showing, before the operator can choose another warehouse in the lookups.
    keptWarehouse_ = ProgramWarehouse(windows_);
    // Every list unfiltered: read again only when it is closed or on another selection.
    for (int list = FirstWarehouse; list <= Cabinet; ++list) {
        QRadioButton* all = filterRadio(List(list), QuantityFilter::All);
        {
            const QSignalBlocker block(all);
            all->setChecked(true);
        }
        db::Dataset& d = listDataset(List(list));
        // Comparing the SQL spares a second read when SetStockView has just loaded the second
        // list, or when the window is shown again unfiltered.
        if (!d.isOpen() || d.sql() != listSql(List(list), QuantityFilter::All))
            applyFilter(List(list), QuantityFilter::All);
    }
    for (ui::GridTypeAhead* search : typeAhead_) search->reset();
    firstWarehouseGrid_->setFocus();
}

void TSzekrenykeszlet::applyFilter(List list, QuantityFilter filter) {
    db::Dataset& d = listDataset(list);
    // The current row's key is taken before the SQL changes and looked up again after opening, so
    // the operator stays on the same row. When the new filter leaves that row out, nothing is
    // found and the list stays where the lookup left it.
    const QVariant key = currentValue(d, QStringLiteral("AZON"));
    d.setSql(listSql(list, filter));
    d.open();
    if (!key.isNull()) d.locate(QStringLiteral("AZON"), key);
}

bool TSzekrenykeszlet::eventFilter(QObject* watched, QEvent* event) {
    // The product is noted when the lookup gains the focus, not when a warehouse is chosen,
    // because by then the list already belongs to the new one. The event is only observed and goes
    // on to the base class.
    if (event->type() == QEvent::FocusIn) {
        if (watched == firstWarehouseList_)
            enteredProduct_[FirstWarehouse] = currentValue(listDataset(FirstWarehouse), QStringLiteral("KAJAAZON"));
        else if (watched == secondWarehouseList_)
            enteredProduct_[SecondWarehouse] = currentValue(listDataset(SecondWarehouse), QStringLiteral("KAJAAZON"));
    }
    return QDialog::eventFilter(watched, event);
}

// The new warehouse's list stands on the product the old one stood on, when it has it.
void TSzekrenykeszlet::warehouseChosen(List list) {
    // This is the product from the moment of focus, so a second choice made without leaving the
    // lookup still looks for the same one, even if the first warehouse did not have it.
    const QVariant product = enteredProduct_[list];
    db::Dataset& d = listDataset(list);
    if (!product.isNull() && d.isOpen()) d.locate(QStringLiteral("KAJAAZON"), product);
}

int TSzekrenykeszlet::unitKey() { return ProgramUnit(windows_).toInt(); }

QString TSzekrenykeszlet::nameOf(db::Dataset& warehouses) {
    return currentValue(warehouses, QStringLiteral("MEGNEV")).toString();
}

void TSzekrenykeszlet::move(const QString& sign, QPushButton* button) {
    ui::ButtonDisabler disabled(button);
    // Stops the move before the dialog opens. StockMoves::move makes the same check for itself; in
    // the cabinet view the second warehouse plays no part, so the test is skipped.
    if (!cabinetView() && currentValue(tables_.warehouses(), QStringLiteral("AZON")) ==
                              currentValue(tables_.otherWarehouses(), QStringLiteral("AZON"))) {
        ui::Messages::warning(
            QStringLiteral("Nem lehet ugyanaból a raktárból ugyanabba a raktárba terméket mozgatni!"));
        return;
    }
    // moveStock reports nothing back, so both lists are read again even after a cancelled dialog.
    // Which second list is read follows the view: the cabinet's or the other warehouse's.
    moves_->moveStock(view_, sign, moveEmptyTooBox_->isChecked());
    listDataset(FirstWarehouse).reopenKeepPosition();
    listDataset(cabinetView() ? Cabinet : SecondWarehouse).reopenKeepPosition();
}

void TSzekrenykeszlet::onForwardClicked() { move(QStringLiteral("+"), forwardButton_); }
void TSzekrenykeszlet::onBackClicked() { move(QStringLiteral("-"), backButton_); }

void TSzekrenykeszlet::onGoodsReceiptClicked() {
    // Without the right to this button nothing happens at all, in particular no pending entry is
    // cleared.
    if (!ui::buttonAllowed(goodsReceiptButton_)) return;
    // Before the zeroing: an unconnected receipt window fails with nothing written.
    GoodsReceiptWindow& receipt = *goodsReceipt_;
    ui::ButtonDisabler disabled(goodsReceiptButton_);
    {
        ui::BusyCursor busy;
        // Clearing is committed before the receipt window opens, and the first list is read again
        // so that it does not show the old state behind it. Leaving the receipt window without an
        // entry does not bring the cleared items back.
        StockMoves(dm_.connection())
            .clearPendingReceipt(currentValue(tables_.warehouses(), QStringLiteral("AZON")), ProgramOperator(windows_));
        listDataset(FirstWarehouse).reopenKeepPosition();
    }
    receipt.showGoodsReceipt();
    // The lookups are filled again afterwards, as cabinets or warehouses may have changed while
    // the window was open.
    for (ui::DBLookupComboBox* lookup : {cabinetList_, firstWarehouseList_, secondWarehouseList_}) lookup->reload();
}

void TSzekrenykeszlet::onPriceSyncClicked() {
    db::Dataset& second = tables_.otherWarehouses();
    // In the cabinet view the second warehouse is hidden but still used here, so its list is
    // opened if need be.
    if (!second.isOpen()) second.open();
    SyncWarehousePricesAsked(dm_, currentValue(tables_.warehouses(), QStringLiteral("AZON")).toInt(),
                             nameOf(tables_.warehouses()), currentValue(second, QStringLiteral("AZON")).toInt(),
                             nameOf(second), unitKey());
}

void TSzekrenykeszlet::onQueryMovesClicked() {
    db::Dataset& moves = tables_.stockMoves();
    // Closing first forces a fresh read, so moves made since the last query appear.
    moves.close();
    moves.open();
}

void TSzekrenykeszlet::onExitClicked() {
    // The program's current warehouse is the one it was when the window was shown.
    RestoreWarehouse(dm_, keptWarehouse_);
    // If another filter was on, this toggles the radio and its handler reads the list unfiltered;
    // if "Mind" was already checked, nothing is read.
    filterRadio(FirstWarehouse, QuantityFilter::All)->setChecked(true);
    QDialog::accept();
}

void TSzekrenykeszlet::reject() {
    // Escape leaves as "Kilépés" does; whatever fails, the window closes.
    if (!ui::runGuarded([this] { onExitClicked(); })) QDialog::reject();
}

void TSzekrenykeszlet::onPrintClicked() {
    StockListHeading heading;
    heading.warehouse = nameOf(tables_.warehouses());
    heading.filter = FilterCaption(filterOf(FirstWarehouse));
    heading.unit = session_.unitName();
    heading.operatorName = session_.operatorName();
    heading.seller = session_.sellerKey();
    const QString printer = session_.settings().text(QStringLiteral("PRINTERBLOKK"));
    db::Dataset& stock = listDataset(FirstWarehouse);
    // The report is prepared from the dataset behind the visible grid, so the operator's row is
    // noted and set again afterwards. With no current row the index is negative and nothing is
    // restored.
    const int row = stock.currentIndex();
    const report::PreparedReport prepared = PrepareStockList(dm_.connection(), stock, heading);
    if (row >= 0) stock.setCurrentIndex(row);
    output_(prepared, printer);
}

void TSzekrenykeszlet::onChangeStockClicked() {
    // The dialog may have changed the current row's stock, so the lookup and the first list are
    // both refreshed; the other lists are left alone.
    moves_->changeStock();
    firstWarehouseList_->reload();
    listDataset(FirstWarehouse).reopenKeepPosition();
}

void TSzekrenykeszlet::onZeroClicked() {
    ZeroWarehouseAsked(dm_, currentValue(tables_.warehouses(), QStringLiteral("AZON")).toInt(),
                       nameOf(tables_.warehouses()), unitKey());
}

void TSzekrenykeszlet::onFindInSecondClicked() {
    // Matched by KAJAAZON, the product, because AZON is the key of a stock row and differs between
    // the warehouses. If the second list lacks the product or is closed, the operator gets no
    // message.
    const QVariant product = currentValue(listDataset(FirstWarehouse), QStringLiteral("KAJAAZON"));
    db::Dataset& second = listDataset(SecondWarehouse);
    if (!product.isNull() && second.isOpen()) second.locate(QStringLiteral("KAJAAZON"), product);
}

}  // namespace kelvora
