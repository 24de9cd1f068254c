/*
 * Runs one window over a grid of pre-order lines in two modes, production and receiving.
 * prepareOnShow reads the order under the cursor of the orders dataset, resets the controls and
 * applies the mode; later a change in a filter control ends in ReloadLines, which turns the
 * widgets into a ProductionFilter and has data_ reopen the lines. The quantity and delivery
 * handlers work on the grid's current row: they take its key, refuse or ask, and the list is then
 * reloaded around that line. SetOpenMode has to come before the showing, since the mode decides
 * which controls appear and which filter is built.
 */
#include "frontdesk/preorders/Kajarendelesgyartas.h"

#include "ui_Kajarendelesgyartas.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/ChoiceList.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/OrderListFilter.h"
#include "frontdesk/preorders/OrderRows.h"
#include "frontdesk/preorders/OrderWriter.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace kelvora {
namespace {

// One text serves the first column's title and the type-ahead search, so the two cannot drift
// apart.
const QString kLineTitle = QStringLiteral("MEGNEVEZÉS :");
// These values are column positions, so their order must follow the field list given to setColumns
// in the constructor. ReceivedColumn is 4, for instance, and ATVETTMENNYISEG is the fifth field
// there; a field inserted in only one of the two places would shift the colours to the wrong
// cells.
enum LineColumn {
    NameColumn,
    OrderedColumn,
    ProducedColumn,
    ProducerColumn,
    ReceivedColumn,
    ReceiverColumn,
    CustomerColumn,
    ProducedAtColumn,
    DeliveredAtColumn,
    ReceivedAtColumn,
    SiteColumn,
    NumberColumn
};

// The lines by origin, production and receipt, the units' site codes.
class ProductionLineDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // Collects the fields of the whole row, whichever cell is painted, so the colours follow the
    // state of the line and not the cell's own value. It runs once for the text and once for the
    // background, which keeps the two in step.
    ProductionCellLook look(const QModelIndex& index, bool selected) const {
        ProductionLineLook line;
        line.option = RowValue(index, "OPCIO").toString();
        line.origin = RowValue(index, "HONNAN").toInt();
        line.ordered = AmountOf(RowValue(index, "MENNYISEG"));
        line.produced = AmountOf(RowValue(index, "GYARTOTTMENNYISEG"));
        line.received = AmountOf(RowValue(index, "ATVETTMENNYISEG"));
        // Receipt is judged by its date, not by the amount, so a line with a receipt date counts
        // as received even when the amount is 0.
        line.hasReceipt = !RowValue(index, "ATVETELDATUM").isNull();
        line.siteCode = RowValue(index, "EGYSEGROVIDMEGNEV").toString();
        // Three columns are singled out: 4 becomes Received, 6 and 10 both become SiteOrCustomer,
        // and a column such as 1 falls through to Other.
        const ProductionColumn column = index.column() == ReceivedColumn ? ProductionColumn::Received
                                        : index.column() == SiteColumn || index.column() == CustomerColumn
                                            ? ProductionColumn::SiteOrCustomer
                                            : ProductionColumn::Other;
        return ProductionCellColours(line, column, selected);
    }
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return look(index, selected).text;
    }
    // A look without a background of its own falls back to black, the same colour as the grid's
    // style sheet, so such cells blend into the empty part of the grid.
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        const ProductionCellLook l = look(index, selected);
        return l.background ? QBrush(*l.background) : QBrush(Qt::black);
    }
};

// Gives 24-hour time with leading zeros, so five past nine in the morning is "09:05". An invalid
// time gives an empty string.
QString twoDigitTime(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString(); }

}  // namespace

