/*
 * Runs a modal stock dialog in which the current warehouse's list stands beside either a second
 * warehouse or a cabinet. SetStockView picks the mode and showing the dialog runs FormShow, which
 * opens the datasets, binds the lookups and puts the lists on their unfiltered query. After that,
 * filter radios, lookups and buttons act on datasets shared through the data module, so the
 * handlers take their keys from the current rows of those datasets and not from the widgets.
 * Handlers that move or change stock read the affected lists again afterwards. Leaving by button
 * or Escape first puts back the program warehouse remembered at show time.
 */
#include "frontdesk/products/SzekrenykeszletUnit.h"

#include "ui_SzekrenykeszletUnit.h"

#include "core/ProgramRows.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "core/StockZeroing.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kelvora {
namespace {

// Indexed by the List enum, so the order must stay first warehouse, second warehouse, cabinet.
const char* const kListDatasets[] = {"Raktarkeszlet", "Raktarkeszlet2", "Szekrenykeszlet"};
const QString kCabinetView = QStringLiteral("Szekrény");

// A stock row drawn on black in the colour of its quantity; a selected cell on the highlight.
class StockRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The quantity is looked up by row, not by the cell being painted, so the cells of one row
    // share one colour. A missing MENNYISEG field or a row past the record count gives an empty
    // value to QuantityColour instead of reading out of bounds. On a model that isn't a
    // DatasetModel the standard painting is used.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (!model) return QStyledItemDelegate::paint(painter, option, index);
        const db::Dataset* ds = model->dataset();
        const int quantity = ds->fieldIndex(QStringLiteral("MENNYISEG"));
        const QVariant value =
            quantity >= 0 && index.row() < ds->recordCount() ? ds->value(index.row(), quantity) : QVariant();
        // The view paints its cells with the same painter, so pen and font are put back by
        // restore.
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

// Reads a field of the current row, or gives an invalid QVariant when the dataset is closed, has
// no current row or lacks the field. Callers rely on this: isNull is then true, toInt gives 0 and
// toString gives an empty string.
QVariant currentValue(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

}  // namespace

TSzekrenykeszlet::TSzekrenykeszlet(db::DataModule& dm, const ui::WindowRegistry& windows, StockListOutput output,
                                   QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), output_(std::move(output)),
      ui_(std::make_unique<Ui::Szekrenykeszlet>()) {
    // Must come first: the grids, radios and buttons used below exist only after setupUi.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenykeszlet"));
    const QStringList stockFields{QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")};
    const QStringList stockTitles{QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNY."), QStringLiteral("E.ÁR")};
    setUpGrid(ui_->DBGrid1, FirstWarehouse, stockFields, stockTitles);
    setUpGrid(ui_->DBGrid2, SecondWarehouse, stockFields, stockTitles);
    setUpGrid(ui_->DBGrid3, Cabinet, {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG")},
              {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNY.")});
    ui_->DBGrid1->setColumnWidth(0, 250);
    ui_->DBGrid2->setColumnWidth(0, 250);
    ui_->DBGrid3->setColumnWidth(0, 300);
    ui_->DBGrid4->setDataset(&ds("RaktarmozgasQuery1"));
    ui_->DBGrid4->datasetModel()->setColumns(
        {"MEGNEVEZES", "MENNYISEG", "RAKTARBOL", "MENNYSEGBOL", "ARBOL", "RAKTARBA", "MENNYISEGBE", "ARBA", "ZOVOZA",
         "DATUM"},
        {"MEGNEVEZÉS", "MENNY.", "RAKTÁRBÓL", "M.BÓL", "ÁRBÓL", "RAKTÁRBA", "M.BE", "ÁRBA", "KEZELŐ", "DÁTUM"});
    ui_->DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid4->setMaximumHeight(160);

    // The radios of each list, "Mind" first; selecting one applies its filter.
    for (int list = FirstWarehouse; list <= Cabinet; ++list) {
        auto* group = new QButtonGroup(this);
        for (int f = 0; f < 5; ++f) {
            QRadioButton* radio = filterRadio(List(list), QuantityFilter(f));
            group->addButton(radio, f);
            // An exclusive group emits toggled twice per change, once for the radio switched off
            // and once for the one switched on. Only the second may run the query, otherwise the
            // old filter would be applied as well.
            connect(radio, &QRadioButton::toggled, this, [this, list, f](bool on) {
                if (on) ui::runGuarded([&] { applyFilter(List(list), QuantityFilter(f)); });
            });
        }
    }
    // The event filter notes the product a list stands on when its lookup gets the focus, which is
    // before a new warehouse can be chosen there; warehouseChosen uses that note.
    ui_->DBLookupComboBox2->installEventFilter(this);
    ui_->DBLookupComboBox3->installEventFilter(this);
    // After the lookup has moved its warehouse (its own handler runs first).
    connect(ui_->DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { warehouseChosen(FirstWarehouse); }));
    connect(ui_->DBLookupComboBox3, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { warehouseChosen(SecondWarehouse); }));

    const std::pair<QPushButton*, void (TSzekrenykeszlet::*)()> handlers[] = {
        {ui_->BitBtn1, &TSzekrenykeszlet::BitBtn1Click}, {ui_->BitBtn2, &TSzekrenykeszlet::BitBtn2Click},
        {ui_->BitBtn3, &TSzekrenykeszlet::BitBtn3Click}, {ui_->BitBtn4, &TSzekrenykeszlet::BitBtn4Click},
        {ui_->BitBtn5, &TSzekrenykeszlet::BitBtn5Click}, {ui_->BitBtn6, &TSzekrenykeszlet::BitBtn6Click},
        {ui_->BitBtn7, &TSzekrenykeszlet::BitBtn7Click}, {ui_->BitBtn8, &TSzekrenykeszlet::BitBtn8Click},
        {ui_->BitBtn9, &TSzekrenykeszlet::BitBtn9Click}, {ui_->BitBtn10, &TSzekrenykeszlet::BitBtn10Click}};
    for (const auto& [button, handler] : handlers) {
        // A push button in a QDialog is auto-default unless told otherwise, so Enter pressed
        // elsewhere in the dialog could trigger a stock operation.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, handler] { ui::runGuarded([&] { (this->*handler)(); }); });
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
    typeAhead_[list] = new ui::GridTypeAhead(grid, QStringLiteral("MEGNEV"), QStringLiteral("MEGNEVEZÉS"), true);
}

QGroupBox* TSzekrenykeszlet::GroupBox1() const { return ui_->GroupBox1; }
QGroupBox* TSzekrenykeszlet::GroupBox2() const { return ui_->GroupBox2; }
QGroupBox* TSzekrenykeszlet::GroupBox3() const { return ui_->GroupBox3; }
ui::DBLookupComboBox* TSzekrenykeszlet::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TSzekrenykeszlet::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
ui::DBLookupComboBox* TSzekrenykeszlet::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
ui::TAutosizeDBGrid* TSzekrenykeszlet::DBGrid1() const { return ui_->DBGrid1; }
ui::TAutosizeDBGrid* TSzekrenykeszlet::DBGrid2() const { return ui_->DBGrid2; }
ui::TAutosizeDBGrid* TSzekrenykeszlet::DBGrid3() const { return ui_->DBGrid3; }
ui::TAutosizeDBGrid* TSzekrenykeszlet::DBGrid4() const { return ui_->DBGrid4; }
QCheckBox* TSzekrenykeszlet::CheckBox1() const { return ui_->CheckBox1; }

// The row is the list and the column the numeric value of the filter, so each row must follow the
// order of QuantityFilter. For example, list Cabinet (2) with filter value 1 gives radios[2][1],
// which is RadioButton12.
QRadioButton* TSzekrenykeszlet::filterRadio(List list, QuantityFilter filter) const {
    const QRadioButton* const radios[3][5] = {
        {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3, ui_->RadioButton4, ui_->RadioButton5},
        {ui_->RadioButton6, ui_->RadioButton7, ui_->RadioButton8, ui_->RadioButton9, ui_->RadioButton10},
        {ui_->RadioButton11, ui_->RadioButton12, ui_->RadioButton13, ui_->RadioButton14, ui_->RadioButton15}};
    return const_cast<QRadioButton*>(radios[list][int(filter)]);
}

// Numbers count from 1, so button(1) is BitBtn1 at index 0; 0, negative numbers and anything above
// 10 give nullptr.
QPushButton* TSzekrenykeszlet::button(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5,
                                      ui_->BitBtn6, ui_->BitBtn7, ui_->BitBtn8, ui_->BitBtn9, ui_->BitBtn10};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

db::Dataset& TSzekrenykeszlet::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }
db::Dataset& TSzekrenykeszlet::listDataset(List list) { return ds(kListDatasets[list]); }

// The warehouse query depends on nameIndex_, so HasProductNameIndex has to be asked before this is
// called for a warehouse list. The cabinet query doesn't use it.
QString TSzekrenykeszlet::listSql(List list, QuantityFilter filter) const {
    return list == Cabinet ? CabinetStockSql(filter) : WarehouseStockSql(filter, nameIndex_);
}

// Falls back to All when no radio of the list is checked.
QuantityFilter TSzekrenykeszlet::filterOf(List list) const {
    for (int f = 0; f < 5; ++f)
        if (filterRadio(list, QuantityFilter(f))->isChecked()) return QuantityFilter(f);
    return QuantityFilter::All;
}

bool TSzekrenykeszlet::cabinetView() const { return view_ == kCabinetView; }

// Any kind other than the cabinet name gives the two-warehouse view. The cabinet view only changes
// titles and visibility and returns before any database access.
void TSzekrenykeszlet::SetStockView(const QString& kind) {
    view_ = kind;
    const bool cabinet = cabinetView();
    ui_->GroupBox1->setTitle(cabinet ? QStringLiteral("Raktár") : QStringLiteral("Raktár1"));
    setWindowTitle(cabinet ? QStringLiteral("Szekrény készlet") : QStringLiteral("Raktár készlet"));
    ui_->GroupBox2->setVisible(!cabinet);
    ui_->GroupBox3->setVisible(cabinet);
    if (cabinet) return;
    ui::runGuarded([this] {
        // The answer is kept for the life of the dialog. A separate flag is needed because false
        // is a valid answer and can't also mean "not asked yet".
        if (!nameIndexKnown_) {
            nameIndex_ = HasProductNameIndex(dm_.connection());
            nameIndexKnown_ = true;
        }
        if (!ds("Raktar2").isOpen()) ds("Raktar2").open();
        // The second list starts unfiltered; it is read as the operator scrolls.
        const QSignalBlocker block(filterRadio(SecondWarehouse, QuantityFilter::All));
        // With its signal blocked the radio doesn't start the query itself. The explicit
        // applyFilter below runs it exactly once, also when the radio was already checked and
        // would have emitted nothing.
        filterRadio(SecondWarehouse, QuantityFilter::All)->setChecked(true);
        applyFilter(SecondWarehouse, QuantityFilter::All);
    });
}

void TSzekrenykeszlet::showStockBrowser() { exec(); }

void TSzekrenykeszlet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Runs on every show event. The name index must be known before the loop at the end, because
// listSql builds the text that decides whether a list is read again.
void TSzekrenykeszlet::FormShow() {
    if (!nameIndexKnown_) {
        nameIndex_ = HasProductNameIndex(dm_.connection());
        nameIndexKnown_ = true;
    }
    for (const char* name : {"Alk", "Szekreny", "Raktar", "Raktar2"})
        if (!ds(name).isOpen()) ds(name).open();
    ui_->DBLookupComboBox1->bindList(&ds("Szekreny"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&ds("Raktar"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bindList(&ds("Raktar2"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // BitBtn6Click hands this value back on leaving, so it has to be taken before the operator can
    // choose another warehouse.
    keptWarehouse_ = ProgramWarehouse(dm_, windows_);
    // Every list unfiltered: read again only when it is closed or on another selection.
    for (int list = FirstWarehouse; list <= Cabinet; ++list) {
        QRadioButton* all = filterRadio(List(list), QuantityFilter::All);
        {
            const QSignalBlocker block(all);
            all->setChecked(true);
        }
        db::Dataset& d = listDataset(List(list));
        // A list that SetStockView has just opened with the unfiltered query matches here and
        // isn't fetched a second time. One left on another filter has different SQL and is read
        // again.
        if (!d.isOpen() || d.sql() != listSql(List(list), QuantityFilter::All))
            applyFilter(List(list), QuantityFilter::All);
    }
    for (ui::GridTypeAhead* search : typeAhead_) search->reset();
    ui_->DBGrid1->setFocus();
}

void TSzekrenykeszlet::applyFilter(List list, QuantityFilter filter) {
    db::Dataset& d = listDataset(list);
    // The key has to be read before setSql and open replace the rows. It is null for a closed or
    // empty list, and then no row is searched for.
    const QVariant key = currentValue(d, QStringLiteral("AZON"));
    d.setSql(listSql(list, filter));
    d.open();
    if (!key.isNull()) d.locate(QStringLiteral("AZON"), key);
}

bool TSzekrenykeszlet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == ui_->DBLookupComboBox2)
            enteredProduct_[FirstWarehouse] = currentValue(listDataset(FirstWarehouse), QStringLiteral("KAJAAZON"));
        else if (watched == ui_->DBLookupComboBox3)
            enteredProduct_[SecondWarehouse] = currentValue(listDataset(SecondWarehouse), QStringLiteral("KAJAAZON"));
    }
    // The event is only observed; passing it on lets the lookup handle its focus as usual.
    return QDialog::eventFilter(watched, event);
}

// The new warehouse's list stands on the product the old one stood on, when it has it.
void TSzekrenykeszlet::warehouseChosen(List list) {
    // enteredProduct_ has two entries, so this may be called for the two warehouse lists only,
    // never for Cabinet.
    const QVariant product = enteredProduct_[list];
    db::Dataset& d = listDataset(list);
    if (!product.isNull() && d.isOpen()) d.locate(QStringLiteral("KAJAAZON"), product);
}

int TSzekrenykeszlet::unitKey() { return ProgramUnit(dm_, windows_).toInt(); }

QString TSzekrenykeszlet::currentName(const char* dataset) {
    return currentValue(ds(dataset), QStringLiteral("MEGNEV")).toString();
}

// The sign gives the direction, "+" from the first warehouse and "-" back to it, and view_ tells
// moveStock which kind of partner is meant. Equal warehouses are refused by key: if both lookups
// stand on AZON 3, the warning appears and nothing is moved. The cabinet view skips that test
// because the second warehouse takes no part in it.
void TSzekrenykeszlet::move(const QString& sign, QPushButton* button) {
    ui::ButtonDisabler disabled(button);
    if (!cabinetView() &&
        currentValue(ds("Raktar"), QStringLiteral("AZON")) == currentValue(ds("Raktar2"), QStringLiteral("AZON"))) {
        ui::Messages::warning(
            QStringLiteral("Nem lehet ugyanaból a raktárból ugyanabba a raktárba terméket mozgatni!"));
        return;
    }
    if (!moves_) return NotYetAvailable();
    moves_->moveStock(view_, sign, ui_->CheckBox1->isChecked());
    // Both sides of the move are read again, the partner being the cabinet or the second warehouse
    // according to the view.
    listDataset(FirstWarehouse).reopenKeepPosition();
    listDataset(cabinetView() ? Cabinet : SecondWarehouse).reopenKeepPosition();
}

void TSzekrenykeszlet::BitBtn1Click() { move(QStringLiteral("+"), ui_->BitBtn1); }
void TSzekrenykeszlet::BitBtn2Click() { move(QStringLiteral("-"), ui_->BitBtn2); }

void TSzekrenykeszlet::BitBtn3Click() {
    if (!ui::buttonAllowed(ui_->BitBtn3)) return;
    // Checked before the procedure runs, so pending entries aren't cleared when there is no
    // receipt window to open.
    if (!goodsReceipt_) return NotYetAvailable();
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    {
        ui::BusyCursor busy;
        db::ActionGuard guard(dm_.connection());
        // Only what this operator left pending in this warehouse: another desk's entry stays.
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Raktarkeszlet_Nullazas"));
        // The procedure object is fetched by name from the data module, so parameters from an
        // earlier use are dropped first.
        p.clearParams();
        p.setParam(QStringLiteral("RAKTARAZON"), currentValue(ds("Raktar"), QStringLiteral("AZON")));
        p.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
        p.execute();
        // Reached only if execute didn't throw. The enclosing block then ends, so neither the busy
        // cursor nor the guard lasts while the receipt window is open.
        guard.commit();
        listDataset(FirstWarehouse).reopenKeepPosition();
    }
    goodsReceipt_->showGoodsReceipt();
    for (ui::DBLookupComboBox* lookup : {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox3})
        lookup->reload();
}

void TSzekrenykeszlet::BitBtn4Click() {
    db::Dataset& second = ds("Raktar2");
    // On a closed dataset currentValue would give no key, and the sync would be asked for
    // warehouse 0.
    if (!second.isOpen()) second.open();
    SyncWarehousePricesAsked(dm_, currentValue(ds("Raktar"), QStringLiteral("AZON")).toInt(), currentName("Raktar"),
                             currentValue(second, QStringLiteral("AZON")).toInt(), currentName("Raktar2"), unitKey());
}

void TSzekrenykeszlet::BitBtn5Click() {
    db::Dataset& moves = ds("RaktarmozgasQuery1");
    // Closing first makes open run the query again, so movements recorded since the last time
    // appear.
    moves.close();
    moves.open();
}

void TSzekrenykeszlet::BitBtn6Click() {
    // The program's current warehouse is the one it was when the window was shown.
    RestoreWarehouse(dm_, keptWarehouse_);
    // If another filter was active, this fires the radio's handler and reads the list unfiltered;
    // if All was already checked, nothing runs.
    filterRadio(FirstWarehouse, QuantityFilter::All)->setChecked(true);
    QDialog::accept();
}

void TSzekrenykeszlet::reject() {
    // Escape leaves as "Kilépés" does; whatever fails, the window closes.
    if (!ui::runGuarded([this] { BitBtn6Click(); })) QDialog::reject();
}

// Heading values come from the session where it has them, otherwise from the current rows of the
// datasets. A session with unit key 0, for example, takes the unit name from Egyseg.
void TSzekrenykeszlet::BitBtn7Click() {
    StockListHeading heading;
    heading.warehouse = currentName("Raktar");
    heading.filter = FilterCaption(filterOf(FirstWarehouse));
    const Session* session = FindSession(windows_);
    heading.unit = session && session->unitKey() > 0 ? session->unitName() : currentName("Egyseg");
    heading.operatorName = session && session->hasOperator()
                               ? session->operatorName()
                               : currentValue(ds("Alk"), QStringLiteral("NEV")).toString();
    heading.seller = session ? session->sellerKey() : currentValue(ds("Elado"), QStringLiteral("AZON")).toInt();
    const QString printer = currentValue(ds("Ibini"), QStringLiteral("PRINTERBLOKK")).toString();
    db::Dataset& stock = listDataset(FirstWarehouse);
    // The report is prepared from the same dataset the grid shows, so the operator's row is
    // remembered and set again afterwards. An empty list gives -1 and is left alone.
    const int row = stock.currentIndex();
    const report::PreparedReport prepared = PrepareStockList(dm_.connection(), stock, heading);
    if (row >= 0) stock.setCurrentIndex(row);
    output_(prepared, printer);
}

void TSzekrenykeszlet::BitBtn8Click() {
    if (!moves_) return NotYetAvailable();
    moves_->changeStock();
    // The warehouse lookup is refreshed before the list, which then keeps its position while it is
    // read again.
    ui_->DBLookupComboBox2->reload();
    listDataset(FirstWarehouse).reopenKeepPosition();
}

void TSzekrenykeszlet::BitBtn9Click() {
    ZeroWarehouseAsked(dm_, currentValue(ds("Raktar"), QStringLiteral("AZON")).toInt(), currentName("Raktar"),
                       unitKey());
}

// Searches by product key, not by the stock row's own AZON, since the same product has separate
// stock rows in each warehouse. Without a current product, or with the second list closed, nothing
// happens.
void TSzekrenykeszlet::BitBtn10Click() {
    const QVariant product = currentValue(listDataset(FirstWarehouse), QStringLiteral("KAJAAZON"));
    db::Dataset& second = listDataset(SecondWarehouse);
    if (!product.isNull() && second.isOpen()) second.locate(QStringLiteral("KAJAAZON"), product);
}

}  // namespace kelvora
