/*
 * Lists the goods vouchers that match the filters and lets the operator open, reprint or delete
 * one or change its header. Nearly every filter control leads to ReloadSlips, which gathers the
 * filter, builds the query, reopens the list and asks for the total. The pickers have no value of
 * their own here: a filter key is read from the current row of the lookup list behind the picker,
 * so those lists must be open and placed before the first query. showEvent sees to that, and
 * leaving the window puts the unit list back.
 */
#include "frontdesk/products/Kajabevjegyek.h"

#include "ui_Kajabevjegyek.h"

#include "core/ProductRoles.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/ListActions.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace kelvora {

namespace {

// BEVJEGY.OSSZEG as the amount filter takes it.
constexpr ui::NumberRoom kVoucherAmountRoom{14, 4, true};

// The grid's columns and titles, as the list query names them.
const QStringList kColumns = {"AKTIV",        "MEGNEV",       "BEVJEGYSZAM",          "ROVIDMEGNEV",
                              "ROVIDMEGNEV2", "ROVIDMEGNEV1", "SZAMLAKELTEDATUM",     "SZAMLATELJDATUM",
                              "OSSZEG",       "MEGJEGY",      "SZAMLAFIZHATIDODATUM", "AZON",
                              "NEV",          "DATUM"};
// Matched to kColumns by position, so both lists must change together. The field names mislead:
// BEVJEGYSZAM is shown as the invoice number, while the voucher number is AZON. The three short
// names are payment mode, accounting mode and unit, in that order.
const QStringList kTitles = {"AKTÍV",           "SZÁLLÍTÓ",    "SZÁMLASZÁM", "FIZMÓD", "ELSZMÓD",
                             "EGYSÉG",          "SZÁMLAKELT",  "SZÁMLATELJ", "ÖSSZEG", "MEGJEGYZÉS",
                             "SZÁMLAFIZHATIDŐ", "BEVJEGYSZÁM", "KEZELŐ",     "DÁTUM"};

// Only the settlement date is typed into the grid; the posted total is not.
db::DatasetOptions ListOptions() {
    // Rows cannot be added or deleted through the grid. New vouchers come from the goods receipt
    // window, and deletion goes through VoucherList.
    db::DatasetOptions o;
    o.noInsert = true;
    o.noDelete = true;
    o.updateColumns = {QStringLiteral("SZAMLATELJDATUM")};
    o.ownedColumns = {QStringLiteral("OSSZEG")};
    return o;
}

// Silver for inactive vouchers, blue for paid at once, maroon for deferred payment with the
// due-date cell red once overdue; the settlement date's cell yellow while empty.
class VoucherCellDelegate : public ui::GridCellDelegate {
public:
    // The clock is kept by reference and read at each painting, so a voucher can turn overdue
    // while the window stays open.
    VoucherCellDelegate(const Clock& clock, QObject* parent) : ui::GridCellDelegate(parent), clock_(clock) {}

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        if (selected) return selectedTextColor();
        const db::Dataset* rows = datasetOf(index);
        // An index past the end of the records is painted plain black instead of being read from
        // the dataset.
        if (!rows || index.row() >= rows->recordCount()) return QColor(Qt::black);
        const auto value = [&](const char* field) {
            return rows->value(index.row(), rows->fieldIndex(QString::fromLatin1(field)));
        };
        // AKTIV holds "T" for an active voucher. ROVIDMEGNEV is the payment mode's short name,
        // from which the colour tells paid at once from deferred.
        const VoucherRowState row{value("AKTIV").toString() == QLatin1String("T"), value("ROVIDMEGNEV").toString(),
                                  value("SZAMLATELJDATUM"), value("SZAMLAFIZHATIDODATUM")};
        return VoucherTextColour(row, fieldOf(index) == QLatin1String("SZAMLAFIZHATIDODATUM"), clock_.now().date());
    }
    // The selection is not looked at before the yellow is chosen, so an empty settlement date
    // stays marked on the selected row too.
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const db::Dataset* rows = datasetOf(index);
        if (rows && fieldOf(index) == QLatin1String("SZAMLATELJDATUM") && index.row() < rows->recordCount() &&
            rows->value(index.row(), rows->fieldIndex(QStringLiteral("SZAMLATELJDATUM"))).isNull())
            return QBrush(Qt::yellow);
        return ui::GridCellDelegate::cellBackground(index, option, selected);
    }

