/*
 * Runs the pre-order list: filtered orders above, the selected order's lines and amounts below,
 * and buttons that enter, change, print, produce or delete them. Filter widgets lead to
 * onFilterChanged, which calls ReloadOrders and then ShowOrderTotals; moving in the order list
 * calls ShowOrderTotals alone. The preparing_ flag silences these handlers while code itself sets
 * widgets or reloads. mode_, set before the window is shown, decides the starting filter and what
 * Enter and a double click do. Dialogs that may move the shared order dataset are followed by a
 * reload on a key read beforehand.
 */
#include "frontdesk/preorders/Kajarendeles.h"

#include "ui_Kajarendeles.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/ListActions.h"
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/DigitKeys.h"
#include "shared/FieldRules.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace kelvora {
namespace {

const QString kCustomerTitle = QStringLiteral("MEGRENDELŐ :");
const QString kLineTitle = QStringLiteral("MEGNEVEZÉS :");
const QString kSaleTitle = QStringLiteral("ELÖRENDELÉS");
// Positions in the column list given to orderGrid in the constructor: AZON is 0, NEV 1, ROVIDNEV
// 2, HATDATUM 3 and ROVIDMEGNEV1 4. Moving a column there means moving it here, or the deadline
// and site colours land on the wrong cells.
enum OrderGridColumn { NumberColumn, CustomerColumn, PaperColumn, DeadlineColumn, SiteColumn };

// The order rows by status, deadline, kind and site code.
class OrderRowDelegate : public ui::GridCellDelegate {
public:
    OrderRowDelegate(const Clock* const& clock, QObject* parent) : ui::GridCellDelegate(parent), clock_(clock) {}

protected:
    // The state is read from the cell's whole row, so status, deadline and site can affect any of
    // its cells; the column then says which rule applies. Today's date is taken at each call, so a
    // repaint after midnight judges the deadline by the new day without a reload.
    OrderCellLook look(const QModelIndex& index, bool selected) const {
        OrderRowState row{RowValue(index, "STATUS").toInt(), RowValue(index, "UZLET").toString(),
                          RowValue(index, "HATDATUM").toDateTime().date(), RowValue(index, "ROVIDMEGNEV1").toString()};
        const OrderColumn column = index.column() == DeadlineColumn ? OrderColumn::Deadline
                                   : index.column() == SiteColumn   ? OrderColumn::Site
                                                                    : OrderColumn::Other;
        return OrderCellColours(row, column, clock_->now().date(), selected);
    }
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return look(index, selected).text;
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return QBrush(look(index, selected).background);
    }

private:
    const Clock* const& clock_;  // the window's, which a test may replace
};

}  // namespace