// The order matters here: controls are looked up, then given their starting values, and only then
// wired. Setting the values therefore does not start a reload before an order is known. Printing
// goes to the preview until setPrintOutput replaces it.
TKajarendelesgyartas::TKajarendelesgyartas(db::DataModule& dm, const Session& session, const Clock& clock,
                                           QWidget* parent)
    : PreOrderWindow(dm, session, clock, parent), data_(dm), print_(PreviewReports()) {
    // The form object may go out of scope, because the widgets it creates are children of this
    // window. That is also why they are fetched by object name below.
    Ui::Kajarendelesgyartas form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelesgyartas"));
    // The names are plain strings, so the compiler does not notice when a widget is renamed in the
    // form; both places have to change together.
    c_.productionButton = designed<QRadioButton>(this, "RadioButton1");
    c_.receivingButton = designed<QRadioButton>(this, "RadioButton2");
    c_.headGroup = designed<QGroupBox>(this, "GroupBox2");
    c_.filterGroup = designed<QGroupBox>(this, "GroupBox3");
    c_.deliveryGroup = designed<QGroupBox>(this, "GroupBox4");
    c_.numberField = designed<QLineEdit>(this, "DBEdit1");
    c_.customerField = designed<QLineEdit>(this, "DBEdit2");
    c_.takerField = designed<QLineEdit>(this, "DBEdit3");
    c_.deadlineField = designed<QLineEdit>(this, "DBEdit4");
    c_.siteField = designed<QLineEdit>(this, "DBEdit5");
    c_.allDeliveriesButton = designed<QRadioButton>(this, "RadioButton3");
    c_.receivedButton = designed<QRadioButton>(this, "RadioButton4");
    c_.notReceivedButton = designed<QRadioButton>(this, "RadioButton5");
    c_.deliveryRunButton = designed<QRadioButton>(this, "RadioButton6");
    c_.deliveryRunChoice = designed<QComboBox>(this, "ComboBox1");
    c_.postBox = designed<QCheckBox>(this, "CheckBox1");
    c_.postChoice = designed<QComboBox>(this, "DBLookupComboBox1");
    c_.unitBox = designed<QCheckBox>(this, "CheckBox2");
    c_.unitChoice = designed<QComboBox>(this, "DBLookupComboBox2");
    c_.firstDate = designed<QDateEdit>(this, "DateTimePicker1");
    c_.firstTime = designed<QLineEdit>(this, "MaskEdit1");
    c_.secondDate = designed<QDateEdit>(this, "DateTimePicker2");
    c_.secondTime = designed<QLineEdit>(this, "MaskEdit2");
    c_.producedGroup = designed<ui::TRadioGroup>(this, "RadioGroup1");
    c_.kindGroup = designed<ui::TRadioGroup>(this, "RadioGroup2");
    c_.zeroLinesBox = designed<QCheckBox>(this, "CheckBox3");
    c_.undeliverButton = designed<QPushButton>(this, "BitBtn7");
    c_.supplementButton = designed<QPushButton>(this, "BitBtn8");
    c_.quantityButton = designed<QPushButton>(this, "BitBtn1");
    c_.closeOrderButton = designed<QPushButton>(this, "BitBtn2");
    c_.deliverButton = designed<QPushButton>(this, "BitBtn3");
    c_.deliveryListButton = designed<QPushButton>(this, "BitBtn4");
    c_.listButton = designed<QPushButton>(this, "BitBtn5");
    c_.exitButton = designed<QPushButton>(this, "BitBtn6");
    c_.lineGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    // An item's position is cast to ProducedFilter, and in the next group to KindFilter, by
    // currentFilter, so the order of the texts must match those enums. The starting choices are
    // set just once: in production mode prepareOnShow leaves both groups alone, and the user's
    // last choice stays for the next showing.
    c_.producedGroup->setItems({QStringLiteral("Mind"), QStringLiteral("Gyártott"), QStringLiteral("Nem gyátott")});
    c_.producedGroup->setItemIndex(static_cast<int>(ProducedFilter::NotProduced));
    c_.kindGroup->setItems({QStringLiteral("Mind"), QStringLiteral("Süti"), QStringLiteral("Kellék")});
    c_.kindGroup->setItemIndex(static_cast<int>(KindFilter::Cakes));
    c_.firstTime->setText(QStringLiteral("00:00"));
    c_.secondTime->setText(QStringLiteral("23:59"));

    c_.lineGrid->setDataset(&data_.lines());
    // Fields and titles are paired by position, twelve of each, so an addition needs an entry at
    // the same place in both lists.
    c_.lineGrid->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("GYARTOTTMENNYISEG"),
         QStringLiteral("GYARTASROVIDNEV"), QStringLiteral("ATVETTMENNYISEG"), QStringLiteral("ATVEVOROVIDNEV"),
         QStringLiteral("RENDJEGYNEV"), QStringLiteral("GYARTASDATUM"), QStringLiteral("SZALLITODATUM"),
         QStringLiteral("ATVETELDATUM"), QStringLiteral("EGYSEGROVIDMEGNEV"), QStringLiteral("RJEGYAZON")},
        {kLineTitle, QStringLiteral("RENDEL"), QStringLiteral("GYÁRT"), QStringLiteral("GYÁRTÓ"),
         QStringLiteral("ÁTVETT"), QStringLiteral("ÁTVEVŐ"), QStringLiteral("MEGRENDELŐ"),
         QStringLiteral("GYÁRTÁSDÁTUM"), QStringLiteral("SZÁLLÍTÓDÁTUM"), QStringLiteral("ÁTVÉTELDÁTUM"),
         QStringLiteral("EGY"), QStringLiteral("SORSZÁM")});
    c_.lineGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate, so the grid is passed as its parent to have
    // it deleted along with the grid.
    c_.lineGrid->setItemDelegate(new ProductionLineDelegate(c_.lineGrid));
    c_.lineGrid->setStyleSheet(QStringLiteral("QTableView { background: black; }"));
    lineSearch_ = new ui::GridTypeAhead(c_.lineGrid, QStringLiteral("MEGNEV"), kLineTitle, true);
    lineSearch_->alsoSearch(&data_.orderRows(), QStringLiteral("MEGNEV"));

    ui::on(c_.quantityButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onQuantityClicked);
    ui::on(c_.deliverButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onDeliverClicked);
    ui::on(c_.undeliverButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onUndeliverClicked);
    ui::on(c_.closeOrderButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onCloseOrderClicked);
    ui::on(c_.deliveryListButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onDeliveryListClicked);
    ui::on(c_.supplementButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onSupplementClicked);
    ui::on(c_.listButton, &QPushButton::clicked, this, &TKajarendelesgyartas::onListClicked);
    ui::on(c_.exitButton, &QPushButton::clicked, this, [this] { reject(); });
    // A double click on a row does the same as the quantity button, with the clicked row as the
    // current one.
    ui::on(c_.lineGrid, &QAbstractItemView::doubleClicked, this, &TKajarendelesgyartas::onQuantityClicked);
    // toggled and dateChanged also fire when code sets a value, which is why prepareOnShow raises
    // preparing_. activated and clicked, used for the combo boxes and the delivery buttons, come
    // from the user alone, so refilling a combo box does not reload the lines.
    for (QCheckBox* box : {c_.postBox, c_.unitBox, c_.zeroLinesBox})
        ui::on(box, &QCheckBox::toggled, this, &TKajarendelesgyartas::onFilterChanged);
    for (QComboBox* choice : {c_.postChoice, c_.unitChoice, c_.deliveryRunChoice})
        ui::on(choice, &QComboBox::activated, this, &TKajarendelesgyartas::onFilterChanged);
    for (QDateEdit* date : {c_.firstDate, c_.secondDate})
        ui::on(date, &QDateEdit::dateChanged, this, &TKajarendelesgyartas::onFilterChanged);
    for (QLineEdit* time : {c_.firstTime, c_.secondTime}) {
        // The list is not reloaded at each typed digit but once the editing of the time is
        // finished.
        ui::on(time, &QLineEdit::editingFinished, this, &TKajarendelesgyartas::onFilterChanged);
        // "14:00" shown whole, not scrolled to its last digits in a squeezed row.
        time->setMinimumWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 24);
    }
    for (ui::TRadioGroup* group : {c_.producedGroup, c_.kindGroup})
        ui::on(group, &ui::TRadioGroup::itemIndexChanged, this, &TKajarendelesgyartas::onFilterChanged);
    for (QRadioButton* button : {c_.allDeliveriesButton, c_.receivedButton, c_.notReceivedButton, c_.deliveryRunButton})
        ui::on(button, &QRadioButton::clicked, this, &TKajarendelesgyartas::onDeliveryFilterClicked);

    // Push buttons in a dialog are auto-default, so Enter could press one of them. Here Enter
    // belongs to the quantity entry, see eventFilter.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    seeKeysFirst();
}