public:
    // Only the settlement date is edited in the grid: typed as a Hungarian date, empty for none.
    // The grid's own line: a text that is no date is refused at the grid's door, kept in the cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The two methods below cast the editor to QLineEdit without a check, so whatever is
        // created here must be a line edit.
        return ui::GridCellDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // An empty or invalid date opens as an empty box, which setModelData turns back into null
        // if it is left so.
        const QDate date = index.data(Qt::EditRole).toDate();
        static_cast<QLineEdit*>(editor)->setText(date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd."))
                                                                : QString());
    }
    // Blank text clears the date to null. A text that does not parse writes nothing to the model,
    // so the previous date remains.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        if (text.isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        const QDate date = ui::TDBDateEdit::parse(text);
        // Refused by the column's name, as every field refuses.
        if (!date.isValid())
            return ui::Messages::warning(
                QStringLiteral("\"%1\": hibás dátum! (pl. 2026.12.14.)")
                    .arg(model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()));
        model->setData(index, date, Qt::EditRole);
    }

private:
    // Null when the index belongs to another kind of model, such as a proxy put in between. The
    // helpers below then return no dataset and no field name, and the cells fall back to the
    // default look.
    static const ui::DatasetModel* modelOf(const QModelIndex& index) {
        return qobject_cast<const ui::DatasetModel*>(index.model());
    }
    static const db::Dataset* datasetOf(const QModelIndex& index) {
        const auto* model = modelOf(index);
        return model ? model->dataset() : nullptr;
    }
    static QString fieldOf(const QModelIndex& index) {
        const auto* model = modelOf(index);
        return model ? model->columnField(index.column()) : QString();
    }
    const Clock& clock_;
};

// A filter picker lists a shared list read whole; its short name (or name) is shown.
void openWhole(db::Dataset& list) {
    // An open list is not reopened, which keeps its current row. All rows are fetched so that the
    // picker can show each of them.
    if (!list.isOpen()) list.open();
    list.fetchAll();
}

// The unit picker's list on `unit` (its first row when the unit is no longer listed).
void placeUnit(db::Dataset& units, const QVariant& unit) {
    // A closed list or a null unit is left as it is. Otherwise locate() itself moves the list to
    // the unit, and first() is only the fallback.
    if (units.isOpen() && !unit.isNull() && !units.locate(QStringLiteral("AZON"), unit)) units.first();
}

}  // namespace