TKajarendeles::TKajarendeles(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : PreOrderWindow(dm, session, clock, parent), data_(dm), lineData_(dm), print_(PreviewReports()) {
    Ui::Kajarendeles form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendeles"));
    c_.businessBox = designed<QCheckBox>(this, "DBCheckBox1");
    c_.deadlineWindowBox = designed<QCheckBox>(this, "CheckBox1");
    c_.unitFilterBox = designed<QCheckBox>(this, "CheckBox2");
    c_.unitChoice = designed<QComboBox>(this, "DBLookupComboBox1");
    c_.firstDate = designed<QDateEdit>(this, "DateTimePicker1");
    c_.secondDate = designed<QDateEdit>(this, "DateTimePicker2");
    c_.countPanel = designed<QLabel>(this, "Panel1");
    c_.payablePanel = designed<QLabel>(this, "Panel3");
    c_.totalPanel = designed<QLabel>(this, "Panel2");
    c_.weekdayPanel = designed<QLabel>(this, "Panel4");
    c_.firstTime = designed<QLineEdit>(this, "MaskEdit1");
    c_.ordersPerPartField = designed<QLineEdit>(this, "Edit1");
    c_.secondTime = designed<QLineEdit>(this, "MaskEdit2");
    c_.addLinesButton = designed<QPushButton>(this, "BitBtn8");
    c_.allProductsButton = designed<QPushButton>(this, "BitBtn13");
    c_.changeLineButton = designed<QPushButton>(this, "BitBtn7");
    c_.changeOrderButton = designed<QPushButton>(this, "BitBtn3");
    c_.closeButton = designed<QPushButton>(this, "BitBtn1");
    c_.counterListButton = designed<QPushButton>(this, "BitBtn12");
    c_.deleteLineButton = designed<QPushButton>(this, "BitBtn9");
    c_.deleteOrderButton = designed<QPushButton>(this, "BitBtn4");
    c_.depositButton = designed<QPushButton>(this, "BitBtn5");
    c_.depositReceiptButton = designed<QPushButton>(this, "BitBtn11");
    c_.newOrderButton = designed<QPushButton>(this, "BitBtn2");
    c_.postReceiptsButton = designed<QPushButton>(this, "BitBtn14");
    c_.productionButton = designed<QPushButton>(this, "BitBtn16");
    c_.receiptButton = designed<QPushButton>(this, "BitBtn10");
    c_.receivingButton = designed<QPushButton>(this, "BitBtn17");
    c_.returnsButton = designed<QPushButton>(this, "BitBtn18");
    c_.searchButton = designed<QPushButton>(this, "BitBtn19");
    c_.unproducedButton = designed<QPushButton>(this, "BitBtn21");
    c_.workSheetButton = designed<QPushButton>(this, "BitBtn15");
    c_.addressField = designed<ui::DBEdit>(this, "DBEdit4");
    c_.deadlineField = designed<ui::DBEdit>(this, "DBEdit11");
    c_.deliveryTimeField = designed<ui::DBEdit>(this, "DBEdit15");
    c_.depositField = designed<ui::DBEdit>(this, "DBEdit6");
    c_.inscriptionField = designed<ui::DBEdit>(this, "DBEdit8");
    c_.nameField = designed<ui::DBEdit>(this, "DBEdit1");
    c_.paperTakerField = designed<ui::DBEdit>(this, "DBEdit12");
    c_.phoneField = designed<ui::DBEdit>(this, "DBEdit5");
    c_.postcodeField = designed<ui::DBEdit>(this, "DBEdit2");
    c_.remarkField = designed<ui::DBEdit>(this, "DBEdit7");
    c_.takenField = designed<ui::DBEdit>(this, "DBEdit14");
    c_.thirdTextField = designed<ui::DBEdit>(this, "DBEdit10");
    c_.townField = designed<ui::DBEdit>(this, "DBEdit3");
    c_.unitNameField = designed<ui::DBEdit>(this, "DBEdit13");
    c_.waferField = designed<ui::DBEdit>(this, "DBEdit9");
    c_.webOrderField = designed<ui::DBEdit>(this, "DBEdit16");
    c_.lineGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    c_.orderGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    c_.kindGroup = designed<ui::TRadioGroup>(this, "RadioGroup1");
    c_.printScopeGroup = designed<ui::TRadioGroup>(this, "RadioGroup4");
    c_.sortGroup = designed<ui::TRadioGroup>(this, "RadioGroup3");
    c_.statusGroup = designed<ui::TRadioGroup>(this, "RadioGroup2");
    // The order of the captions matters: currentFilter casts the item index straight to OrderKind,
    // OrderStatusFilter or OrderSort. A caption inserted in the middle shifts the meaning of those
    // after it unless the enum changes with it.
    c_.kindGroup->setItems({QStringLiteral("Mind"), QStringLiteral("Vevő"), QStringLiteral("Üzlet")});
    c_.statusGroup->setItems(
        {QStringLiteral("Mind"), QStringLiteral("Kiadott"), QStringLiteral("Kiadatlan"), QStringLiteral("1 órás")});
    c_.sortGroup->setItems(
        {QStringLiteral("&Sorszám <F5>"), QStringLiteral("&Név <F6>"), QStringLiteral("&Határidő <F7>")});
    c_.printScopeGroup->setItems({QStringLiteral("Összes"), QStringLiteral("Poszt")});
    // The starting items are set before any signal is connected, so they do not start a reload
    // from inside the constructor.
    for (ui::TRadioGroup* group : {c_.kindGroup, c_.statusGroup, c_.printScopeGroup}) group->setItemIndex(0);
    c_.sortGroup->setItemIndex(static_cast<int>(OrderSort::Name));

    c_.orderGrid->setDataset(&data_.orders());
    c_.orderGrid->datasetModel()->setColumns(
        {QStringLiteral("AZON"), QStringLiteral("NEV"), QStringLiteral("ROVIDNEV"), QStringLiteral("HATDATUM"),
         QStringLiteral("ROVIDMEGNEV1"), QStringLiteral("FIZDATUM"), QStringLiteral("NEV1"), QStringLiteral("DATUM")},
        {QStringLiteral("SORSZÁM"), kCustomerTitle, QStringLiteral("REND"), QStringLiteral("HATÁRIDŐ"),
         QStringLiteral("EGY"), QStringLiteral("ELADVA"), QStringLiteral("FELVETTE"),
         QStringLiteral("FELVÉTEL DÁTUMA")});
    c_.orderGrid->datasetModel()->setColumnAlignment(NumberColumn, Qt::AlignHCenter);
    c_.orderGrid->setItemDelegate(new OrderRowDelegate(clock_, c_.orderGrid));
    c_.lineGrid->setDataset(&data_.lines());
    c_.lineGrid->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"), QStringLiteral("MENNYISEG"),
         QStringLiteral("KAJAAR"), QStringLiteral("GYARTOTTMENNYISEG"), QStringLiteral("GYARTASROVIDNEV"),
         QStringLiteral("ATVETTMENNYISEG"), QStringLiteral("ATVEVOROVIDNEV")},
        {kLineTitle, QStringLiteral("ÁFA"), QStringLiteral("E.ÁR"), QStringLiteral("MENNY"), QStringLiteral("ÖSSZÁR"),
         QStringLiteral("GYÁRT"), QStringLiteral("GYÁRTÓ"), QStringLiteral("ÁTVETT"), QStringLiteral("ÁTVEVŐ")});
    c_.lineGrid->setItemDelegate(new OrderLineDelegate(c_.lineGrid));
    for (ui::TAutosizeDBGrid* grid : {c_.orderGrid, c_.lineGrid}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    }
    orderSearch_ = new ui::GridTypeAhead(c_.orderGrid, QStringLiteral("NEV"), kCustomerTitle, true, CustomerColumn);
    lineSearch_ = new ui::GridTypeAhead(c_.lineGrid, QStringLiteral("MEGNEV"), kLineTitle, true);
    lineSearch_->alsoSearch(&data_.orderRows(), QStringLiteral("MEGNEV"));

    // These fields mirror the current row of the order list. They are display only; a change to
    // the order goes through the entry window opened by onChangeOrderClicked.
    const std::vector<std::pair<ui::DBEdit*, const char*>> fields{{c_.nameField, "NEV"},
                                                                  {c_.postcodeField, "IRANYITO"},
                                                                  {c_.townField, "VAROS"},
                                                                  {c_.addressField, "CIM"},
                                                                  {c_.phoneField, "TEL"},
                                                                  {c_.depositField, "ELOLEG"},
                                                                  {c_.remarkField, "MEGJEGY"},
                                                                  {c_.inscriptionField, "FELIRAT"},
                                                                  {c_.waferField, "FELIRAT2"},
                                                                  {c_.thirdTextField, "FELIRAT3"},
                                                                  {c_.deadlineField, "HATDATUM"},
                                                                  {c_.paperTakerField, "ROVIDNEV"},
                                                                  {c_.unitNameField, "MEGNEV1"},
                                                                  {c_.takenField, "DATUM"},
                                                                  {c_.deliveryTimeField, "KISZIDO"},
                                                                  {c_.webOrderField, "INTRENDSZAM"}};
    for (const auto& [edit, field] : fields) {
        edit->bind(&data_.orders(), QString::fromLatin1(field));
        edit->setDisplayOnly(true);
    }

    ui::on(c_.closeButton, &QPushButton::clicked, this, &TKajarendeles::onCloseClicked);
    ui::on(c_.searchButton, &QPushButton::clicked, this, &TKajarendeles::onSearchClicked);
    ui::on(c_.counterListButton, &QPushButton::clicked, this, &TKajarendeles::onCounterListClicked);
    ui::on(c_.allProductsButton, &QPushButton::clicked, this, [this] { onSummaryClicked(SummaryFamily::Ordered); });
    ui::on(c_.unproducedButton, &QPushButton::clicked, this, [this] { onSummaryClicked(SummaryFamily::Unproduced); });
    ui::on(c_.workSheetButton, &QPushButton::clicked, this, &TKajarendeles::onWorkSheetClicked);
    // Production and receiving open the same window, told apart by the mode number: 2 for
    // production, 1 for receiving.
    ui::on(c_.productionButton, &QPushButton::clicked, this, [this] { openProduction(2); });
    ui::on(c_.receivingButton, &QPushButton::clicked, this, [this] { openProduction(1); });
    ui::on(c_.returnsButton, &QPushButton::clicked, this, &TKajarendeles::onReturnsClicked);
    ui::on(c_.deleteOrderButton, &QPushButton::clicked, this, &TKajarendeles::onDeleteOrderClicked);
    ui::on(c_.depositButton, &QPushButton::clicked, this, &TKajarendeles::onDepositClicked);
    ui::on(c_.changeLineButton, &QPushButton::clicked, this, &TKajarendeles::onChangeLineClicked);
    ui::on(c_.addLinesButton, &QPushButton::clicked, this, &TKajarendeles::onAddLinesClicked);
    ui::on(c_.deleteLineButton, &QPushButton::clicked, this, &TKajarendeles::onDeleteLineClicked);
    ui::on(c_.receiptButton, &QPushButton::clicked, this, &TKajarendeles::onReceiptClicked);
    ui::on(c_.depositReceiptButton, &QPushButton::clicked, this, &TKajarendeles::onDepositReceiptClicked);
    ui::on(c_.postReceiptsButton, &QPushButton::clicked, this, &TKajarendeles::onPostReceiptsClicked);
    ui::on(c_.newOrderButton, &QPushButton::clicked, this, &TKajarendeles::onNewOrderClicked);
    ui::on(c_.changeOrderButton, &QPushButton::clicked, this, &TKajarendeles::onChangeOrderClicked);
    // printScopeGroup is left out on purpose of this loop: it does not narrow the list, and
    // printSetup reads it when something is printed.
    for (ui::TRadioGroup* group : {c_.kindGroup, c_.statusGroup, c_.sortGroup})
        ui::on(group, &ui::TRadioGroup::itemIndexChanged, this, &TKajarendeles::onFilterChanged);
    ui::on(c_.unitFilterBox, &QCheckBox::toggled, this, &TKajarendeles::onFilterChanged);
    // activated is sent for the operator's choice and not for setCurrentIndex, so fillShopUnits
    // and selectUnit can change the combo without causing a reload.
    ui::on(c_.unitChoice, &QComboBox::activated, this, &TKajarendeles::onFilterChanged);
    ui::on(c_.deadlineWindowBox, &QCheckBox::toggled, this, &TKajarendeles::onDeadlineEdited);
    ui::on(c_.firstDate, &QDateEdit::dateChanged, this, &TKajarendeles::onFirstDateChanged);
    ui::on(c_.secondDate, &QDateEdit::dateChanged, this, &TKajarendeles::onDeadlineEdited);
    ui::on(c_.firstTime, &QLineEdit::editingFinished, this, &TKajarendeles::onDeadlineEdited);
    ui::on(c_.secondTime, &QLineEdit::editingFinished, this, &TKajarendeles::onDeadlineEdited);
    ui::on(c_.ordersPerPartField, &QLineEdit::editingFinished, this, &TKajarendeles::onPartCountEdited);
    ui::on(&data_.orders(), &db::Dataset::currentChanged, this, &TKajarendeles::onOrderMoved);
    ui::on(c_.orderGrid, &QAbstractItemView::doubleClicked, this, &TKajarendeles::onOrderActivated);
    ui::on(c_.lineGrid, &QAbstractItemView::doubleClicked, this, &TKajarendeles::onChangeLineClicked);

    seeKeysFirst();
}

