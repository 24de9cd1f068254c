/*
 * Drives a modal quantity dialog over named datasets: a new sale line is built from the stock row,
 * or an existing receipt line gets a new quantity. SetItemMode has to come first, as it chooses
 * between the two and fills the field; showItemQuantity then blocks and returns `recorded_`, which
 * only a completed OK sets. Between the two, the plus and minus buttons or Insert and Delete edit
 * the options shown in the grid. For a new line these are stored under the session's operator and
 * workstation, passed to the line by OK and dropped by reject. Database changes are committed
 * before the lists are reread.
 */
#include "frontdesk/products/KajamennyisegUnit.h"

#include "ui_KajamennyisegUnit.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// The typed quantity, or the operator told why not.
std::optional<db::Decimal> readQuantity(QLineEdit* field) {
    // An empty result means the text is not a usable number. The message quotes it trimmed, then
    // the field is focused and fully selected for retyping, and the empty result goes back so that
    // the caller stops.
    const auto quantity = TypedQuantity(field->text());
    if (!quantity) {
        ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes szám!").arg(field->text().trimmed()));
        field->setFocus();
        field->selectAll();
    }
    return quantity;
}

// The list reread, on the line it stood on or on `key`.
void reopenOn(db::Dataset& ds, int key) {
    if (!ds.isOpen()) return;
    // Closing and opening runs the query again, which is how committed changes get into the list.
    // A dataset that was closed is left closed.
    ds.close();
    ds.open();
    ds.fetchAll();
    if (key) ds.locate(QStringLiteral("AZON"), key);
}

}  // namespace

// Here the generated form object is kept for the dialog's lifetime and the widgets are reached
// through it. The grid is bound to KMOTorzs, the same dataset that BitBtn3Click rereads and
// BitBtn4Click deletes from.
TKajamennyiseg::TKajamennyiseg(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kajamennyiseg>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajamennyiseg"));
    ui_->DBGrid1->setDataset(&dm_.dataset(QStringLiteral("KMOTorzs")));
    ui_->DBGrid1->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OSSZEG")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("EGYSÉGÁR")});
    ui_->DBGrid1->datasetModel()->setColumnAlignment(1, Qt::AlignHCenter);
    ui_->DBGrid1->datasetModel()->setColumnAlignment(2, Qt::AlignHCenter);
    ui_->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UseBlackGrid(ui_->DBGrid1);
    ui_->DBGrid1->setColumnWidth(0, 200);
    ui_->DBGrid1->setColumnWidth(1, 95);
    ui_->DBGrid1->setColumnWidth(2, 90);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    for (QLineEdit* field : {ui_->Edit1, ui_->Edit2}) {
        // The setText inside the handler fires textChanged again. The nested call finds the text
        // already clean and does nothing, so the comparison is what ends the recursion.
        connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
            const QString clean = WithoutKeypadSigns(text);
            if (clean != text) field->setText(clean);
        });
        field->installEventFilter(this);
    }
    ui_->DBGrid1->installEventFilter(this);
}

TKajamennyiseg::~TKajamennyiseg() = default;

QGroupBox* TKajamennyiseg::GroupBox1() const { return ui_->GroupBox1; }
QGroupBox* TKajamennyiseg::GroupBox2() const { return ui_->GroupBox2; }
QLineEdit* TKajamennyiseg::Edit1() const { return ui_->Edit1; }
QLineEdit* TKajamennyiseg::Edit2() const { return ui_->Edit2; }
ui::TAutosizeDBGrid* TKajamennyiseg::DBGrid1() const { return ui_->DBGrid1; }