// Just stores the mode; applyMode brings it to the screen at the next showing. A number other than
// 1 or 2 is ignored and the earlier mode stays.
void TKajarendelesgyartas::SetOpenMode(int mode) {
    if (mode == 1 || mode == 2) mode_ = static_cast<ProductionMode>(mode);
}

// Works in two stages. The inner block sets the controls with preparing_ raised, so the filter
// handlers stay silent; after it the lines are loaded once, instead of once for each control that
// changed.
void TKajarendelesgyartas::prepareOnShow() {
    {
        // The rollback puts the old value back at the end of the block, also when an exception
        // leaves it, so the filters cannot stay deaf after a failed showing.
        const QScopedValueRollback quiet(preparing_, true);
        db::Dataset& orders = data_.orders();
        // Without a current order the key becomes 0, the business flag false and the head fields
        // empty, and the window still opens.
        const bool hasOrder = orders.isOpen() && orders.recNo() > 0;
        order_ = hasOrder ? orders.field(QStringLiteral("AZON")).toInt() : 0;
        // Only the exact text "T" marks a business order; a null or any other value gives false.
        business_ = hasOrder && orders.field(QStringLiteral("UZLET")).toString() == QLatin1String("T");
        // The invalid default matters twice: it turns into an empty deadline text, and it selects
        // the whole-day times further down.
        const QDateTime deadline = hasOrder ? orders.field(QStringLiteral("HATDATUM")).toDateTime() : QDateTime();
        c_.numberField->setText(hasOrder ? QString::number(order_) : QString());
        c_.customerField->setText(hasOrder ? orders.field(QStringLiteral("NEV")).toString() : QString());
        c_.takerField->setText(hasOrder ? orders.field(QStringLiteral("ROVIDNEV")).toString() : QString());
        c_.deadlineField->setText(deadline.toString(QStringLiteral("yyyy.MM.dd.hh:mm")));
        // The site name is read only when the dataset at hand carries that field; otherwise the
        // box stays empty.
        c_.siteField->setText(hasOrder && orders.hasField(QStringLiteral("ROVIDMEGNEV1"))
                                  ? orders.field(QStringLiteral("ROVIDMEGNEV1")).toString()
                                  : QString());
        // The lookups keep their choice between showings; the first time, the lists' current rows.
        for (const auto& [choice, rows] :
             {std::pair{c_.postChoice, &data_.posts()}, std::pair{c_.unitChoice, &data_.shopUnits()}}) {
            // The key has to be read before the box is filled again. It is invalid while the box
            // is still empty, and that is how the first showing is recognised.
            const QVariant kept = choice->currentData();
            FillChoice(choice, *rows, QStringLiteral("MEGNEV"),
                       kept.isValid() ? kept : rows->field(QStringLiteral("AZON")));
        }
        const QDate today = clock_->now().date();
        c_.firstDate->setDate(today);
        c_.secondDate->setDate(today);
        // A deadline at 14:30 puts 14:30 into both time fields, while the dates stay on today and
        // do not follow the deadline's day. Without a deadline the times run from 00:00 to 23:59.
        c_.firstTime->setText(deadline.isValid() ? twoDigitTime(deadline) : QStringLiteral("00:00"));
        c_.secondTime->setText(deadline.isValid() ? twoDigitTime(deadline) : QStringLiteral("23:59"));
        c_.allDeliveriesButton->setChecked(true);
        // currentFilter reads these controls in both modes, so a post, unit, kind or production
        // choice left from an earlier showing would still narrow the lines to be received.
        // Production mode keeps them on purpose of the next showing's filter.
        if (mode_ == ProductionMode::Receiving) {
            c_.postBox->setChecked(false);
            c_.unitBox->setChecked(false);
            c_.kindGroup->setItemIndex(static_cast<int>(KindFilter::All));
            c_.producedGroup->setItemIndex(static_cast<int>(ProducedFilter::All));
        }
        // Needs business_ from above and the delivery buttons already reset, because it reads
        // both.
        applyMode();
        // onFilterChanged returns early while preparing_ is set, so the enabled state of the two
        // lists has to be brought in line with their boxes here.
        c_.postChoice->setEnabled(c_.postBox->isChecked());
        c_.unitChoice->setEnabled(c_.unitBox->isChecked());
    }
    // The delivery times come first, because ReloadLines reads the chosen one when it builds the
    // filter.
    LoadDeliveryDates();
    ReloadLines();
    c_.lineGrid->setFocus();
    ui::CheckRequiredEdits(this, true);
}