// A number other than the two known modes is ignored and the earlier mode stays. Call this before
// the window is shown, because prepareOnShow derives the starting filter from mode_.
void TKajarendeles::SetOpenMode(int mode) {
    if (mode == PickForSale || mode == ProductionDesk) mode_ = mode;
}

void TKajarendeles::prepareOnShow() {
    // Each widget set below would otherwise run its handler and reload the list with a half-built
    // filter. The flag holds them back, and one reload follows once everything is in place.
    preparing_ = true;
    const QDateTime now = clock_->now();
    fillShopUnits();
    selectUnit(ownUnit());
    c_.weekdayPanel->clear();
    c_.ordersPerPartField->setText(QStringLiteral("40"));
    c_.firstDate->setDate(now.date());
    c_.secondDate->setDate(now.date());
    // The production desk starts with today's deadlines from all units, sorted by deadline.
    // Picking for a sale starts with the chosen unit's orders whatever their deadline, sorted by
    // name.
    const bool desk = mode_ == ProductionDesk;
    c_.deadlineWindowBox->setChecked(desk);
    c_.unitFilterBox->setChecked(!desk);
    c_.sortGroup->setItemIndex(static_cast<int>(desk ? OrderSort::Deadline : OrderSort::Name));
    for (ui::TRadioGroup* group : {c_.kindGroup, c_.statusGroup, c_.printScopeGroup}) group->setItemIndex(0);
    preparing_ = false;
    ReloadOrders();
    ShowOrderTotals();
    if (pointOfSale_) pointOfSale_->SetTable(0, kSaleTitle);
    c_.orderGrid->setFocus();
    // The grid may have no model or no rows yet, and then there is no cell to make current.
    // Otherwise the cell is placed on the dataset's own row, in the customer column that the
    // type-ahead searches.
    if (c_.orderGrid->model() && c_.orderGrid->model()->rowCount() > 0)
        c_.orderGrid->setCurrentIndex(c_.orderGrid->model()->index(data_.orders().currentIndex(), CustomerColumn));
    ui::CheckRequiredEdits(this, true);
}