// Numbers start at 1 while the list starts at 0: 1 gives BitBtn1, 4 gives BitBtn4, and 0 or 5
// gives a null pointer.
QPushButton* TKajamennyiseg::button(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

// The session is looked up at each call, so the key follows whoever is found at that moment. When
// none is found both values are 0, and temporary options are then handled under that 0/0 pair.
OptionOwner TKajamennyiseg::owner() const {
    const Session* session = FindSession(windows_);
    return {session ? session->operatorKey() : 0, session ? session->workstation() : 0};
}

// A kind other than 2 means the new-line field. Validation, focus and the picker's quantity all go
// through this choice, so it must agree with the group box SetItemMode shows.
QLineEdit* TKajamennyiseg::shownField() const { return itemKind_ == 2 ? ui_->Edit2 : ui_->Edit1; }

// The mode decides which dataset supplies the product: modes 1 and 3 read Raktarkeszlet, mode 2
// reads KMTorzs. If the stock row holds 5 in MENNYISEG, mode 3 offers 5 and mode 1 offers 1. Other
// values change neither the boxes nor `itemKind_` and `product_`.
void TKajamennyiseg::SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit,
                                 int counter) {
    view_ = view;
    table_ = table;
    orderFlag_ = orderFlag;
    orderedLine_ = orderedLine;
    unit_ = unit;
    counter_ = counter;
    if (mode == 1 || mode == 3) {
        ui_->GroupBox1->show();
        ui_->GroupBox2->hide();
        itemKind_ = 1;
        db::Dataset& stock = dm_.dataset(QStringLiteral("Raktarkeszlet"));
        product_ = CurrentField(stock, "KAJAAZON").toInt();
        ui_->DBText1->setText(CurrentField(stock, "MEGNEV").toString());
        // Options left by this desk's unfinished line (a stopped program) are not this line's.
        {
            db::ActionGuard guard(dm_.connection());
            DropTemporaryOptions(dm_, owner());
            guard.commit();
        }
        // Shown only after the drop is committed, so the grid starts with no options left over
        // from an earlier line.
        ShowTemporaryOptions(dm_, owner());
        ui_->Edit1->setText(mode == 3 ? AmountText(CurrentField(stock, "MENNYISEG")) : QStringLiteral("1"));
    } else if (mode == 2) {
        ui_->GroupBox1->hide();
        ui_->GroupBox2->show();
        itemKind_ = 2;
        db::Dataset& lines = dm_.dataset(QStringLiteral("KMTorzs"));
        product_ = CurrentField(lines, "KAJAAZON").toInt();
        ui_->DBText2->setText(CurrentField(lines, "MEGNEV").toString());
        ShowLineOptions(dm_);
        ui_->Edit1->setText(QStringLiteral("1"));
        ui_->Edit2->setText(AmountText(CurrentField(lines, "MENNYISEG")));
    }
}