// Visibility follows the mode and business_ together. A business order in production shows the
// filters in place of the head fields and offers delivery; a business order in receiving shows the
// head and offers closing. An order that is not a business one shows the head with neither button,
// and the delivery group and list are hidden too.
void TKajarendelesgyartas::applyMode() {
    const bool production = mode_ == ProductionMode::Production;
    setWindowTitle(production ? QStringLiteral("Gyártás rendelés") : QStringLiteral("Rendelés átvétel"));
    // The two radio buttons merely display the mode. The one for the other mode is disabled, so
    // the user cannot switch modes inside the window.
    c_.productionButton->setEnabled(production);
    c_.receivingButton->setEnabled(!production);
    (production ? c_.productionButton : c_.receivingButton)->setChecked(true);
    c_.deliveryGroup->setVisible(business_);
    c_.deliveryListButton->setVisible(business_);
    c_.deliverButton->setVisible(business_ && production);
    c_.closeOrderButton->setVisible(business_ && !production);
    const bool window = business_ && production;
    c_.filterGroup->setVisible(window);
    c_.headGroup->setVisible(!window);
    c_.deliveryRunChoice->setEnabled(c_.deliveryRunButton->isChecked());
}

// Takes a snapshot of the widgets and changes nothing, so it can be called at any moment, as
// onDeliverClicked does to get the time window alone. An unticked post or unit box leaves its
// field at the default, whatever its list shows.
ProductionFilter TKajarendelesgyartas::currentFilter() const {
    ProductionFilter f;
    f.mode = mode_;
    f.businessOrder = business_;
    f.order = order_;
    f.from = WindowEdge(c_.firstDate->date(), c_.firstTime->text(), false);
    f.to = WindowEdge(c_.secondDate->date(), c_.secondTime->text(), true);
    // With none of the three specific buttons checked the result is All, which also covers the
    // allDeliveriesButton chosen at each showing.
    f.delivery = c_.receivedButton->isChecked()      ? DeliveryFilter::Received
                 : c_.notReceivedButton->isChecked() ? DeliveryFilter::NotReceived
                 : c_.deliveryRunButton->isChecked() ? DeliveryFilter::DeliveryRun
                                                     : DeliveryFilter::All;
    // Filled in whichever delivery button is checked; with an empty list it is an invalid time. It
    // is f.delivery that tells whether a run was asked for.
    f.deliveryRun = c_.deliveryRunChoice->currentData().toDateTime();
    if (c_.postBox->isChecked()) f.post = c_.postChoice->currentData();
    if (c_.unitBox->isChecked()) f.unit = c_.unitChoice->currentData();
    f.zeroLines = c_.zeroLinesBox->isChecked();
    // An index below 0 becomes 0, the first item, so a group with nothing chosen does not yield a
    // value outside the enum.
    f.produced = static_cast<ProducedFilter>(std::max(0, c_.producedGroup->itemIndex()));
    f.kind = static_cast<KindFilter>(std::max(0, c_.kindGroup->itemIndex()));
    return f;
}