TKajabevjegyek::TKajabevjegyek(db::DataModule& dm, Session& session, ReceiptOutput output, const Clock& clock,
                               QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), lists_(dm), output_(std::move(output)), clock_(clock),
      ui_(std::make_unique<Ui::Kajabevjegyek>()), list_(dm.connection(), QStringLiteral("Bevjegy"), {}, ListOptions()) {
    ui_->setupUi(this);
    // RadioButton1 to RadioButton4 stand for voucher kinds 1 to 4; currentFilter relies on this
    // order.
    for (int kind = 0; kind < 4; ++kind)
        kindRadios_[kind] = designed<QRadioButton>(this, QStringLiteral("RadioButton%1").arg(kind + 1).toLatin1());
    fromDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    toDate_ = designed<QDateEdit>(this, "DateTimePicker2");
    paymentBox_ = designed<QCheckBox>(this, "CheckBox1");
    unitBox_ = designed<QCheckBox>(this, "CheckBox2");
    accountingBox_ = designed<QCheckBox>(this, "CheckBox3");
    supplierBox_ = designed<QCheckBox>(this, "CheckBox4");
    amountBox_ = designed<QCheckBox>(this, "CheckBox5");
    invoiceBox_ = designed<QCheckBox>(this, "CheckBox6");
    noteBox_ = designed<QCheckBox>(this, "CheckBox7");
    unpaidBox_ = designed<QCheckBox>(this, "CheckBox8");
    activeBox_ = designed<QCheckBox>(this, "CheckBox9");
    paymentList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    accountingList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    supplierList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    amountField_ = designed<QLineEdit>(this, "Edit1");
    invoiceField_ = designed<QLineEdit>(this, "Edit2");
    noteField_ = designed<QLineEdit>(this, "Edit3");
    warehouseField_ = designed<QLineEdit>(this, "Edit4");
    totalField_ = designed<QLineEdit>(this, "Edit5");
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    newButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteButton_ = designed<QPushButton>(this, "BitBtn2");
    headerButton_ = designed<QPushButton>(this, "BitBtn3");
    itemsButton_ = designed<QPushButton>(this, "BitBtn4");
    reprintButton_ = designed<QPushButton>(this, "BitBtn5");
    exitButton_ = designed<QPushButton>(this, "BitBtn6");

    // Dates as of start-up: the first of the month to tomorrow.
    const QDate today = clock_.now().date();
    // On 15 March this gives 1 March to 16 March. The dates are set before any signal is
    // connected, so building the window runs no query.
    fromDate_->setDate(QDate(today.year(), today.month(), 1));
    toDate_->setDate(today.addDays(1));
    amountField_->setValidator(new ui::NumberValidator(kVoucherAmountRoom, amountField_));
    invoiceField_->setMaxLength(30);
    noteField_->setMaxLength(30);

    // The grid is the model's parent and deletes it. The dataset behind it is a member of the
    // window.
    auto* model = new ui::DatasetModel(&list_, grid_);
    model->setColumns(kColumns, kTitles);
    model->setColumnAlignment(int(kColumns.indexOf(QStringLiteral("OSSZEG"))), Qt::AlignRight | Qt::AlignVCenter);
    grid_->setDatasetModel(model);
    grid_->setItemDelegate(new VoucherCellDelegate(clock_, grid_));
    // A settlement date typed into the grid is stored with the row.
    db::CommitEachPost(list_);
    // Every title whole, however narrow its values ("SZÁMLAFIZHATIDŐ" over a date).
    for (int c = 0; c < model->columnCount(); ++c)
        grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), grid_->horizontalHeader()->sectionSizeHint(c)));

    // Each picker shows the second field and stands on the row identified by the first. The lists
    // may still be closed at this point; they are opened when the window is shown.
    paymentList_->bindList(&lists_.paymentModes(), QStringLiteral("AZON"), QStringLiteral("ROVIDMEGNEV"));
    unitList_->bindList(&lists_.units(), QStringLiteral("AZON"), QStringLiteral("ROVIDMEGNEV"));
    accountingList_->bindList(&lists_.accountingModes(), QStringLiteral("AZON"), QStringLiteral("ROVIDMEGNEV"));
    supplierList_->bindList(&lists_.suppliers(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));

    const auto reload = [this] { ReloadSlips(); };
    for (QRadioButton* radio : kindRadios_)
        ui::on(radio, &QRadioButton::toggled, this, [this](bool on) {
            // A switch of kind toggles two radios, one off and one on. Answering only the one
            // switched on gives one query instead of two.
            if (on) ReloadSlips();
        });
    ui::on(fromDate_, &QDateEdit::dateChanged, this, reload);
    ui::on(toDate_, &QDateEdit::dateChanged, this, reload);
    for (QCheckBox* box :
         {paymentBox_, unitBox_, accountingBox_, amountBox_, invoiceBox_, noteBox_, unpaidBox_, activeBox_})
        ui::on(box, &QCheckBox::toggled, this, reload);
    // The supplier list is read only when its filter is in use. It has to be loaded before
    // ReloadSlips, which takes the supplier from the list's current row.
    ui::on(supplierBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            openWhole(lists_.suppliers());
            supplierList_->reload();
        }
        ReloadSlips();
    });
    // activated fires only when the operator picks an entry, so reloading a picker from code
    // starts no query.
    for (ui::DBLookupComboBox* picker : {paymentList_, unitList_, accountingList_, supplierList_})
        ui::on(picker, &QComboBox::activated, this, reload);
    // textEdited likewise ignores texts set by code.
    for (QLineEdit* field : {amountField_, invoiceField_, noteField_})
        ui::on(field, &QLineEdit::textEdited, this, reload);

    ui::on(newButton_, &QPushButton::clicked, this, &TKajabevjegyek::onNewVoucherClicked);
    ui::on(deleteButton_, &QPushButton::clicked, this, &TKajabevjegyek::onDeleteClicked);
    ui::on(headerButton_, &QPushButton::clicked, this, &TKajabevjegyek::onEditHeaderClicked);
    ui::on(itemsButton_, &QPushButton::clicked, this, &TKajabevjegyek::onItemsClicked);
    ui::on(grid_, &QAbstractItemView::doubleClicked, this, &TKajabevjegyek::onItemsClicked);
    ui::on(reprintButton_, &QPushButton::clicked, this, &TKajabevjegyek::onReprintClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajabevjegyek::onExitClicked);
}

