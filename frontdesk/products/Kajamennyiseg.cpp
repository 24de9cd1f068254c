/*
 * Runs the modal dialog that records a new sale line for the product on the current stock row, or
 * changes the quantity of the current receipt line. The caller calls SetItemMode first, which
 * fixes the product, the line kind and the visible field, and then showItemQuantity, which blocks
 * until the dialog closes and tells whether something was recorded. Options for a new line are
 * kept under the operator and workstation until OK passes them to the recorded line, while any
 * other way out goes through reject and drops them. Each database change sits in its own guarded
 * block, and the datasets on screen are reread after it.
 */
#include "frontdesk/products/Kajamennyiseg.h"

#include "ui_Kajamennyiseg.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// The typed quantity, or the operator told why not.
std::optional<db::Decimal> readQuantity(QLineEdit* field) {
    // An empty refusal text means the input is acceptable, and only then is it converted.
    // Otherwise the message comes first and the focus after it, with the whole text selected, so
    // the next keystroke replaces the bad value.
    const QString refusal = TypedQuantityRefusal(field->text());
    if (refusal.isEmpty()) return TypedQuantity(field->text());
    ui::Messages::warning(refusal);
    field->setFocus();
    field->selectAll();
    return std::nullopt;
}

// The list reread, on the line it stood on or on `key`.
void reopenOn(db::Dataset& ds, int key) {
    if (!ds.isOpen()) return;
    ds.close();
    ds.open();
    ds.fetchAll();
    // All rows are fetched before the search, so `key` is looked for in the whole list. With key 0
    // no search is made and the row is the one the reopened dataset settles on.
    if (key) ds.locate(QStringLiteral("AZON"), key);
}

}  // namespace

// The local form object only builds the widgets; they are children of this dialog and outlive it,
// which is why their pointers are kept in members. `tables_` is initialised from `dm_`, so `dm_`
// must stay declared before it in the class.
TKajamennyiseg::TKajamennyiseg(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session) {
    Ui::Kajamennyiseg form;
    form.setupUi(this);
    optionsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    newLineBox_ = designed<QGroupBox>(this, "GroupBox1");
    changeLineBox_ = designed<QGroupBox>(this, "GroupBox2");
    newProductLabel_ = designed<QLabel>(this, "DBText1");
    changedProductLabel_ = designed<QLabel>(this, "DBText2");
    newQuantityEdit_ = designed<QLineEdit>(this, "Edit1");
    changedQuantityEdit_ = designed<QLineEdit>(this, "Edit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    addOptionButton_ = designed<QPushButton>(this, "BitBtn3");
    deleteOptionButton_ = designed<QPushButton>(this, "BitBtn4");
    setObjectName(QStringLiteral("Kajamennyiseg"));
    optionsGrid_->setDataset(&tables_.lineOptions());
    optionsGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OSSZEG")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("EGYSÉGÁR")});
    optionsGrid_->datasetModel()->setColumnAlignment(1, Qt::AlignHCenter);
    optionsGrid_->datasetModel()->setColumnAlignment(2, Qt::AlignHCenter);
    optionsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UseBlackGrid(optionsGrid_);
    optionsGrid_->setColumnWidth(0, 200);
    optionsGrid_->setColumnWidth(1, 95);
    optionsGrid_->setColumnWidth(2, 90);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajamennyiseg::onOkClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(addOptionButton_, &QPushButton::clicked, this, &TKajamennyiseg::onAddOptionClicked);
    ui::on(deleteOptionButton_, &QPushButton::clicked, this, &TKajamennyiseg::onDeleteOptionClicked);
    for (QLineEdit* field : {newQuantityEdit_, changedQuantityEdit_}) {
        KeepKeypadSignsOut(field);
        // The filter sits on both fields as well as on the grid, so Insert and Delete act on the
        // options wherever the focus is among them.
        field->installEventFilter(this);
    }
    optionsGrid_->installEventFilter(this);
}

TKajamennyiseg::~TKajamennyiseg() = default;

// Temporary options are found again by this pair, so dropping, showing and recording must all use
// the same one.
OptionOwner TKajamennyiseg::owner() const { return {session_.operatorKey(), session_.workstation()}; }

QLineEdit* TKajamennyiseg::shownField() const { return itemKind_ == 2 ? changedQuantityEdit_ : newQuantityEdit_; }

// Must run before the dialog is shown. Modes 1 and 3 prepare a new line and differ only in the
// starting quantity: with 5 in the stock row's MENNYISEG, mode 3 starts from 5 and mode 1 from 1.
// Mode 2 prepares a change of the current receipt line. With another mode only the plain values
// are stored, and the product and line kind stay as they were.
void TKajamennyiseg::SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit,
                                 int counter) {
    view_ = view;
    table_ = table;
    orderFlag_ = orderFlag;
    orderedLine_ = orderedLine;
    unit_ = unit;
    counter_ = counter;
    if (mode == 1 || mode == 3) {
        newLineBox_->show();
        changeLineBox_->hide();
        itemKind_ = 1;
        db::Dataset& stock = tables_.stock();
        // A missing value converts to 0, and onOkClicked takes product 0 as "nothing selected".
        product_ = CurrentField(stock, "KAJAAZON").toInt();
        newProductLabel_->setText(CurrentField(stock, "MEGNEV").toString());
        // Options left by this desk's unfinished line (a stopped program) are not this line's.
        {
            db::ActionGuard guard(dm_.connection());
            DropTemporaryOptions(dm_, owner());
            guard.commit();
        }
        ShowTemporaryOptions(dm_, owner());
        newQuantityEdit_->setText(mode == 3 ? AmountText(CurrentField(stock, "MENNYISEG")) : QStringLiteral("1"));
    } else if (mode == 2) {
        newLineBox_->hide();
        changeLineBox_->show();
        itemKind_ = 2;
        db::Dataset& lines = tables_.receiptLines();
        product_ = CurrentField(lines, "KAJAAZON").toInt();
        changedProductLabel_->setText(CurrentField(lines, "MEGNEV").toString());
        ShowLineOptions(dm_);
        newQuantityEdit_->setText(QStringLiteral("1"));
        changedQuantityEdit_->setText(AmountText(CurrentField(lines, "MENNYISEG")));
    }
}