// The head background is stored before colourHead reads it, and the head colour is taken from the
// line that is current after the reload. The focus ends on the grid, so after each filter change
// the keys work on the list again.
void TKajarendelesgyartas::ReloadLines() {
    const ProductionFilter filter = currentFilter();
    const QString headBackground = business_ ? QStringLiteral("gray") : QStringLiteral("black");
    for (QLineEdit* field : {c_.numberField, c_.customerField, c_.takerField, c_.deadlineField, c_.siteField})
        field->setProperty("headBackground", headBackground);
    data_.reloadLines(filter);
    db::Dataset& lines = data_.lines();
    // An empty list has no current row to read a status from, so 0 goes along with the flag that
    // tells the two cases apart.
    colourHead(lines.recordCount() > 0 ? lines.field(QStringLiteral("STATUS")).toInt() : 0, lines.recordCount() == 0);
    // An empty list still shows its titles whole.
    c_.lineGrid->AutoSizeColumns();
    c_.lineGrid->setFocus();
}

// Takes the background from the property left by ReloadLines. The head can thus be recoloured for
// another line without a reload, as onQuantityClicked does.
void TKajarendelesgyartas::colourHead(int status, bool emptyList) {
    const QColor text = ProductionHeadColour(status, emptyList);
    for (QLineEdit* field : {c_.numberField, c_.customerField, c_.takerField, c_.deadlineField, c_.siteField})
        field->setStyleSheet(QStringLiteral("background: %1; color: %2;")
                                 .arg(field->property("headBackground").toString(), text.name()));
}

