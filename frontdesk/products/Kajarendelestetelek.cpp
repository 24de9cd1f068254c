/*
 * Lets the user build up a pre-order from two grids, the stock on offer and the order's lines.
 * Adding and changing go through a separate quantity dialog, which must be set with setItemDialog
 * or those actions do nothing. Deleting runs here inside a database guard. After each action the
 * lines are reread, the selection is put back and the total is recalculated. Keyboard input on
 * both grids passes through the event filter, which leads to the same handlers as the buttons.
 */
#include "frontdesk/products/Kajarendelestetelek.h"

#include "ui_Kajarendelestetelek.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>
#include <QStyle>

namespace kelvora {
namespace {

// Serves both as the header of the name columns and as the text the type-ahead searches return to.
const QString kResting = QStringLiteral("MEGNEVEZÉS :");

// The order's lines coloured by their origin and production state.
class OrderItemDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // Gathers the production state of one row and lets OrderItemCellColours decide. The column's
    // field name goes along, so cells of the same row can differ in colour.
    CellColours colours(const QModelIndex& index) const {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        db::Dataset* ds = model ? model->dataset() : nullptr;
        // The view may ask for a row the dataset no longer has, for example while it is being
        // reread; such cells get white text and no background of their own.
        if (!ds || index.row() >= ds->recordCount()) return {QColor(Qt::white), std::nullopt};
        // A column the dataset lacks gives a null value, which reads as an empty text or as 0 in
        // the fields below.
        const auto at = [&](const char* field) {
            const int column = ds->fieldIndex(QString::fromLatin1(field));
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
        return selected ? option.palette.highlightedText().color() : colours(index).text;
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        if (selected) return option.palette.highlight();
        const CellColours c = colours(index);
        // Without a background of its own a cell is painted black, to match the grid.
        return c.background ? QBrush(*c.background) : QBrush(Qt::black);
    }
};

}  // namespace

TKajarendelestetelek::TKajarendelestetelek(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm), session_(session) {
    Ui::Kajarendelestetelek form;
    form.setupUi(this);
    stockGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    itemsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    orderTotalLabel_ = designed<QLabel>(this, "Panel10");
    addItemButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteItemButton_ = designed<QPushButton>(this, "BitBtn2");
    changeItemButton_ = designed<QPushButton>(this, "BitBtn3");
    exitButton_ = designed<QPushButton>(this, "BitBtn4");
    setObjectName(QStringLiteral("Kajarendelestetelek"));
    stockGrid_->setDataset(&data_.stock());
    stockGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("AR")},
                                           {kResting, QStringLiteral("EGYSÉGÁR")});
    stockGrid_->datasetModel()->setColumnAlignment(1, Qt::AlignHCenter);
    stockGrid_->setColumnWidth(0, 700);
    itemsGrid_->setDataset(&data_.items());
    itemsGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"), QStringLiteral("MENNYISEG"),
         QStringLiteral("KAJAAR")},
        {kResting, QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR")});
    itemsGrid_->setColumnWidth(0, 420);
    // A view does not take ownership of its delegate, so the grid is also given as its parent.
    itemsGrid_->setItemDelegate(new OrderItemDelegate(itemsGrid_));
    for (ui::TAutosizeDBGrid* grid : {stockGrid_, itemsGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        UseBlackGrid(grid);
        // Needed for eventFilter to see the keys before the grids handle them.
        grid->installEventFilter(this);
    }
    stockSearch_ = new ui::GridTypeAhead(stockGrid_, QStringLiteral("MEGNEV"), kResting, true);
    itemSearch_ = new ui::GridTypeAhead(itemsGrid_, QStringLiteral("MEGNEV"), kResting, true);
    // Pictures without captions, as the rights catalogue lists them.
    addItemButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    deleteItemButton_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    ui::on(addItemButton_, &QPushButton::clicked, this, &TKajarendelestetelek::onAddItemClicked);
    ui::on(deleteItemButton_, &QPushButton::clicked, this, &TKajarendelestetelek::onDeleteItemClicked);
    ui::on(changeItemButton_, &QPushButton::clicked, this, &TKajarendelestetelek::onChangeItemClicked);
    // Leaving always ends as a rejection; this loses nothing, because each action has already been
    // stored by then.
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(stockGrid_, &QAbstractItemView::doubleClicked, this, [this] { onAddItemClicked(); });
    ui::on(itemsGrid_, &QAbstractItemView::doubleClicked, this, [this] { onChangeItemClicked(); });
}

TKajarendelestetelek::~TKajarendelestetelek() = default;

// Without a current order the null field converts to 0.
int TKajarendelestetelek::orderKey() { return CurrentField(data_.orders(), "AZON").toInt(); }

void TKajarendelestetelek::RecalcOrderTotal() {
    const db::Decimal total = OrderTotal(dm_, orderKey(), session_.unitKey(), session_.operatorKey());
    orderTotalLabel_->setText(AmountText(QVariant::fromValue(total)));
}

void TKajarendelestetelek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajarendelestetelek::FormShow() {
    resetCaptions();
    RecalcOrderTotal();
    stockGrid_->setFocus();
    ui::CheckRequiredEdits(this, true);
}

void TKajarendelestetelek::resetCaptions() {
    stockSearch_->reset();
    itemSearch_->reset();
}

void TKajarendelestetelek::reloadItems(const char* locateField, const QVariant& value) {
    db::Dataset& items = data_.items();
    // The position has to be read before close, which discards it.
    const int recNo = items.recNo();
    items.close();
    items.open();
    items.fetchAll();
    if (locateField)
        items.locate(QString::fromLatin1(locateField), value);
    else if (recNo > 0)
        items.setRecNo(std::min(recNo, items.recordCount()));
    RecalcOrderTotal();
    resetCaptions();
}

void TKajarendelestetelek::onAddItemClicked() {
    // The button stays disabled until the handler returns, including the time the quantity dialog
    // is open.
    ui::ButtonDisabler disabled(addItemButton_);
    // No product on offer is current: there is nothing to add.
    if (!itemDialog_ || CurrentField(data_.stock(), "KAJAAZON").isNull()) return;
    // The second argument separates the two uses of the dialog: 1 here for a new line, 2 in
    // onChangeItemClicked for an existing one.
    itemDialog_->SetItemMode(PreOrderView, 1, 0, true, true, session_.unitKey(), 0);
    itemDialog_->showItemQuantity();
    reloadItems(nullptr, {});
}

void TKajarendelestetelek::onChangeItemClicked() {
    ui::ButtonDisabler disabled(changeItemButton_);
    db::Dataset& items = data_.items();
    const QVariant line = CurrentField(items, "KMTORZSAZON");
    // SetItemMode receives no line key, so the lines dataset is first placed on the selected line.
    // If the line cannot be found there, the dialog is not opened.
    db::Dataset& lines = data_.lines();
    if (!lines.isOpen()) lines.open();
    if (!itemDialog_ || line.isNull() || !lines.locate(QStringLiteral("AZON"), line)) return;
    itemDialog_->SetItemMode(PreOrderView, 2, 0, true, true, session_.unitKey(), 0);
    itemDialog_->showItemQuantity();
    // Located by key, so the changed line stays selected even if its position has moved.
    reloadItems("KMTORZSAZON", line);
}

void TKajarendelestetelek::onDeleteItemClicked() {
    // The Delete key calls this handler directly and not through the button, so the disabled state
    // has to be tested here.
    if (!deleteItemButton_->isEnabled()) return;
    ui::ButtonDisabler disabled(deleteItemButton_);
    db::Dataset& items = data_.items();
    const QVariant line = CurrentField(items, "KMTORZSAZON");
    // Nothing selected, or No: nothing changes.
    if (line.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // Any value other than F counts as an option, an empty one included. An option row also
    // carries its parent line's key, which is why the two cases need different keys below.
    const bool option = CurrentField(items, "OPCIO").toString() != QLatin1String("F");
    {
        db::ActionGuard guard(dm_.connection());
        if (option) {
            DeleteOption(dm_, CurrentField(items, "KMOTORZSAZON").toInt());
        } else {
            DeleteLine(dm_, line.toInt(), session_.unitKey(), session_.operatorKey());
        }
        // Reached only if the deletion returned normally; an exception leaves the block without a
        // commit.
        guard.commit();
    }
    // Done after the commit and before the grid is reloaded, so the underlying lists no longer
    // hold the deleted row.
    data_.rereadLineLists();
    // When an option goes, its parent line still exists and can be found by key. When the line
    // itself goes, only the old position is left to use.
    if (option)
        reloadItems("KMTORZSAZON", line);
    else
        reloadItems(nullptr, {});
}

bool TKajarendelestetelek::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != stockGrid_ && watched != itemsGrid_))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter adds from the stock grid and changes in the lines grid. click() has no effect on a
    // disabled button, so no separate test is needed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        (watched == stockGrid_ ? addItemButton_ : changeItemButton_)->click();
        return true;
    }
    if (key == Qt::Key_Delete) {
        ui::runGuarded([this] { onDeleteItemClicked(); });
        return true;
    }
    // With two grids, forward and backward are the same move. Returning true keeps Qt's own tab
    // order from moving the focus again.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        resetCaptions();
        (watched == stockGrid_ ? itemsGrid_ : stockGrid_)->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