bool TKajamennyiseg::showItemQuantity() {
    // Cleared before each showing, because the dialog object can be shown again and an earlier OK
    // must not count for this one.
    recorded_ = false;
    exec();
    return recorded_;
}

void TKajamennyiseg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajamennyiseg::FormShow() {
    QLineEdit* field = shownField();
    field->setFocus();
    field->selectAll();
    db::Dataset& products = tables_.products();
    if (!products.isOpen()) products.open();
    // The search also moves the products dataset to this product. A failed search warns only for a
    // new line with a product, and the dialog stays open.
    const bool found = products.locate(QStringLiteral("AZON"), product_);
    if (itemKind_ == 1 && product_ && !found) ui::Messages::warning(QStringLiteral("!"));
    ui::CheckRequiredEdits(this, true);
}

void TKajamennyiseg::refuseEmpty(QLineEdit* field) {
    ui::Messages::warning(QStringLiteral("Mennyiség nem lehet semmi!"));
    field->setText(QStringLiteral("1"));
    field->setFocus();
    field->selectAll();
}

void TKajamennyiseg::onOkClicked() {
    ui::BusyCursor busy;
    QLineEdit* field = shownField();
    // Emptiness is tested before readQuantity because it is handled differently: the field is set
    // back to 1, whereas a wrong number is left in place for correction.
    if (field->text().trimmed().isEmpty()) {
        refuseEmpty(field);
        return;
    }
    const auto quantity = readQuantity(field);
    if (!quantity) return;
    // A line of nothing is unusual: the operator confirms it, as other unusual amounts.
    if (quantity->isZero() && !ui::Messages::question(QStringLiteral("A mennyiség 0. Valóban rögzíti így a tételt?"))) {
        field->setFocus();
        field->selectAll();
        return;
    }
    db::Dataset& lines = tables_.receiptLines();
    if (itemKind_ == 1) {
        // No stock row was current: there is nothing to record a line of.
        if (!product_) {
            ui::Messages::warning(QStringLiteral("Nincs kiválasztott termék!"));
            return;
        }
        db::Dataset& stock = tables_.stock();
        NewSaleLine line;
        line.product = product_;
        line.quantity = *quantity;
        // The product was taken in SetItemMode but the price is read only now, so the stock
        // dataset must still stand on the same row when OK is pressed.
        line.price = CurrentField(stock, "AR");
        line.table = table_;
        if (orderFlag_) line.order = CurrentField(tables_.receipts(), "AZON");
        line.ordered = orderedLine_;
        line.unit = unit_;
        line.counter = counter_;
        {
            db::ActionGuard guard(dm_.connection());
            // Passing the owner lets the new line take over the temporary options of this operator
            // and workstation. An exception here skips the commit and the lines below, so
            // `recorded_` stays false.
            lastLine_ = RecordNewLine(dm_, line, owner());
            guard.commit();
        }
        // ShowLineOptions receives no line key, so the receipt lines are first positioned on the
        // new line.
        reopenOn(lines, lastLine_);
        ShowLineOptions(dm_);
    } else {
        const int line = CurrentField(lines, "AZON").toInt();
        bool changed = false;
        {
            db::ActionGuard guard(dm_.connection());
            changed = ChangeLineQuantity(dm_, line, *quantity);
            guard.commit();
        }
        // Reread whether or not the change succeeded, so the list behind the warning already shows
        // the present state of the receipt.
        reopenOn(lines, line);
        ShowLineOptions(dm_);
        if (!changed) {
            ui::Messages::warning(QStringLiteral("Ez a tétel közben megszűnt vagy már kifizették, nem módosítható!"));
            // The base method is called directly, which closes the dialog without the override's
            // dropping of temporary options. `lastLine_` keeps its earlier key.
            QDialog::reject();
            return;
        }
        lastLine_ = line;
    }
    recorded_ = true;
    accept();
}