// An order that is not a business one has its delivery group hidden, so its list is left alone.
// Receiving asks for the runs of this order, production passes 0 instead of an order key. The
// rebuild puts the choice back on the first run, without firing the reload.
void TKajarendelesgyartas::LoadDeliveryDates() {
    if (!business_) return;
    c_.deliveryRunChoice->clear();
    // The time itself rides with its text: the filter binds it, never the text read back.
    for (const QDateTime& run : data_.deliveryRuns(mode_ == ProductionMode::Receiving ? order_ : 0))
        c_.deliveryRunChoice->addItem(DeliveryRunText(run), run);
    if (c_.deliveryRunChoice->count() > 0) c_.deliveryRunChoice->setCurrentIndex(0);
}

void TKajarendelesgyartas::onFilterChanged() {
    if (preparing_) return;
    c_.postChoice->setEnabled(c_.postBox->isChecked());
    c_.unitChoice->setEnabled(c_.unitBox->isChecked());
    ReloadLines();
}

// The list of runs is usable only while its own button is checked, so that is settled before the
// common reload.
void TKajarendelesgyartas::onDeliveryFilterClicked() {
    c_.deliveryRunChoice->setEnabled(c_.deliveryRunButton->isChecked());
    onFilterChanged();
}

// Gives a null value when the list is closed or has no current row, and the handlers stop on it.
// The const_cast is there because lines() is not const; the dataset is only read here.
QVariant TKajarendelesgyartas::currentLineKey() const {
    db::Dataset& lines = const_cast<ProductionData&>(data_).lines();
    return lines.isOpen() && lines.recNo() > 0 ? lines.field(QStringLiteral("KMTORZSAZON")) : QVariant();
}

// Without a current line the default state is returned. Both flags come from dates being present,
// and lineBusiness from the line's own field, which is separate from business_, the flag of the
// order on top.
LineState TKajarendelesgyartas::currentLine() const {
    db::Dataset& lines = const_cast<ProductionData&>(data_).lines();
    LineState state;
    if (!lines.isOpen() || lines.recNo() == 0) return state;
    state.received = !lines.field(QStringLiteral("ATVETELDATUM")).isNull();
    state.onDelivery = !lines.field(QStringLiteral("SZALLITODATUM")).isNull();
    state.lineBusiness = lines.field(QStringLiteral("UZLET")).toString() == QLatin1String("T");
    return state;
}

