/*
 * Runs the pre-order item window on datasets fetched by name from the data module, with the stock
 * in the upper grid and the order's lines in the lower. The current rows of those datasets steer
 * the actions: the stock row is what gets added, the line row what gets changed or deleted. The
 * session is looked up through the window registry at each use, and 0 stands in for its keys when
 * there is none. Every action ends in reloadItems, which also refreshes the total and the search
 * captions.
 */
#include "frontdesk/products/KajarendelestetelekUnit.h"

#include "ui_KajarendelestetelekUnit.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>
#include <QStyle>

namespace kelvora {
namespace {

// Shared by the column headers and the searches, so that a reset search shows the normal header
// text again.
const QString kResting = QStringLiteral("MEGNEVEZÉS :");

// The order's lines coloured by their origin and production state.
class OrderItemDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // Called separately for the text and the background of a cell, so the row's state is read anew
    // for each of them.
    CellColours colours(const QModelIndex& index) const {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        db::Dataset* ds = model ? model->dataset() : nullptr;
        // Guards against a foreign model, a model without a dataset, and a row index beyond the
        // records now loaded.
        if (!ds || index.row() >= ds->recordCount()) return {QColor(Qt::white), std::nullopt};
        const auto at = [&](const char* field) {
            const int column = ds->fieldIndex(QString::fromLatin1(field));
            // fieldIndex is negative for an unknown column; value is then not called and the field
            // counts as null.
            return column >= 0 ? ds->value(index.row(), column) : QVariant();
        };
        OrderItemState row;
        row.option = at("OPCIO").toString();
        row.origin = at("HONNAN").toInt();
        row.ordered = AmountOf(at("MENNYISEG"));
        row.produced = AmountOf(at("GYARTOTTMENNYISEG"));
        row.received = AmountOf(at("ATVETTMENNYISEG"));
        row.orderedLine = at("RENDELES").toString();
        return OrderItemCellColours(row, model->columnField(index.column()));
    }
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        // A selected row takes its colours from the palette, so the state colouring is hidden
        // while the row is selected.
        return selected ? option.palette.highlightedText().color() : colours(index).text;
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        if (selected) return option.palette.highlight();
        const CellColours c = colours(index);
        // Black is the fallback when the rules name no background.
        return c.background ? QBrush(*c.background) : QBrush(Qt::black);
    }
};

}  // namespace

TKajarendelestetelek::TKajarendelestetelek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kajarendelestetelek>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajarendelestetelek"));
    // The grid shows the data module's own dataset and not a copy, so moving the selection moves
    // the current row that BitBtn1Click relies on.
    ui_->DBGrid1->setDataset(&dm_.dataset(QStringLiteral("Raktarkeszlet")));
    ui_->DBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("AR")},
                                             {kResting, QStringLiteral("EGYSÉGÁR")});
    ui_->DBGrid1->datasetModel()->setColumnAlignment(1, Qt::AlignHCenter);
    ui_->DBGrid1->setColumnWidth(0, 700);
    ui_->DBGrid2->setDataset(&dm_.dataset(QStringLiteral("KMTorzs_Lekerdez")));
    ui_->DBGrid2->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"), QStringLiteral("MENNYISEG"),
         QStringLiteral("KAJAAR")},
        {kResting, QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR")});
    ui_->DBGrid2->setColumnWidth(0, 420);
    // Parented to the grid because setItemDelegate does not take ownership.
    ui_->DBGrid2->setItemDelegate(new OrderItemDelegate(ui_->DBGrid2));
    for (ui::TAutosizeDBGrid* grid : {ui_->DBGrid1, ui_->DBGrid2}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        UseBlackGrid(grid);
        grid->installEventFilter(this);
    }
    // Made after the columns are set, since each search works on the MEGNEV column.
    stockSearch_ = new ui::GridTypeAhead(ui_->DBGrid1, QStringLiteral("MEGNEV"), kResting, true);
    itemSearch_ = new ui::GridTypeAhead(ui_->DBGrid2, QStringLiteral("MEGNEV"), kResting, true);
    // Pictures without captions, as the rights catalogue lists them.
    ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui_->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Clicks and double-clicks share one handler per action, and each connection is wrapped in
    // ui::guarded.
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->DBGrid1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->DBGrid2, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn3Click(); }));
}

TKajarendelestetelek::~TKajarendelestetelek() = default;

ui::TAutosizeDBGrid* TKajarendelestetelek::DBGrid1() const { return ui_->DBGrid1; }
ui::TAutosizeDBGrid* TKajarendelestetelek::DBGrid2() const { return ui_->DBGrid2; }
QLabel* TKajarendelestetelek::Panel10() const { return ui_->Panel10; }

// Numbers start at 1, as in the widget names: 1 gives BitBtn1 and 4 gives BitBtn4, while 0 or 5
// gives null, which the caller must expect.
QPushButton* TKajarendelestetelek::button(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

// Gives 0 when the order dataset has no current row, as a null value converts to 0.
int TKajarendelestetelek::orderKey() { return CurrentField(dm_.dataset(QStringLiteral("Rendjegy")), "AZON").toInt(); }

void TKajarendelestetelek::RecalcOrderTotal() {
    // Not cached: the pointer may be null, and each use has to cope with that.
    const Session* session = FindSession(windows_);
    const db::Decimal total =
        OrderTotal(dm_, orderKey(), session ? session->unitKey() : 0, session ? session->operatorKey() : 0);
    ui_->Panel10->setText(AmountText(QVariant::fromValue(total)));
}

void TKajarendelestetelek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt calls showEvent itself, outside the guarded connections, so the work needs its own guard.
    ui::runGuarded([this] { FormShow(); });
}