TKajabevjegyek::~TKajabevjegyek() = default;

// Runs at each showing: opens the lookup lists, refreshes the pickers and only then queries, since
// the filter depends on the rows those lists stand on.
void TKajabevjegyek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        // unitChoices() also places the unit list on the session's unit the first time, so the
        // plain units() would not do here.
        for (db::Dataset* list : {&lists_.paymentModes(), &unitChoices(), &lists_.accountingModes()}) openWhole(*list);
        if (supplierBox_->isChecked()) openWhole(lists_.suppliers());
        for (ui::DBLookupComboBox* picker : {paymentList_, unitList_, accountingList_, supplierList_}) picker->reload();
        db::Dataset& warehouse = lists_.warehouses();
        warehouseField_->setText(warehouse.isOpen() && warehouse.currentIndex() >= 0
                                     ? warehouse.field(QStringLiteral("MEGNEV")).toString()
                                     : QString());
        // Always back to the receipt vouchers; the other filters stay as they were left.
        const QSignalBlocker quiet(kindRadios_[0]);
        // With the signals blocked, the one query is the explicit ReloadSlips below. The radio
        // that loses its tick still signals, but its handler ignores being switched off.
        kindRadios_[0]->setChecked(true);
        ReloadSlips();
        grid_->setFocus();
    });
}

// Returns nothing only when the amount filter is ticked and its text is not yet a number. Each
// other filter is left out when its box is not ticked.
std::optional<VoucherFilter> TKajabevjegyek::currentFilter() const {
    VoucherFilter f;
    for (int kind = 0; kind < 4; ++kind)
        if (kindRadios_[kind]->isChecked()) f.kind = kind + 1;
    f.from = fromDate_->date();
    f.to = toDate_->date();
    // Gives no key when the list is closed, stands on no row or has a null AZON there. The callers
    // turn this into -1.
    const auto key = [](const db::Dataset& list) {
        const QVariant k = list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
        return k.isNull() ? std::nullopt : std::optional<int>(k.toInt());
    };
    // A ticked picker on no row lists nothing, as a key nothing has.
    if (paymentBox_->isChecked()) f.paymentMode = key(lists_.paymentModes()).value_or(-1);
    if (unitBox_->isChecked()) f.unit = key(unitChoices()).value_or(-1);
    if (accountingBox_->isChecked()) f.accountingMode = key(lists_.accountingModes()).value_or(-1);
    if (supplierBox_->isChecked()) f.supplier = key(lists_.suppliers()).value_or(-1);
    if (amountBox_->isChecked()) {
        const QString text = amountField_->text().trimmed();
        if (text.isEmpty()) {
            // A ticked amount filter with an empty box looks for the amount 0; it does not switch
            // the filter off.
            f.amount = db::Decimal(0, 4);
        } else {
            if (!ui::numberRefusal(text, QStringLiteral("Összeg"), kVoucherAmountRoom).isEmpty()) return std::nullopt;
            // The decimal comma is accepted as typed and turned into a point for the parser, so
            // "12,5" is read as 12.5.
            const auto amount = db::Decimal::parse(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
            if (!amount) return std::nullopt;
            f.amount = *amount;
        }
    }
    if (invoiceBox_->isChecked()) f.invoiceNumber = invoiceField_->text();
    if (noteBox_->isChecked()) f.note = noteField_->text();
    f.unpaidOnly = unpaidBox_->isChecked();
    f.active = activeBox_->isChecked();
    return f;
}

// Rebuilds the list from the filters and tries to stay on the voucher that was current. If that
// one no longer matches, the first row becomes current.
void TKajabevjegyek::ReloadSlips() {
    // An amount still being typed ("-") leaves the list as it was until it is a number.
    const std::optional<VoucherFilter> filter = currentFilter();
    if (!filter) return;
    ui::BusyCursor busy;
    // Must be read before the list is closed, because the current row is lost then.
    const int kept = currentVoucher();
    // A settlement date still being edited is dropped here. A caller that wants to keep it has to
    // post first, as onEditHeaderClicked does.
    if (list_.isOpen() && list_.state() != db::Dataset::State::Browse) list_.cancel();
    const VoucherQuery query = BuildVoucherQuery(*filter);
    list_.close();
    list_.setSql(query.list);
    // The values go in as parameters after the new SQL is set and before the list opens, so typed
    // filter text does not become part of the statement here.
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it) list_.setParam(it.key(), it.value());
    list_.open();
    if (kept == 0 || !list_.locate(QStringLiteral("AZON"), kept)) list_.first();
    // The total is asked for with the same filter and not added up from the grid's rows.
    totalField_->setText(ui::ValueText(QVariant::fromValue(VoucherList(dm_.connection()).Total(*filter))));
}