// Reached from the button, a double click and Enter alike. The dialog records and reloads by
// itself, so this handler only checks, opens it and tidies up the current row afterwards.
void TKajarendelesgyartas::onQuantityClicked() {
    // A named object lasts until the handler returns; an unnamed one would be destroyed in the
    // same statement.
    ui::ButtonDisabler disabled(c_.quantityButton);
    const QVariant line = currentLineKey();
    if (line.isNull()) return;
    // The order rows are reopened and placed on the same item, whose key is AZON there and
    // KMTORZSAZON in the line list.
    ReopenOrderRows(dm_);
    data_.orderRows().locate(QStringLiteral("AZON"), line);
    const bool production = mode_ == ProductionMode::Production;
    // An empty result means the step is allowed; otherwise it holds the text for the user.
    // Receiving is judged by the order's business flag as well as the line's state.
    const std::optional<QString> refusal =
        production ? ProduceRefusal(currentLine()) : ReceiveRefusal(currentLine(), business_);
    if (refusal) {
        ui::Messages::info(*refusal);
    } else {
        // The last argument tells the dialog whether the list shows lines regardless of
        // production. Only then can it count on finding the line again by key; under the "not
        // produced" filter a recorded line drops out.
        quantity_->SetQuantityMode(static_cast<int>(mode_), business_,
                                   c_.producedGroup->itemIndex() == static_cast<int>(ProducedFilter::All));
        quantity_->showQuantity();
        db::Dataset& lines = data_.lines();
        // Receiving moves down the list, so repeated Enter takes the lines in turn: from row 3 of
        // 8 to row 4, while row 8 stays where it is.
        if (!production && lines.recNo() > 0 && lines.recNo() < lines.recordCount()) lines.next();
    }
    // The current row or its status may have changed by now, so the head is coloured again from
    // the line as it stands.
    db::Dataset& lines = data_.lines();
    if (lines.recNo() > 0) colourHead(lines.field(QStringLiteral("STATUS")).toInt(), false);
}

// The change carries the time window of the filters as well as the line's key. The delivery times
// are loaded again at the end, since the step can add one.
void TKajarendelesgyartas::onDeliverClicked() {
    ui::ButtonDisabler disabled(c_.deliverButton);
    const QVariant line = currentLineKey();
    // The key is tested first, so an empty list ends here without a question.
    if (line.isNull() || !ui::Messages::question(QStringLiteral("Valóban szállítóra teszi?"))) return;
    const ProductionFilter filter = currentFilter();
    LineChange change;
    change.step = LineStep::Deliver;
    change.line = line.toInt();
    change.from = filter.from;
    change.to = filter.to;
    change.when = clock_->now();
    change.operatorKey = operatorKey();
    data_.changeLine(change);
    // The row number is read before the reload starts, so the position from the old list goes
    // along with the key.
    data_.reloadLinesOn(line, data_.lines().recNo());
    LoadDeliveryDates();
}

// The rule is checked before the question, so the user is not asked to confirm something that is
// then refused. The focus returns to the grid in each outcome, also when no line is current.
void TKajarendelesgyartas::onUndeliverClicked() {
    ui::ButtonDisabler disabled(c_.undeliverButton);
    const QVariant line = currentLineKey();
    if (!line.isNull()) {
        if (const std::optional<QString> refusal = UndeliverRefusal(currentLine())) {
            ui::Messages::info(*refusal);
        } else if (ui::Messages::question(QStringLiteral("Valóban törli a szállítóról?"))) {
            LineChange change;
            change.step = LineStep::Undeliver;
            change.line = line.toInt();
            // A zero wrapped as a value, which is different from leaving the quantity null.
            change.quantity = QVariant::fromValue(db::Decimal());
            change.operatorKey = operatorKey();
            data_.changeLine(change);
            data_.reloadLinesOn(line, data_.lines().recNo());
            LoadDeliveryDates();
        }
    }
    c_.lineGrid->setFocus();
}