bool TKajamennyiseg::showItemQuantity() {
    recorded_ = false;
    // exec() runs its own event loop and returns once the dialog is accepted or rejected, so
    // BitBtn1Click has already set the flag by the next line.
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
    // Opened on demand and moved to the product of this line. The warning is limited to a new line
    // with a non-zero product, so a missing selection is reported by OK instead.
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    if (!products.isOpen()) products.open();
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

// Checks run from cheap to costly, and a refused one returns with the dialog still open and
// nothing written. Only when the write is committed and the lists are reread are `recorded_` set
// and the dialog accepted.
void TKajamennyiseg::BitBtn1Click() {
    ui::BusyCursor busy;
    QLineEdit* field = shownField();
    if (field->text().trimmed().isEmpty()) {
        refuseEmpty(field);
        return;
    }
    const auto quantity = readQuantity(field);
    if (!quantity) return;
    db::Dataset& lines = dm_.dataset(QStringLiteral("KMTorzs"));
    if (itemKind_ == 1) {
        // No stock row was current: there is nothing to record a line of.
        if (!product_) {
            ui::Messages::warning(QStringLiteral("Nincs kiválasztott termék!"));
            return;
        }
        db::Dataset& stock = dm_.dataset(QStringLiteral("Raktarkeszlet"));
        NewSaleLine line;
        line.product = product_;
        line.quantity = *quantity;
        // Price and order key come from the rows that are current now, not from values saved in
        // SetItemMode, so both datasets must not be moved while the dialog is open.
        line.price = CurrentField(stock, "AR");
        line.table = table_;
        if (orderFlag_) line.order = CurrentField(dm_.dataset(QStringLiteral("Rendjegy")), "AZON");
        line.ordered = orderedLine_;
        line.unit = unit_;
        line.counter = counter_;
        {
            db::ActionGuard guard(dm_.connection());
            // The block ends the guard before the lists are reread. `lastLine_` receives the key
            // returned here, and the reread uses it to stand on the new line.
            lastLine_ = RecordNewLine(dm_, line, owner());
            guard.commit();
        }
        reopenOn(lines, lastLine_);
        ShowLineOptions(dm_);
    } else {
        const int line = CurrentField(lines, "AZON").toInt();
        bool changed = false;
        {
            db::ActionGuard guard(dm_.connection());
            // False means the line can no longer be changed, because it has gone or has been paid.
            // The commit and the reread happen in both cases; only afterwards is the operator
            // told.
            changed = ChangeLineQuantity(dm_, line, *quantity);
            guard.commit();
        }
        reopenOn(lines, line);
        ShowLineOptions(dm_);
        if (!changed) {
            ui::Messages::warning(QStringLiteral("Ez a tétel közben megszűnt vagy már kifizették, nem módosítható!"));
            // Qualified so that the override is not entered: closing after a refused change does
            // not run BitBtn2Click.
            QDialog::reject();
            return;
        }
        lastLine_ = line;
    }
    recorded_ = true;
    accept();
}

// Escape and the window's close button arrive here as well, because QDialog routes them to
// reject(). The options are dropped before the dialog closes.
void TKajamennyiseg::reject() {
    ui::runGuarded([this] { BitBtn2Click(); });
    QDialog::reject();
}

void TKajamennyiseg::BitBtn2Click() {
    {
        db::ActionGuard guard(dm_.connection());
        DropTemporaryOptions(dm_, owner());
        guard.commit();
    }
    // Only a new line pointed the grid at temporary options, so only then does it have to return
    // to the options of the current receipt line.
    if (itemKind_ == 1) ShowLineOptions(dm_);
}

// Does nothing without a picker or a usable quantity. The context must be handed over before the
// picker is shown, since the picker works from it.
void TKajamennyiseg::BitBtn3Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    const auto quantity = readQuantity(shownField());
    if (!quantity || !picker_) return;
    OptionContext context;
    context.view = view_;
    context.itemKind = itemKind_;
    context.itemQuantity = *quantity;
    context.product = product_;
    context.unit = unit_;
    // A new line has no key yet, so the line is passed only for a change.
    if (itemKind_ == 2) context.line = CurrentField(dm_.dataset(QStringLiteral("KMTorzs")), "AZON").toInt();
    if (view_ == TableView) {
        context.table = table_;
    } else if (view_ == PreOrderView) {
        context.orderFlag = true;
        context.order = CurrentField(dm_.dataset(QStringLiteral("Rendjegy")), "AZON");
    } else {
        context.counter = counter_;
    }
    picker_->SetOptionContext(context);
    picker_->showOptionPicker();
    if (itemKind_ == 1)
        ShowTemporaryOptions(dm_, owner());
    else
        reopenOn(dm_.dataset(QStringLiteral("KMOTorzs")), 0);
}

void TKajamennyiseg::BitBtn4Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn4);
    db::Dataset& options = dm_.dataset(QStringLiteral("KMOTorzs"));
    // An empty list, or an index such as -1, leaves nothing to delete, and the confirmation is not
    // asked.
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

// Returning true stops the key from reaching the watched widget: Delete never erases a character
// in the quantity fields, and Insert opens the picker from there. Enter presses OK only when the
// grid has the focus.
bool TKajamennyiseg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            ui::runGuarded([this] { BitBtn3Click(); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            ui::runGuarded([this] { BitBtn4Click(); });
            return true;
        }
        if (watched == ui_->DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ui_->BitBtn1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
