/*
 * Gathers items from the stock list into waiting lines and turns them into a supplementary order
 * or a return. SetItemsMode fixes the kind, unit, return store and deadline before the window is
 * shown; prepareOnShow then fills the lists and grids from them. The lines are gathered under the
 * unit and operator keys, and adding, changing or deleting one ends in reloadGathered.
 * onTakeClicked checks the lines and writes the order, while reject drops them. On the way out the
 * order list is told which order to reload on.
 */
#include "frontdesk/preorders/Kajarendelespottetelek.h"

#include "ui_Kajarendelespottetelek.h"

#include "core/SaleChecks.h"
#include "core/Session.h"
#include "core/StockZeroing.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/ChoiceList.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RefusalScope.h"
#include "shared/RequiredFields.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace kelvora {
namespace {

const QString kResting = QStringLiteral("MEGNEVEZÉS :");

// With the dataset closed or on no record the result is an invalid QVariant, which reads as 0 or
// as empty text; callers rely on that instead of checking the dataset themselves.
QVariant currentOf(db::Dataset& ds, const char* field) {
    return ds.isOpen() && ds.recNo() > 0 ? ds.field(QString::fromLatin1(field)) : QVariant();
}

}  // namespace

TKajarendelespottetelek::TKajarendelespottetelek(db::DataModule& dm, const Session& session, const Clock& clock,
                                                 QWidget* parent)
    : PreOrderWindow(dm, session, clock, parent), data_(dm), print_(PreviewReports()) {
    Ui::Kajarendelespottetelek form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelespottetelek"));
    c_.nameField = designed<QLineEdit>(this, "Edit1");
    c_.yearField = designed<QLineEdit>(this, "Edit2");
    c_.monthField = designed<QLineEdit>(this, "Edit3");
    c_.dayField = designed<QLineEdit>(this, "Edit4");
    c_.timeField = designed<QLineEdit>(this, "MaskEdit1");
    c_.weekdayField = designed<QLineEdit>(this, "Edit5");
    c_.producerChoice = designed<QComboBox>(this, "DBLookupComboBox1");
    c_.unitChoice = designed<QComboBox>(this, "DBLookupComboBox2");
    c_.storeChoice = designed<QComboBox>(this, "DBLookupComboBox3");
    c_.unitLabel = designed<QLabel>(this, "Label3");
    c_.storeLabel = designed<QLabel>(this, "Label4");
    c_.stockGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    c_.gatheredGrid = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    c_.quantityGroup = designed<ui::TRadioGroup>(this, "RadioGroup1");
    c_.kindGroup = designed<ui::TRadioGroup>(this, "RadioGroup2");
    c_.newLineButton = designed<QPushButton>(this, "BitBtn1");
    c_.deleteLineButton = designed<QPushButton>(this, "BitBtn2");
    c_.changeLineButton = designed<QPushButton>(this, "BitBtn3");
    c_.zeroStoreButton = designed<QPushButton>(this, "BitBtn4");
    c_.takeButton = designed<QPushButton>(this, "BitBtn5");
    c_.exitButton = designed<QPushButton>(this, "BitBtn6");
    // The button order is the value order of StockQuantityFilter, since ReloadStoreStock casts the
    // index to it; ">0" is index 1, for example. Moving a label without the enum would filter by
    // something else. The kind group below works the same way.
    c_.quantityGroup->setItems({QStringLiteral("Mind"), QStringLiteral(">0"), QStringLiteral("=0"),
                                QStringLiteral("<0"), QStringLiteral("<>0")});
    c_.kindGroup->setItems({QStringLiteral("Mind"), QStringLiteral("Süti"), QStringLiteral("Kellék")});
    c_.quantityGroup->setItemIndex(0);
    c_.kindGroup->setItemIndex(0);

    c_.stockGrid->setDataset(&data_.stock());
    c_.stockGrid->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")},
        {kResting, QStringLiteral("MENNYISÉG"), QStringLiteral("EGYSÉGÁR")});
    c_.gatheredGrid->setDataset(&data_.gathered());
    c_.gatheredGrid->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"), QStringLiteral("MENNYISEG"),
         QStringLiteral("KAJAAR")},
        {kResting, QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR")});
    c_.gatheredGrid->setItemDelegate(new OrderLineDelegate(c_.gatheredGrid));
    for (ui::TAutosizeDBGrid* grid : {c_.stockGrid, c_.gatheredGrid})
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stockSearch_ = new ui::GridTypeAhead(c_.stockGrid, QStringLiteral("MEGNEV"), kResting, true);
    gatheredSearch_ = new ui::GridTypeAhead(c_.gatheredGrid, QStringLiteral("MEGNEV"), kResting, true);
    gatheredSearch_->alsoSearch(&data_.orderRows(), QStringLiteral("MEGNEV"));

    ui::on(c_.newLineButton, &QPushButton::clicked, this, &TKajarendelespottetelek::onNewLineClicked);
    ui::on(c_.deleteLineButton, &QPushButton::clicked, this, &TKajarendelespottetelek::onDeleteLineClicked);
    ui::on(c_.changeLineButton, &QPushButton::clicked, this, &TKajarendelespottetelek::onChangeLineClicked);
    ui::on(c_.zeroStoreButton, &QPushButton::clicked, this, &TKajarendelespottetelek::onZeroStoreClicked);
    ui::on(c_.takeButton, &QPushButton::clicked, this, &TKajarendelespottetelek::onTakeClicked);
    ui::on(c_.exitButton, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(c_.stockGrid, &QAbstractItemView::doubleClicked, this, &TKajarendelespottetelek::onNewLineClicked);
    ui::on(c_.gatheredGrid, &QAbstractItemView::doubleClicked, this, &TKajarendelespottetelek::onChangeLineClicked);
    for (ui::TRadioGroup* group : {c_.quantityGroup, c_.kindGroup})
        ui::on(group, &ui::TRadioGroup::itemIndexChanged, this, [this] {
            // preparing_ is true while code sets the groups itself, so a change of both does not
            // load the stock twice.
            if (!preparing_) ReloadStoreStock();
        });
    deadline_.bind(this, c_.yearField, c_.monthField, c_.dayField, c_.timeField, c_.weekdayField,
                   [this](DeadlineField field) { onDeadlineLeft(field); });
    seeKeysFirst();
}

void TKajarendelespottetelek::SetItemsMode(int mode, int unit, int returnStore, const QDateTime& deadline) {
    if (mode != 1 && mode != 2) return;
    // The cast relies on SupplementKind numbering its kinds 1 and 2 like the mode; the check above
    // keeps other numbers out.
    kind_ = static_cast<SupplementKind>(mode);
    unit_ = unit;
    returnStore_ = returnStore;
    startDeadline_ = deadline;
    // Kept so that leaving without a new order returns the order list to where it stood; 0 when no
    // order is current.
    rememberedOrder_ = currentOf(data_.orders(), "AZON").toInt();
    const bool supplementary = kind_ == SupplementKind::Supplementary;
    setWindowTitle(supplementary ? QStringLiteral("Előrendelés pót tételeinek kiválasztása")
                                 : QStringLiteral("Visszáru tételeinek kiválasztása"));
    c_.unitLabel->setVisible(supplementary);
    c_.unitChoice->setVisible(supplementary);
    c_.storeLabel->setVisible(!supplementary);
    c_.storeChoice->setVisible(!supplementary);
}

// The order of steps matters: the unit list must be filled before ShowDeliveryDay reads its text,
// and the filters set before ReloadStoreStock reads them. The waiting lines belong to the pattern
// row, which is therefore selected before they are loaded.
void TKajarendelespottetelek::prepareOnShow() {
    FillChoice(c_.unitChoice, data_.units(), QStringLiteral("MEGNEV"), unit_);
    FillChoice(c_.storeChoice, data_.stores(), QStringLiteral("MEGNEV"), returnStore_);
    FillChoice(c_.producerChoice, data_.producers(), QStringLiteral("ROVIDNEV"), operatorKey());
    OrderEntryData entry(dm_);
    entry.selectPatternRow();
    reloadGathered({});
    {
        const QScopedValueRollback quiet(preparing_, true);
        const bool supplementary = kind_ == SupplementKind::Supplementary;
        c_.quantityGroup->setItemIndex(
            static_cast<int>(supplementary ? StockQuantityFilter::All : StockQuantityFilter::Positive));
        c_.kindGroup->setItemIndex(static_cast<int>(supplementary ? StockKindFilter::All : StockKindFilter::Cakes));
    }
    ReloadStoreStock();
    // Only a supplementary order takes over the deadline it was given, and then only if it is
    // valid; a return starts from now. The parts are written with leading zeros, so five past
    // seven in the morning becomes 07:05.
    const QDateTime start =
        kind_ == SupplementKind::Supplementary && startDeadline_.isValid() ? startDeadline_ : clock_->now();
    setDeadline({start.toString(QStringLiteral("yyyy")), start.toString(QStringLiteral("MM")),
                 start.toString(QStringLiteral("dd")), start.toString(QStringLiteral("hh:mm"))});
    ShowDeliveryDay();
    c_.stockGrid->setFocus();
    ui::CheckRequiredEdits(this, true);
}

DeadlineText TKajarendelespottetelek::deadline() const { return deadline_.text(); }

void TKajarendelespottetelek::setDeadline(const DeadlineText& fields) { deadline_.setText(fields); }

void TKajarendelespottetelek::onDeadlineLeft(DeadlineField field) {
    // No value means nothing to refresh. True refreshes in any case; false does so only for the
    // time field, because the order's name contains the time text as well as the weekday.
    const std::optional<bool> weekday = deadline_.leave(field, clock_->now().date());
    if (weekday && (*weekday || field == DeadlineField::Time)) ShowDeliveryDay();
}

void TKajarendelespottetelek::ShowDeliveryDay() {
    const WeekdayLook look = deadline_.showWeekday(clock_->now().date());
    // The name is rebuilt in full each time, replacing what the field held: unit "Bolt", weekday
    // "péntek" and 07:05 give "Üzlet+ Bolt péntek 07:05". Returns use the unit's text too, as its
    // list is hidden but still filled. The whole name is cut at 80 characters.
    const QString place =
        kind_ == SupplementKind::Supplementary ? QStringLiteral("Üzlet+ ") : QStringLiteral("Üzlet- ");
    c_.nameField->setText(
        (place + c_.unitChoice->currentText() + QLatin1Char(' ') + look.name + QLatin1Char(' ') + c_.timeField->text())
            .left(80));
}

void TKajarendelespottetelek::ReloadStoreStock() {
    data_.reloadStock(static_cast<StockQuantityFilter>(std::max(0, c_.quantityGroup->itemIndex())),
                      static_cast<StockKindFilter>(std::max(0, c_.kindGroup->itemIndex())));
    if (data_.stock().recordCount() > 0) c_.stockGrid->AutoSizeColumns();
    c_.stockGrid->setFocus();
}

// Loads the waiting lines of this unit and operator and, given a line key, goes back to that line.
// A null key leaves the cursor where loading put it. Both type-ahead searches start afresh
// afterwards.
void TKajarendelespottetelek::reloadGathered(const QVariant& line) {
    EntryLines whose;
    whose.unit = unit_;
    whose.operatorKey = operatorKey();
    OrderEntryData(dm_).loadLines(whose);
    if (!line.isNull()) data_.gathered().locate(QStringLiteral("KMTORZSAZON"), line);
    stockSearch_->reset();
    gatheredSearch_->reset();
}

void TKajarendelespottetelek::onNewLineClicked() {
    ui::ButtonDisabler disabled(c_.newLineButton);
    if (currentOf(data_.stock(), "KAJAAZON").isNull()) return;
    // 1 adds to an order and 3 to a return; onChangeLineClicked uses 2 for both kinds.
    const int mode = kind_ == SupplementKind::Supplementary ? 1 : 3;
    // The line waits on the pattern row under the unit the gathered lines are keyed by.
    itemDialog_->SetItemMode(PreOrderView, mode, 0, true, true, unit_, 0);
    itemDialog_->showItemQuantity();
    reloadGathered({});
    // Steps to the next stock row so that items can be entered one after another: from row 3 of 12
    // to 4, while row 12 stays. This happens however the item dialog was left.
    db::Dataset& stock = data_.stock();
    if (stock.recNo() > 0 && stock.recNo() < stock.recordCount()) stock.next();
}

void TKajarendelespottetelek::onChangeLineClicked() {
    ui::ButtonDisabler disabled(c_.changeLineButton);
    const QVariant line = currentOf(data_.gathered(), "KMTORZSAZON");
    db::Dataset& rows = data_.orderRows();
    // orderRows is put on the gathered line's own record before the dialog opens; if it is closed
    // or lacks the key, nothing opens.
    if (line.isNull() || !rows.isOpen() || !rows.locate(QStringLiteral("AZON"), line)) return;
    itemDialog_->SetItemMode(PreOrderView, 2, 0, true, true, unit_, 0);
    itemDialog_->showItemQuantity();
    reloadGathered(line);
}

void TKajarendelespottetelek::onDeleteLineClicked() {
    // The Delete key reaches this method through eventFilter without passing the button, so a
    // disabled button has to be honoured here.
    if (!c_.deleteLineButton->isEnabled()) return;
    ui::ButtonDisabler disabled(c_.deleteLineButton);
    db::Dataset& gathered = data_.gathered();
    const QVariant line = currentOf(gathered, "KMTORZSAZON");
    if (line.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    OrderEntryData entry(dm_);
    // An option is deleted by its own key and its line stays, so the reload returns to that line.
    // A deleted line leaves nothing to return to, hence the null key.
    const bool option = currentOf(gathered, "OPCIO").toString() != QLatin1String("F");
    if (option)
        entry.deleteOption(currentOf(gathered, "KMOTORZSAZON").toInt());
    else
        entry.deleteLine(line.toInt(), unit_, operatorKey());
    reloadGathered(option ? line : QVariant());
}

void TKajarendelespottetelek::onZeroStoreClicked() {
    ui::ButtonDisabler disabled(c_.zeroStoreButton);
    // This is the store the goods leave, the current record of warehouses(), not the return store
    // chosen in the list.
    db::Dataset& store = data_.warehouses();
    ZeroWarehouseConfirmedTwice(dm_, currentOf(store, "AZON").toInt(), currentOf(store, "MEGNEV").toString(),
                                ownUnit());
}

void TKajarendelespottetelek::backToOrderList(int order) {
    if (list_) list_->ReloadOrdersOn(order);
}

// The checks run in this order: gathered lines, unit or stores, stock, the question, then the
// date. A refused unit, store, stock or date leaves the window open for correction, while having
// no lines or not answering Yes closes it with the list back on rememberedOrder_.
void TKajarendelespottetelek::onTakeClicked() {
    ui::ButtonDisabler disabled(c_.takeButton);
    const int operatorKey = session_.operatorKey();
    if (data_.gatheredCount(unit_, operatorKey) == 0) {
        ui::Messages::info(QStringLiteral("Nincs rendezésre váró tétel!"));
        backToOrderList(rememberedOrder_);
        // accept() is used here because reject() would ask whether to leave and then drop the
        // pattern lines.
        return accept();
    }
    const bool supplementary = kind_ == SupplementKind::Supplementary;
    // An order of no unit, a return into the store it leaves or of more than that store
    // holds is refused before anything is written.
    const int fromStore = currentOf(data_.warehouses(), "AZON").toInt();
    const int toStore = c_.storeChoice->currentData().toInt();
    QString refusal;
    if (supplementary && unit_ <= 0)
        refusal = QStringLiteral("\"Egység\" nincs kiválasztva!");
    else if (!supplementary && toStore <= 0)
        refusal = QStringLiteral("\"V.Raktár\" nincs kiválasztva!");
    else if (!supplementary && toStore == fromStore)
        refusal = QStringLiteral("A visszáru nem mehet ugyanabba a raktárba, ahonnan indul!");
    else if (!supplementary) {
        const QStringList beyond = data_.beyondStock(unit_, operatorKey, fromStore);
        if (!beyond.isEmpty())
            refusal = QStringLiteral("Több menne vissza, mint amennyi a raktárban van: %1").arg(beyond.join(", "));
    }
    if (!refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    // Any answer but Yes keeps the gathered lines for the next time.
    if (!ui::Messages::question(supplementary ? QStringLiteral("Valóban felveszi a pót rendelést?")
                                              : QStringLiteral("Valóban felveszi a visszárut?"))) {
        backToOrderList(rememberedOrder_);
        return accept();
    }
    const std::optional<QDate> date = DeadlineDate(deadline());
    const std::optional<QTime> time = DeadlineTime(c_.timeField->text());
    if (!date) {
        ui::Messages::warning(QStringLiteral("A határidő dátuma hibás!"));
        c_.yearField->setFocus();
        return;
    }
    ui::BusyCursor busy;
    SupplementOrder order;
    order.kind = kind_;
    order.name = c_.nameField->text();
    // Only the date is compulsory; without a usable time the deadline is set to 12:00.
    order.deadline = QDateTime(*date, time.value_or(QTime(12, 0)));
    order.now = clock_->now();
    order.unit = unit_;
    order.producer = c_.producerChoice->currentData();
    order.producerShortName = c_.producerChoice->currentText();
    order.operatorKey = operatorKey;
    order.store = fromStore;
    order.returnStore = toStore;
    order.deskUnit = session_.unitKey();
    const int key = data_.createOrder(order);
    if (!supplementary) {
        data_.stock().fetchAll();
        // The report below reads gathered(), so the new order's lines are loaded before it is
        // prepared.
        data_.loadOrderLines(key, unit_, operatorKey);
        ProductionListHeading heading;
        heading.caption = QString::number(key);
        heading.unitName = session_.unitName();
        heading.operatorName = session_.operatorName();
        heading.unit = order.deskUnit;
        heading.seller = session_.sellerKey();
        const report::PreparedReport prepared =
            PrepareProductionList(dm_, ProductionList::Returns, data_.gathered(), heading);
        if (print_) print_(prepared, ReceiptPrinterOf(dm_, session_.workstation()));
    }
    backToOrderList(key);
    accept();
}

// Escape and the window's close button end here too, as QDialog sends both to reject(), so they
// ask the same question as the exit button. Any answer but Yes keeps the window open.
void TKajarendelespottetelek::reject() {
    if (!ui::Messages::question(QStringLiteral("Valóban kilép?"))) return;
    ui::runGuarded([this] {
        {
            const QScopedValueRollback quiet(preparing_, true);
            c_.quantityGroup->setItemIndex(0);
            c_.kindGroup->setItemIndex(0);
        }
        // Leaving this way gives up the gathered lines, unlike a No in onTakeClicked, which keeps
        // them.
        OrderEntryData(dm_).dropPatternLines(unit_, operatorKey());
        backToOrderList(rememberedOrder_);
    });
    QDialog::reject();
}

bool TKajarendelespottetelek::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    std::function<void()> action;
    // Enter would otherwise reach the dialog's default button; in the grids it adds or changes a
    // line instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == c_.stockGrid)
        action = [this] { onNewLineClicked(); };
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == c_.gatheredGrid)
        action = [this] { onChangeLineClicked(); };
    else if (key == Qt::Key_Delete && watched == c_.gatheredGrid)
        action = [this] { onDeleteLineClicked(); };
    if (action) {
        ui::runGuarded(action);
        return true;
    }
    // Tab swaps between the two grids; from any other watched widget it goes to the stock grid.
    // Returning true keeps Qt's own tab order out of it.
    if (key == Qt::Key_Tab) {
        (watched == c_.stockGrid ? static_cast<QWidget*>(c_.gatheredGrid) : c_.stockGrid)->setFocus();
        stockSearch_->reset();
        gatheredSearch_->reset();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