// Closes the order only when its key is above 1 and the user agrees. With no deposit it is closed
// without a refund, with a deposit and a yes it is closed with one, and with a deposit and a no it
// stays open after a warning.
void TKajarendelesgyartas::onCloseOrderClicked() {
    ui::ButtonDisabler disabled(c_.closeOrderButton);
    if (order_ > 1 && ui::Messages::question(QStringLiteral("Valóban lezárja?"))) {
        OrderWriter writer(dm_, operatorKey(), ownUnit());
        // A deposit never goes with the closing unaccounted: it is paid back or the order stays.
        const bool holdsDeposit = writer.depositHeld(order_) != db::Decimal();
        // The second question appears only when money is held, so refund can never be true without
        // a deposit.
        const bool refund =
            holdsDeposit && ui::Messages::question(QStringLiteral("Az előleget vissza adjuk a vevőnek készpénzben?"));
        if (holdsDeposit && !refund)
            ui::Messages::warning(
                QStringLiteral("Előleggel rendelkező rendelés csak az előleg visszaadásával zárható le!"));
        else
            writer.closeOrder(order_, refund);
    }
    // The window goes away in each of these cases, also when the user declined the closing.
    accept();
}

// The unit is remembered by key and not by position, and restored after the other window closes.
// If the key is no longer in the list, findData gives -1 and the choice is left as it is.
void TKajarendelesgyartas::onDeliveryListClicked() {
    ui::ButtonDisabler disabled(c_.deliveryListButton);
    const QVariant unit = c_.unitChoice->currentData();
    deliveryList_->showDeliveryList();
    const int index = c_.unitChoice->findData(unit);
    if (index >= 0) c_.unitChoice->setCurrentIndex(index);
}

// The picker gets the chosen unit even when the unit box is unticked, and 0 when nothing is
// chosen. Of the time window only the lower edge goes along. The lines are reloaded however the
// picker ended.
void TKajarendelesgyartas::onSupplementClicked() {
    ui::ButtonDisabler disabled(c_.supplementButton);
    supplement_->SetPickMode(1, c_.unitChoice->currentData().toInt());
    supplement_->showPicker(WindowEdge(c_.firstDate->date(), c_.firstTime->text(), false));
    ReloadLines();
}

// Prints the lines as the grid has them, so the active filters apply to the paper too, and the
// heading repeats the post and unit choice.
void TKajarendelesgyartas::onListClicked() {
    ui::ButtonDisabler disabled(c_.listButton);
    ProductionListHeading heading;
    heading.caption = c_.postBox->isChecked() ? c_.postChoice->currentText() : QStringLiteral("Összes poszt");
    heading.unitName = c_.unitBox->isChecked() ? c_.unitChoice->currentText() : QStringLiteral("Összes egység");
    heading.operatorName = session_.operatorName();
    // With the unit box unticked the name says all units, while the key falls back to the
    // session's own unit.
    heading.unit = c_.unitBox->isChecked() ? c_.unitChoice->currentData().toInt() : session_.unitKey();
    heading.seller = session_.sellerKey();
    const report::PreparedReport prepared = PrepareProductionList(dm_, ProductionList::Lines, data_.lines(), heading);
    // An empty output is allowed: the report is prepared and then not sent anywhere.
    if (print_) print_(prepared, ReceiptPrinterOf(dm_, session_.workstation()));
}

// Enter on a watched widget opens the quantity entry, and true keeps the key from reaching that
// widget. An exception must not travel through Qt's event delivery, hence runGuarded around the
// call.
bool TKajarendelesgyartas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::runGuarded([this] { onQuantityClicked(); });
            return true;
        }
        // Insert is swallowed on the grid alone; in other widgets it keeps its usual effect.
        if (key->key() == Qt::Key_Insert && watched == c_.lineGrid) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