// QDialog also calls this for Escape and for the window's close button, so the override covers
// those exits together with the exit button. accept() does not pass through here.
void TKajamennyiseg::reject() {
    ui::runGuarded([this] { dropTemporaryOptions(); });
    QDialog::reject();
}

void TKajamennyiseg::dropTemporaryOptions() {
    {
        db::ActionGuard guard(dm_.connection());
        DropTemporaryOptions(dm_, owner());
        guard.commit();
    }
    // A new line had the grid switched to the temporary options, so it is turned back to those of
    // the current receipt line. In a change the grid was never switched.
    if (itemKind_ == 1) ShowLineOptions(dm_);
}

void TKajamennyiseg::onAddOptionClicked() {
    ui::ButtonDisabler disabled(addOptionButton_);
    // The picker needs the line's quantity to work out the option's, so an unacceptable number
    // stops the step before the picker opens.
    const auto quantity = readQuantity(shownField());
    if (!quantity || !picker_) return;
    OptionContext context;
    context.view = view_;
    context.itemKind = itemKind_;
    context.itemQuantity = *quantity;
    context.product = product_;
    context.unit = unit_;
    if (itemKind_ == 2) context.line = CurrentField(tables_.receiptLines(), "AZON").toInt();
    // Just one of table, order and counter is filled in, according to the view. The order flag
    // passed on here follows the view, not `orderFlag_`, which is used when the line itself is
    // recorded.
    if (view_ == TableView) {
        context.table = table_;
    } else if (view_ == PreOrderView) {
        context.orderFlag = true;
        context.order = CurrentField(tables_.receipts(), "AZON");
    } else {
        context.counter = counter_;
    }
    picker_->SetOptionContext(context);
    picker_->showOptionPicker();
    // The picker's answer is not needed, since the list is reread in either case: by owner for a
    // new line, by reopening the dataset for an existing one.
    if (itemKind_ == 1)
        ShowTemporaryOptions(dm_, owner());
    else
        reopenOn(tables_.lineOptions(), 0);
}

void TKajamennyiseg::onDeleteOptionClicked() {
    ui::ButtonDisabler disabled(deleteOptionButton_);
    db::Dataset& options = tables_.lineOptions();
    // Without a selected row there is no key to delete by, so this leaves before the operator is
    // asked to confirm.
    if (!options.isOpen() || options.isEmpty() || options.currentIndex() < 0) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    {
        db::ActionGuard guard(dm_.connection());
        DeleteOption(dm_, options.field(QStringLiteral("AZON")).toInt());
        guard.commit();
    }
    options.close();
    options.open();
    options.fetchAll();
}

// Insert and Delete are consumed here, so in a quantity field Delete removes the selected option
// and not a character. Enter is taken over only in the grid, where it presses OK; in the fields it
// goes on to Qt's own handling.
bool TKajamennyiseg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            ui::runGuarded([this] { onAddOptionClicked(); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            ui::runGuarded([this] { onDeleteOptionClicked(); });
            return true;
        }
        if (watched == optionsGrid_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            okButton_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