void TKajarendeles::fillShopUnits() {
    db::Dataset& units = data_.shopUnits();
    // Read before clear(), which empties the combo and with it the current choice. On the first
    // fill there is no choice yet, so chosenUnit() gives the operator's own unit and that is what
    // gets selected below.
    const int kept = chosenUnit();
    c_.unitChoice->clear();
    units.fetchAll();
    for (int row = 0; row < units.recordCount(); ++row)
        c_.unitChoice->addItem(units.value(row, units.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                               units.value(row, units.fieldIndex(QStringLiteral("AZON"))));
    selectUnit(kept);
}

void TKajarendeles::selectUnit(int unit) {
    // A unit missing from the list leaves the present choice as it is, so callers cannot count on
    // the combo showing the unit they asked for.
    const int index = c_.unitChoice->findData(unit);
    if (index >= 0) c_.unitChoice->setCurrentIndex(index);
}

int TKajarendeles::chosenUnit() const {
    // No shop unit to choose: the operator's own unit.
    const QVariant unit = c_.unitChoice->currentData();
    return unit.isValid() ? unit.toInt() : ownUnit();
}

// Takes a snapshot of the filter widgets. Both edges and the unit are filled in even when their
// check boxes are off; deadlineWindow and unitFilter tell the reader of the filter whether they
// count.
OrderListFilter TKajarendeles::currentFilter() const {
    OrderListFilter f;
    f.deadlineWindow = c_.deadlineWindowBox->isChecked();
    f.from = WindowEdge(c_.firstDate->date(), c_.firstTime->text(), false);
    f.to = WindowEdge(c_.secondDate->date(), c_.secondTime->text(), true);
    f.unitFilter = c_.unitFilterBox->isChecked();
    f.unit = chosenUnit();
    // A radio group without a chosen item would give a negative index, which is no valid enum
    // value: max(0, -1) makes it 0, the first caption, "Mind". For the sort group below, 0 means
    // sorting by number.
    f.kind = static_cast<OrderKind>(std::max(0, c_.kindGroup->itemIndex()));
    f.status = static_cast<OrderStatusFilter>(std::max(0, c_.statusGroup->itemIndex()));
    f.sort = static_cast<OrderSort>(std::max(0, c_.sortGroup->itemIndex()));
    return f;
}

// Reloads the order list and its count but leaves amounts and lines as they were, since
// onOrderMoved is silenced meanwhile. A caller has to follow up with ShowOrderTotals, or the
// panels may still belong to the order selected before.
void TKajarendeles::ReloadOrders() {
    const int kept = data_.selectedOrder();
    const OrderListFilter filter = currentFilter();
    // The list and the count get the same moment and the same filter. Reading the clock twice
    // could let an order fall between them under a filter that depends on the time, and the panel
    // would disagree with the grid.
    const QDateTime now = clock_->now();
    {
        // The totals follow once, from the caller, not for every row the reload passes.
        const QScopedValueRollback quiet(preparing_, true);
        // The selected order's key goes along so that the list can return to it; with nothing
        // selected a null key is passed instead of 0.
        data_.reloadOrders(filter, now, kept > 0 ? QVariant(kept) : QVariant());
    }
    c_.countPanel->setText(QString::number(data_.countOrders(filter, now)));
    if (data_.orders().recordCount() > 0) c_.orderGrid->AutoSizeColumns();
    if (c_.orderGrid->isVisible() && c_.orderGrid->focusPolicy() != Qt::NoFocus) c_.orderGrid->setFocus();
}

void TKajarendeles::ShowOrderTotals() {
    const int order = data_.selectedOrder();
    const db::Decimal total = data_.orderTotal(order, chosenUnit(), operatorKey());
    // The deposit is added, not subtracted, in the payable panel below, so its sign matters: a
    // total of 10000 with ELOLEG -2000 gives 8000 payable, while +2000 would give 12000. Without a
    // selected order it counts as zero.
    const db::Decimal deposit = order > 0 ? AmountOf(data_.orders().field(QStringLiteral("ELOLEG"))) : db::Decimal();
    c_.totalPanel->setText(ui::AmountText(total));
    c_.payablePanel->setText(ui::AmountText(total + deposit));
    showWeekday();
    // The lines are loaded anew, so whoever needs a particular line current must locate it after
    // this call, as afterLineChange does. The total above is asked for the chosen unit, the lines
    // for the operator's own.
    data_.loadLines(order, ownUnit(), operatorKey());
    showLineColumns();
    if (data_.lines().recordCount() > 0) c_.lineGrid->AutoSizeColumns();
}

void TKajarendeles::showWeekday() {
    const QDate deadline =
        data_.selectedOrder() > 0 ? data_.orders().field(QStringLiteral("HATDATUM")).toDateTime().date() : QDate();
    const WeekdayLook look = DeadlineWeekday(deadline, clock_->now().date());
    c_.weekdayPanel->setText(look.name);
    c_.weekdayPanel->setStyleSheet(QStringLiteral("background: black; color: %1;").arg(look.colour.name()));
}

void TKajarendeles::showLineColumns() {
    const bool business =
        data_.selectedOrder() > 0 && data_.orders().field(QStringLiteral("UZLET")).toString() == QLatin1String("T");
    c_.businessBox->setChecked(business);
    // Business orders show what was received, customer orders what it costs.
    for (int column : {1, 2, 4}) c_.lineGrid->setColumnHidden(column, business);
    for (int column : {7, 8}) c_.lineGrid->setColumnHidden(column, !business);
}

void TKajarendeles::resetTypeAhead() { orderSearch_->reset(); }

void TKajarendeles::onFilterChanged() {
    if (preparing_) return;
    // Changes something only when the combo has no current item: chosenUnit() then falls back to
    // the own unit, and this shows it in the combo if it is listed.
    selectUnit(chosenUnit());
    ReloadOrders();
    ShowOrderTotals();
}

void TKajarendeles::onDeadlineEdited() {
    if (preparing_) return;
    // Toggling the check box has to reload in both directions, since switching it off widens the
    // list again. Dates and times matter only while it is on. sender() tells the two apart, so
    // this handler depends on being run by a signal.
    if (sender() == c_.deadlineWindowBox || c_.deadlineWindowBox->isChecked()) onFilterChanged();
}

void TKajarendeles::onFirstDateChanged() {
    if (preparing_) return;
    {
        // The second date follows the first: with a window from the 3rd to the 4th, setting the
        // first date to the 5th makes it the 5th to the 5th. Its signal is blocked because it
        // would run onDeadlineEdited and reload once more. A longer window is set by changing the
        // second date afterwards.
        const QSignalBlocker quiet(c_.secondDate);
        c_.secondDate->setDate(c_.firstDate->date());
    }
    if (c_.deadlineWindowBox->isChecked()) onFilterChanged();
}

void TKajarendeles::onPartCountEdited() {
    if (c_.ordersPerPartField->text().trimmed().isEmpty()) c_.ordersPerPartField->setText(QStringLiteral("40"));
}

void TKajarendeles::onOrderMoved() {
    // Reloads pass over rows with preparing_ set, and a hidden window needs no amounts;
    // prepareOnShow works them out when it opens.
    if (preparing_ || !isVisible()) return;
    ShowOrderTotals();
}

void TKajarendeles::sortBy(OrderSort sort) {
    // The radio group's handler reloads; the same sort again reloads too.
    if (c_.sortGroup->itemIndex() == static_cast<int>(sort))
        onFilterChanged();
    else
        c_.sortGroup->setItemIndex(static_cast<int>(sort));
}

bool TKajarendeles::isBusinessOrder() {
    return data_.selectedOrder() > 0 && data_.orders().field(QStringLiteral("UZLET")).toString() == QLatin1String("T");
}

void TKajarendeles::onOrderActivated() {
    // A double click acts whether or not the button may be clicked.
    if (mode_ == ProductionDesk)
        openProduction(2);
    else if (isBusinessOrder())
        openProduction(1);
    else
        onCloseClicked();
}

void TKajarendeles::onSearchClicked() {
    ui::ButtonDisabler disabled(c_.searchButton);
    resetTypeAhead();
    search_->runSearch(SearchPreOrders, *this);
}

void TKajarendeles::SearchJumped(int mode, const QVariant& key, const QDateTime&) {
    // The dialog has moved Rendjegy, this list, which showed the order's totals as it moved.
    if (mode != SearchPreOrders || key.isNull()) return;
    resetTypeAhead();
}

void TKajarendeles::openProduction(int mode) {
    ui::ButtonDisabler disabled(mode == 2 ? c_.productionButton : c_.receivingButton);
    resetTypeAhead();
    // Only an active order listed here goes to production.
    const int order = data_.selectedOrder();
    // Key 1 is refused along with "nothing selected", the bound also used by the other actions on
    // an existing order. The display methods test for greater than 0 instead, so order 1 can be
    // shown but not worked on.
    if (order <= 1) return;
    production_->SetOpenMode(mode);
    production_->showProduction();
    reloadOn(order);
}

void TKajarendeles::onReturnsClicked() {
    ui::ButtonDisabler disabled(c_.returnsButton);
    returns_->SetPickMode(2, 0);
    returns_->showPicker(clock_->now());
}

// Brings the list back to a given order after another window may have moved it. Two loads are
// needed: ReloadOrders keeps whatever is selected when it starts, so the first load puts the
// wanted order there. Without it the list could stay on the row the other window left.
void TKajarendeles::reloadOn(int order) {
    {
        const QScopedValueRollback quiet(preparing_, true);
        data_.reloadOrders(currentFilter(), clock_->now(), order > 0 ? QVariant(order) : QVariant());
    }
    ReloadOrders();
    ShowOrderTotals();
    c_.orderGrid->setFocus();
}

void TKajarendeles::onNewOrderClicked() {
    ui::ButtonDisabler disabled(c_.newOrderButton);
    resetTypeAhead();
    // The entry re-selects Rendjegy to the pattern row: the list comes back by key.
    const int kept = data_.selectedOrder();
    entry_->SetOpenMode(1);
    entry_->showEntry(QStringLiteral("Előrendelés felvétel"));
    // The choice returns to the own unit before the reload reads the filter, so with the unit
    // filter on, the list covers that unit and not one chosen earlier.
    selectUnit(ownUnit());
    // savedOrder() above 0 is the key the entry window reports as saved, and the list goes there.
    // Otherwise it goes back to the order selected before the entry was opened.
    reloadOn(entry_->savedOrder() > 0 ? entry_->savedOrder() : kept);
}

void TKajarendeles::onChangeOrderClicked() {
    ui::ButtonDisabler disabled(c_.changeOrderButton);
    resetTypeAhead();
    const int kept = data_.selectedOrder();
    if (kept <= 1) return;
    entry_->SetOpenMode(2);
    entry_->showEntry(QStringLiteral("Előrendelés módosítás"));
    // Runs whichever way the entry window was left, and before the reload, so that the list is
    // read after the update. The key was taken before the entry opened, as the selection may have
    // moved since.
    data_.touchProduction(kept);
    reloadOn(kept);
}

void TKajarendeles::ReloadOrdersOn(int order) { reloadOn(order); }

// Receipts take the amounts as the text in the panels, not from a new calculation. What is printed
// therefore depends on ShowOrderTotals having run for the selected order.
OrderReceiptAmounts TKajarendeles::shownAmounts() const { return {c_.payablePanel->text(), c_.totalPanel->text()}; }

OrderReceiptPrinter* TKajarendeles::receiptPrinter() { return &*receipts_; }

void TKajarendeles::onReceiptClicked() {
    ui::ButtonDisabler disabled(c_.receiptButton);
    if (data_.selectedOrder() <= 1) return;
    // Refreshes the two panels just before shownAmounts() copies their text onto the receipt.
    ShowOrderTotals();
    if (OrderReceiptPrinter* printer = receiptPrinter()) kelvora::PrintOrderReceipt(*printer, shownAmounts());
}

void TKajarendeles::onDepositReceiptClicked() {
    ui::ButtonDisabler disabled(c_.depositReceiptButton);
    if (data_.selectedOrder() <= 1) return;
    // The namespace has to be written out: this class has a PrintDepositReceipt of its own,
    // without parameters, which would hide the free function. PrintPostReceipts is in the same
    // position below.
    if (OrderReceiptPrinter* printer = receiptPrinter()) kelvora::PrintDepositReceipt(*printer, shownAmounts());
}

void TKajarendeles::onPostReceiptsClicked() {
    ui::ButtonDisabler disabled(c_.postReceiptsButton);
    const int order = data_.selectedOrder();
    if (order <= 1) return;
    OrderReceiptPrinter* printer = receiptPrinter();
    if (!printer) return;
    const QList<ReceiptPost> posts = data_.receiptPosts(order, ownUnit(), operatorKey());
    ShowOrderTotals();
    kelvora::PrintPostReceipts(*printer, shownAmounts(), posts);
    ShowOrderTotals();
}

// Gathers all that a printed list needs from the same widgets as the grid, so the print follows
// the filter on the screen. windowText is set only when the deadline window is on, and item 1 of
// the scope group, "Poszt", asks for a print per post.
OrderPrintSetup TKajarendeles::printSetup() {
    OrderPrintSetup setup;
    setup.filter = currentFilter();
    setup.now = clock_->now();
    setup.perPost = c_.printScopeGroup->itemIndex() == 1;
    setup.unitCaption = setup.filter.unitFilter ? c_.unitChoice->currentText() : QStringLiteral("ÖSSZES EGYSÉG");
    if (setup.filter.deadlineWindow)
        setup.windowText = DeadlineWindowText(c_.firstDate->date(), c_.firstTime->text(), c_.secondDate->date(),
                                              c_.secondTime->text());
    setup.operatorName = session_.operatorName();
    setup.ownUnit = ownUnit();
    setup.operatorKey = operatorKey();
    // The roll is headed by the selected order's unit, as the receipts are.
    setup.headUnit = data_.selectedOrder() > 0 ? data_.orders().field(QStringLiteral("EGYSEGAZON")).toInt() : ownUnit();
    setup.seller = session_.sellerKey();
    setup.printer = ReceiptPrinterOf(dm_, session_.workstation());
    return setup;
}

void TKajarendeles::onCounterListClicked() {
    ui::ButtonDisabler disabled(c_.counterListButton);
    resetTypeAhead();
    // The field may still be blank if its editing has not finished. Filling in 40 first means a
    // blank field prints with the default, and the warning below is left for text that
    // OrdersPerPart refuses.
    onPartCountEdited();
    const std::optional<int> perPart = OrdersPerPart(c_.ordersPerPartField->text());
    if (!perPart) {
        ui::Messages::warning(QStringLiteral("A \"Ren/old:\" mezőben legalább 1 rendelés legyen egy oldalon!"));
        c_.ordersPerPartField->setFocus();
        return;
    }
    if (!ui::Messages::question(QStringLiteral("Valóban nyomtassuk?"))) return;
    {
        // The inner block ends the busy cursor with the printing, before the list is reloaded.
        ui::BusyCursor busy;
        OrderPrints(dm_, print_).printCounterList(printSetup(), *perPart);
    }
    ReloadOrders();
    ShowOrderTotals();
}

void TKajarendeles::onSummaryClicked(SummaryFamily family) {
    ui::ButtonDisabler disabled(family == SummaryFamily::Ordered ? c_.allProductsButton : c_.unproducedButton);
    resetTypeAhead();
    if (!ui::Messages::question(QStringLiteral("Valóban nyomtassuk?"))) return;
    ui::BusyCursor busy;
    OrderPrints(dm_, print_).printSummary(printSetup(), family);
}

void TKajarendeles::onWorkSheetClicked() {
    ui::ButtonDisabler disabled(c_.workSheetButton);
    resetTypeAhead();
    workSheet_->exec();
}

// These two forward to the button handlers, so a call from outside passes the same order check and
// the same disabling of the button as a click.
void TKajarendeles::PrintPostReceipts() { onPostReceiptsClicked(); }
void TKajarendeles::PrintDepositReceipt() { onDepositReceiptClicked(); }

void TKajarendeles::onDeleteOrderClicked() {
    ui::ButtonDisabler disabled(c_.deleteOrderButton);
    resetTypeAhead();
    const int order = data_.selectedOrder();
    if (order <= 1) return;
    db::Dataset& orders = data_.orders();
    // Only an order with STATUS 0 can be deleted; the test comes before the questions, so the
    // operator is not asked about something that will be refused.
    if (orders.field(QStringLiteral("STATUS")).toInt() != 0) {
        ui::Messages::warning(QStringLiteral("Csak nem legyártott rendelést lehet törölni!"));
        return;
    }
    if (!ui::Messages::confirmDelete()) return;
    // The refund question is asked only when there is a deposit. Answering no to it still deletes
    // the order, just without the refund.
    const bool refund = AmountOf(orders.field(QStringLiteral("ELOLEG"))) != db::Decimal() &&
                        ui::Messages::question(QStringLiteral("Az előleget vissza adjuk a vevőnek készpénzben?"));
    ui::BusyCursor busy;
    // The deleted key cannot be found again, so the place is kept by number, counted from 1.
    // Deleting the 3rd of 5 selects the new 3rd; deleting the 5th gives min(5, 4), the new last
    // one. ShowOrderTotals comes after this move so that the amounts belong to the order finally
    // selected.
    const int row = orders.currentIndex() + 1;
    OrderWriter(dm_, operatorKey(), ownUnit()).deleteOrder(order, refund);
    ReloadOrders();
    if (orders.recordCount() > 0) orders.setRecNo(std::min(row, orders.recordCount()));
    ShowOrderTotals();
}

void TKajarendeles::onDepositClicked() {
    ui::ButtonDisabler disabled(c_.depositButton);
    if (data_.selectedOrder() <= 1) return;
    deposit_->showDeposit();
}

// The common end of every change to the lines except the deletion of an option. The production
// update precedes the reload so that the list shows its result, and the line is located last
// because ShowOrderTotals loads the lines anew. A null key skips the search.
void TKajarendeles::afterLineChange(const QVariant& line) {
    const int order = data_.selectedOrder();
    data_.touchProduction(order);
    ReloadOrders();
    ShowOrderTotals();
    db::Dataset& lines = data_.lines();
    if (!line.isNull()) lines.locate(QStringLiteral("KMTORZSAZON"), line);
    resetTypeAhead();
    lineSearch_->reset();
}

void TKajarendeles::onChangeLineClicked() {
    ui::ButtonDisabler disabled(c_.changeLineButton);
    if (data_.selectedOrder() <= 1) return;
    db::Dataset& lines = data_.lines();
    const QVariant line = lines.recordCount() > 0 ? lines.field(QStringLiteral("KMTORZSAZON")) : QVariant();
    db::Dataset& rows = data_.orderRows();
    // The quantity dialog is opened only after orderRows stands on the record whose AZON equals
    // the line's KMTORZSAZON. If there is no line or no such record, the dialog is skipped but the
    // refresh below still runs.
    if (!line.isNull() && rows.isOpen() && rows.locate(QStringLiteral("AZON"), line)) {
        itemDialog_->SetItemMode(PreOrderView, 2, 0, true, true, ownUnit(), 0);
        itemDialog_->showItemQuantity();
    }
    afterLineChange(line);
}

void TKajarendeles::onAddLinesClicked() {
    ui::ButtonDisabler disabled(c_.addLinesButton);
    if (data_.selectedOrder() <= 1) return;
    db::Dataset& lines = data_.lines();
    // Remembered before the picker opens, so that the line that was current is current again after
    // the reload; an order still without lines gives a null key.
    const QVariant line = lines.recordCount() > 0 ? lines.field(QStringLiteral("KMTORZSAZON")) : QVariant();
    itemPicker_->showOrderItems();
    afterLineChange(line);
}

void TKajarendeles::onDeleteLineClicked() {
    ui::ButtonDisabler disabled(c_.deleteLineButton);
    db::Dataset& lines = data_.lines();
    if (data_.selectedOrder() <= 1 || lines.recordCount() == 0) return;
    const QVariant line = lines.field(QStringLiteral("KMTORZSAZON"));
    // A row whose OPCIO is not "F" is an option of a line, and only that option is deleted. With
    // "F" the line itself goes. The option is identified by KMOTORZSAZON and the line by
    // KMTORZSAZON, two names that differ by one letter.
    if (lines.field(QStringLiteral("OPCIO")).toString() != QLatin1String("F")) {
        const int option = lines.field(QStringLiteral("KMOTORZSAZON")).toInt();
        // An option that is not saved has nothing to delete, so the operator is not asked and the
        // lines stay as they are.
        if (lineData_.optionSaved(option) && ui::Messages::confirmDelete()) {
            ui::BusyCursor busy;
            lineData_.deleteOption(option);
            ReloadOrders();
            ShowOrderTotals();
            // The option is gone but its line remains, so the grid goes back by the line's key and
            // not by row number.
            lines.locate(QStringLiteral("KMTORZSAZON"), line);
        }
    } else if (ui::Messages::confirmDelete()) {
        ui::BusyCursor busy;
        // Row number counted from 1, kept because the key disappears with the line;
        // afterLineChange therefore gets an empty key. If the 3rd line was deleted and 2 remain,
        // min(3, 2) selects the last one.
        const int row = lines.currentIndex() + 1;
        lineData_.deleteLine(line.toInt(), ownUnit(), operatorKey());
        afterLineChange({});
        if (lines.recordCount() > 0) lines.setRecNo(std::min(row, lines.recordCount()));
    }
    resetTypeAhead();
    lineSearch_->reset();
}

void TKajarendeles::onCloseClicked() {
    // prepareOnShow resets the dates but not the times, so they go back to the whole day here,
    // ready for the next opening. setText does not send editingFinished, so no reload follows.
    c_.firstTime->setText(QStringLiteral("00:00"));
    c_.secondTime->setText(QStringLiteral("23:59"));
    db::Dataset& orders = data_.orders();
    // Edits still open on the current order are stored before the dialog ends; reject() comes this
    // way too, so leaving with Escape keeps them as well.
    if (orders.state() == db::Dataset::State::Edit) db::StoreEdits(orders);
    QDialog::accept();
}

// Dismissing the dialog does the same as the close button. It ends in accept(), so the result of
// exec() does not tell a caller whether the operator left with Escape.
void TKajarendeles::reject() {
    ui::runGuarded([this] { onCloseClicked(); });
}

// Returns true when the key has been dealt with and must not reach the focused widget; false lets
// it take its usual way.
bool TKajarendeles::handleKey(int key) {
    const bool pick = mode_ == PickForSale;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F12: {
        QPushButton* target = !pick ? c_.productionButton : isBusinessOrder() ? c_.receivingButton : c_.closeButton;
        // The key counts as handled even if the target button is disabled, so Enter does not go on
        // to the grid or to another button.
        if (target->isEnabled()) target->click();
        return true;
    }
    case Qt::Key_Escape:
        // Escape leaves as "Kilépés" does, as in every dialog of the desk.
        resetTypeAhead();
        reject();
        return true;
    case Qt::Key_Insert:
        if (c_.newOrderButton->isEnabled()) c_.newOrderButton->click();
        return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F4:
        // These keys leave the list only when picking for a sale. At the production desk, or with
        // closing disabled, they pass on unhandled.
        if (!pick || !c_.closeButton->isEnabled()) return false;
        // The name comes from the distance to F1: for F4 it is 3 + 1, giving "F4". It is handed
        // over before the click, because the click closes this window.
        if (pointOfSale_) pointOfSale_->SetPendingHotKey(QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1));
        c_.closeButton->click();
        return true;
    case Qt::Key_F5: sortBy(OrderSort::Number); return true;
    case Qt::Key_F6: sortBy(OrderSort::Name); return true;
    case Qt::Key_F7: sortBy(OrderSort::Deadline); return true;
    default: return false;
    }
}

bool TKajarendeles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key the field cannot take is refused by its name, never dropped without a word.
    if (watched == c_.ordersPerPartField && ui::refuseNonDigitKey(event, ui::fieldCaption(c_.ordersPerPartField)))
        return true;
    // Alt and Ctrl combinations pass untouched, which keeps the captions' underlined letters
    // working, such as Alt+N for "&Név". The digit check stands before this test, so the
    // orders-per-page field sees its keys first.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return QDialog::eventFilter(watched, event);
    // Starts as false, so a key whose handling is cut short is still passed to the base class.
    bool handled = false;
    ui::runGuarded([&] { handled = handleKey(key->key()); });
    return handled || QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