// Clearing a ticked box reloads the list through its toggled signal. If it was already clear,
// nothing happens.
void TKajabevjegyek::clearSupplierFilter() { supplierBox_->setChecked(false); }

// The first call opens the list and puts it on the session's unit. Later calls leave the row
// alone, otherwise each reload would undo the operator's choice of unit.
db::Dataset& TKajabevjegyek::unitChoices() const {
    db::Dataset& units = lists_.units();
    if (!unitsPlaced_) {
        openWhole(units);
        placeUnit(units, session_.unitKey());
        unitsPlaced_ = true;
    }
    return units;
}

// 0 stands for no voucher, and the button handlers do nothing on it.
int TKajabevjegyek::currentVoucher() const {
    return list_.isOpen() && list_.currentIndex() >= 0 ? list_.field(QStringLiteral("AZON")).toInt() : 0;
}

// Compares the next voucher number before and after the goods receipt window. If it was 57 and is
// now 58, a voucher was recorded and the list is reloaded; if it is still 57, nothing is read.
// This needs showGoodsReceipt to return only when that window has closed.
void TKajabevjegyek::onNewVoucherClicked() {
    ui::ButtonDisabler off(newButton_);
    GoodsReceiptData receipts(dm_.connection());
    const int next = receipts.NextVoucherNumber();
    if (goodsReceipt_) goodsReceipt_->showGoodsReceipt();
    // Left without a voucher recorded, the list stands as it was: reading it again grows with
    // the club's vouchers.
    if (receipts.NextVoucherNumber() != next) ReloadSlips();
}

// Deletes past the grid's own dataset, which does not allow deletion, so the list has to be
// reopened afterwards to drop the row.
void TKajabevjegyek::onDeleteClicked() {
    const int voucher = currentVoucher();
    if (voucher == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    VoucherList(dm_.connection()).Delete(voucher);
    // The lookup lists get their own refresh, apart from the voucher list reopened below.
    lists_.refreshAfterVoucherDeleted();
    list_.reopenKeepPosition();
}

void TKajabevjegyek::onEditHeaderClicked() {
    const int voucher = currentVoucher();
    if (voucher == 0 || !headerEditor_) return;
    ui::ButtonDisabler off(headerButton_);
    // Stores a settlement date still being edited. Without this, the ReloadSlips at the end would
    // cancel it.
    if (list_.state() != db::Dataset::State::Browse) list_.post();
    headerEditor_->editVoucherHeader(voucher, kindRadios_[0]->isChecked() ? QStringLiteral("Bevételi jegy módosítás")
                                                                          : QStringLiteral("Kiadási jegy módosítás"));
    ReloadSlips();
}

// Serves both the button and a double click on the grid. It does nothing when no viewer has been
// set.
void TKajabevjegyek::onItemsClicked() {
    const int voucher = currentVoucher();
    if (voucher == 0 || !itemsViewer_) return;
    ui::ButtonDisabler off(itemsButton_);
    itemsViewer_->showVoucherItems(voucher);
}

// Uses the output chosen when the window was built and passes the present time, not a time read
// from the voucher.
void TKajabevjegyek::onReprintClicked() {
    const int voucher = currentVoucher();
    if (voucher != 0) OutputGoodsVoucher(dm_, session_, voucher, clock_.now(), output_);
}

void TKajabevjegyek::onExitClicked() {
    ui::BusyCursor busy;
    // Leaving keeps a half-finished settlement date, while ReloadSlips drops it. If posting
    // throws, the lines below are not reached and the window stays open.
    if (list_.isOpen() && list_.state() != db::Dataset::State::Browse) list_.post();
    // The unit picker goes back on the operator's own unit.
    placeUnit(lists_.units(), session_.operatorUnitKey());
    // The base class must be named: a plain reject() would call this window's own override, which
    // calls this method again without end.
    QDialog::reject();
}

// Escape leaves as "Kilépés" does.
void TKajabevjegyek::reject() {
    // Qt also sends the window's close button through reject(), so that way out posts the open
    // edit and resets the unit list as well.
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