void TKajarendelestetelek::FormShow() {
    resetCaptions();
    RecalcOrderTotal();
    ui_->DBGrid1->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajarendelestetelek::resetCaptions() {
    stockSearch_->reset();
    itemSearch_->reset();
}

// Puts the selection back after rereading. With locateField the row is found by key; without it
// the old record number is kept but capped at the new count, so after removing row 5 of 5 the
// selection goes to row 4.
void TKajarendelestetelek::reloadItems(const char* locateField, const QVariant& value) {
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    // Taken first, because closing the dataset loses the current record.
    const int recNo = items.recNo();
    items.close();
    items.open();
    items.fetchAll();
    if (locateField)
        items.locate(QString::fromLatin1(locateField), value);
    else if (recNo > 0)
        items.setRecNo(std::min(recNo, items.recordCount()));
    RecalcOrderTotal();
    // Text typed into a search belonged to the old selection, so both searches start again.
    resetCaptions();
}

void TKajarendelestetelek::BitBtn1Click() {
    // Blocks a second click while the quantity dialog is open, and enables the button again on
    // every way out.
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    // No product on offer is current: there is nothing to add.
    if (!itemDialog_ || CurrentField(dm_.dataset(QStringLiteral("Raktarkeszlet")), "KAJAAZON").isNull()) return;
    const Session* session = FindSession(windows_);
    itemDialog_->SetItemMode(PreOrderView, 1, 0, true, true, session ? session->unitKey() : 0, 0);
    itemDialog_->showItemQuantity();
    // No key of the new line is known here, so the selection stays at its former position.
    reloadItems(nullptr, {});
}

void TKajarendelestetelek::BitBtn3Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    const QVariant line = CurrentField(items, "KMTORZSAZON");
    db::Dataset& lines = dm_.dataset(QStringLiteral("KMTorzs"));
    // The grid shows a joined list, while the dialog is to work on the line itself, so this
    // dataset must be open and standing on that line before the dialog is shown.
    if (!lines.isOpen()) lines.open();
    if (!itemDialog_ || line.isNull() || !lines.locate(QStringLiteral("AZON"), line)) return;
    const Session* session = FindSession(windows_);
    itemDialog_->SetItemMode(PreOrderView, 2, 0, true, true, session ? session->unitKey() : 0, 0);
    itemDialog_->showItemQuantity();
    // The key was read before the dialog ran, so it still names the right line after the reread.
    reloadItems("KMTORZSAZON", line);
}

void TKajarendelestetelek::BitBtn2Click() {
    // Pressing Delete in a grid comes here without passing through the button, so a disabled
    // button must be respected explicitly.
    if (!ui_->BitBtn2->isEnabled()) return;
    ui::ButtonDisabler disabled(ui_->BitBtn2);
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    const QVariant line = CurrentField(items, "KMTORZSAZON");
    // Nothing selected, or No: nothing changes.
    if (line.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // Evaluated before anything is deleted, as both the deletion and the later choice of selection
    // depend on it.
    const bool option = CurrentField(items, "OPCIO").toString() != QLatin1String("F");
    {
        // The deletion takes effect as one unit through commit; if a call throws, commit is
        // skipped.
        db::ActionGuard guard(dm_.connection());
        if (option) {
            // An option is removed by its own key, not by that of the line it belongs to.
            DeleteOption(dm_, CurrentField(items, "KMOTORZSAZON").toInt());
        } else {
            const Session* session = FindSession(windows_);
            DeleteLine(dm_, line.toInt(), session ? session->unitKey() : 0, session ? session->operatorKey() : 0);
        }
        guard.commit();
    }
    // These datasets may still hold the deleted row. Only open ones are reread; a closed one reads
    // current data when it is next opened.
    for (const char* name : {"KMTorzs", "KMOTorzs"}) {
        db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
        if (!ds.isOpen()) continue;
        ds.close();
        ds.open();
        ds.fetchAll();
    }
    // The parent line survives the loss of an option and is selected again by key; a deleted line
    // leaves only its position.
    if (option)
        reloadItems("KMTORZSAZON", line);
    else
        reloadItems(nullptr, {});
}

bool TKajarendelestetelek::eventFilter(QObject* watched, QEvent* event) {
    // Other events and other widgets go to the base class untouched.
    if (event->type() != QEvent::KeyPress || (watched != ui_->DBGrid1 && watched != ui_->DBGrid2))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Going through click() means a disabled button also blocks the key.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        (watched == ui_->DBGrid1 ? ui_->BitBtn1 : ui_->BitBtn3)->click();
        return true;
    }
    if (key == Qt::Key_Delete) {
        // This call bypasses the guarded click connection, so it is wrapped separately.
        ui::runGuarded([this] { BitBtn2Click(); });
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Both searches are cleared on changing grids, so a half-typed name is not continued on
        // return.
        resetCaptions();
        (watched == ui_->DBGrid1 ? ui_->DBGrid2 : ui_->DBGrid1)->setFocus();
        return true;
    }
    // Keys not handled above, letters among them, go on to the grid and its search.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
