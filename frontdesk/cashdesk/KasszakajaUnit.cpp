/*
 * Lists the product sales of a till period in a modal dialog, working directly on the data
 * module's shared datasets, and exports them to a workbook. FormShow notes the current keys of Alk
 * and Ibini, sets up the operator and payment mode lists and loads the rows; the exit handler uses
 * those keys to move both datasets back. The filters live in the Ibini row and are not query
 * parameters: the query gets only that row's key, so a pending edit is posted and committed before
 * each load. Changing an operator or payment mode stores the edit but leaves the loaded rows alone
 * until the next query.
 */
#include "frontdesk/cashdesk/KasszakajaUnit.h"

#include "core/ProgramRows.h"
#include "core/TillReport.h"
#include "database/DataModule.h"
#include "shared/Clock.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/Workbook.h"
#include "shared/WorkbookExport.h"
#include "ui_KasszakajaUnit.h"

namespace kelvora {

namespace {

// The list is read, never written.
db::DatasetOptions ListOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

// Widths of the exported columns A … H.
constexpr double kExportWidths[] = {30, 9, 16, 18, 7, 15, 23, 24};
// Eight widths make this 8; the export takes no more columns than there are widths.
constexpr int kExportColumns = int(sizeof(kExportWidths) / sizeof(kExportWidths[0]));

// Blue text, red for a row without unit price, fuchsia when selected.
class TillProductsDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // Selection wins over both other colours. The row number is checked against the record count
    // before the value is read, so an index past the loaded rows falls through to blue.
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        if (selected) return selectedTextColor();
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        const db::Dataset* rows = model ? model->dataset() : nullptr;
        const int price = rows ? rows->fieldIndex(QStringLiteral("EGYSEGAR")) : -1;
        if (price >= 0 && index.row() < rows->recordCount() && IsTillProductsMarkedRow(rows->value(index.row(), price)))
            return QColor(Qt::red);
        return QColor(Qt::blue);
    }
};

}  // namespace

// The end is the day after the last one, also across months: 28 to 30 April gives from 28 April
// and to 1 May.
TillProductsBounds TillProductsPeriod(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

// Only a missing price counts; a product priced at 0 keeps the normal colour.
bool IsTillProductsMarkedRow(const QVariant& unitPrice) { return unitPrice.isNull() || !unitPrice.isValid(); }

// The place of the closing lines follows from the number of records. With three, the headings are
// in sheet row 0, the records in rows 1 to 3, and the operator and time in rows 5 and 6; with
// none, they move up to rows 2 and 3.
bool ExportTillProducts(const QString& path, db::Dataset& rows, const QString& operatorName, const QDateTime& now,
                        QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    // Leaves out the last two fields and stops at the widths table: twelve fields give 8 columns,
    // six give 4. A closed dataset gives 0, so its fields are not read.
    const int columns = rows.isOpen() ? std::min(kExportColumns, int(rows.fields().size()) - 2) : 0;
    for (int c = 0; c < kExportColumns; ++c) sheet.setColumnWidth(c, kExportWidths[c]);
    for (int c = 0; c < columns; ++c) sheet.setText(0, c, rows.fields()[size_t(c)].name);
    int written = 0;
    if (rows.isOpen()) {
        rows.fetchAll();
        written = rows.recordCount();
        for (int r = 0; r < written; ++r)
            for (int c = 0; c < columns; ++c) sheet.setValue(r + 1, c, rows.value(r, c));
        if (written > 0) rows.last();
    }
    sheet.setText(written + 2, 0, QStringLiteral("Kezelő: ") + operatorName);
    sheet.setText(written + 3, 0, xlsx::StampText(QStringLiteral("Lekérdezve: "), now));
    // The outcome of the export is the outcome of closing the book, which is also handed the error
    // text to fill.
    return book.close(error);
}

// A null clock means the system clock; one passed in is kept as a pointer and must outlive the
// dialog. The dataset gets its SQL here but is first opened when the dialog is shown.
TKasszakaja::TKasszakaja(db::DataModule& dm, const Clock* clock, QWidget* parent)
    : QDialog(parent), dm_(dm), clock_(clock ? clock : &Clock::system()), ui_(std::make_unique<Ui::Kasszakaja>()),
      sales_(dm.connection(), QStringLiteral("Kasszakaja"), kTillProductsSql, ListOptions()) {
    ui_->setupUi(this);
    // Left through "Kilépés" only.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    ui_->DBGrid1->setItemDelegate(new TillProductsDelegate(ui_->DBGrid1));
    ui_->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid1->setDataset(&sales_);
    ui_->Edit3->hide();
    ui_->Label6->hide();

    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    const std::pair<ui::TMyDBCheckBox*, const char*> flags[] = {{ui_->MyDBCheckBox9, "KASSZAMIND"},
                                                                {ui_->MyDBCheckBox1, "KASSZAKAJACSOP"},
                                                                {ui_->MyDBCheckBox2, "KASSZAOSSZESEN"}};
    for (const auto& [box, column] : flags) {
        box->bind(&ibini, QString::fromLatin1(column));
        // The box posted the setting; it is stored at once.
        connect(box, &QCheckBox::clicked, this, ui::guarded([this] { dm_.commitRetaining(); }));
    }
    // A second handler on the same signal. Qt calls slots in the order they were connected, so the
    // commit above runs before the operator list is switched.
    connect(ui_->MyDBCheckBox9, &QCheckBox::clicked, this, ui::guarded([this] { MyDBCheckBox9Click(); }));
    // The list's own operator list: choosing one never moves the program's operator.
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Alk2")), QStringLiteral("AZON"),
                                     QStringLiteral("NEV"));
    connect(ui_->DBLookupComboBox1, &QComboBox::activated, this, ui::guarded([this] { OperatorChosen(); }));
    // Unlike the operator list, this one is bound to a column of the workstation's row: the choice
    // belongs to KASSZAFIZMOD, while Fizmod only supplies the keys and names to pick from.
    ui_->DBLookupComboBox2->bind(&ibini, QStringLiteral("KASSZAFIZMOD"), &dm_.dataset(QStringLiteral("Fizmod")),
                                 QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    connect(ui_->DBLookupComboBox2, &QComboBox::activated, this, ui::guarded([this] { PaymentModeChosen(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] {
                // Lives until the handler ends, keeping the button disabled for the whole load.
                ui::ButtonDisabler off(ui_->BitBtn3);
                LoadProductSales();
            }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
}

TKasszakaja::~TKasszakaja() = default;

void TKasszakaja::SetPeriod(const QDate& first, const QDate& last) {
    first_ = first;
    last_ = last;
}

// Returns only when the dialog is closed. The dates go in first because FormShow, run as the
// dialog appears, already loads with them.
void TKasszakaja::showTillProducts(const QDate& first, const QDate& last) {
    SetPeriod(first, last);
    exec();
}

void TKasszakaja::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKasszakaja::FormShow() {
    // Both keys are taken before anything here can move the shared datasets; BitBtn1Click returns
    // to them.
    sessionOperator_ = CurrentKey(dm_, QStringLiteral("Alk"));
    sessionWorkstation_ = CurrentKey(dm_, QStringLiteral("Ibini"));
    if (!first_.isValid()) SetPeriod(clock_->now().date(), clock_->now().date());
    db::Dataset& operators = dm_.dataset(QStringLiteral("Alk2"));
    // The dataset is shared and may be open already, in which case its rows are used as they are.
    if (!operators.isOpen()) operators.open();
    // All operators are fetched first, so that the locate below has the full list to search.
    operators.fetchAll();
    // The list starts at the operator the till window shows.
    if (!sessionOperator_.isNull()) operators.locate(QStringLiteral("AZON"), sessionOperator_);
    ui_->DBLookupComboBox1->reload();
    db::Dataset& modes = dm_.dataset(QStringLiteral("Fizmod"));
    if (!modes.isOpen()) modes.open();
    modes.fetchAll();
    ui_->DBLookupComboBox2->reload();
    // Without an open dataset or a current row the name is left empty.
    db::Dataset& warehouse = dm_.dataset(QStringLiteral("Raktar"));
    ui_->Edit1->setText(warehouse.isOpen() && warehouse.currentIndex() >= 0
                            ? warehouse.field(QStringLiteral("MEGNEV")).toString()
                            : QString());
    // Runs last of the loading steps, since it reads the current rows of Alk2, Raktar and Ibini as
    // parameters.
    LoadProductSales();
    ui_->BitBtn3->setFocus();
}

// Reads Alk2, the list's own dataset, and not Alk, so the query can count for another operator
// than the program's.
QVariant TKasszakaja::chosenOperator() const { return CurrentKey(dm_, QStringLiteral("Alk2")); }

void TKasszakaja::LoadProductSales() {
    ui::BusyCursor busy;
    // Must come before the query opens: it receives just the key of the Ibini row, so a filter
    // still being edited would not reach it.
    storeWorkstationRow();
    sales_.close();
    const TillProductsBounds bounds = TillProductsPeriod(first_, last_);
    sales_.setParam(QStringLiteral("Datumtol"), bounds.from);
    sales_.setParam(QStringLiteral("Datumig"), bounds.to);
    sales_.setParam(QStringLiteral("Raktarazon"), CurrentKey(dm_, QStringLiteral("Raktar")));
    sales_.setParam(QStringLiteral("Ibiniazon"), CurrentKey(dm_, QStringLiteral("Ibini")));
    sales_.setParam(QStringLiteral("Alkazon"), chosenOperator());
    sales_.open();
    // Moves to the last record because the totals are taken from the current one.
    sales_.last();
    // An empty result or a null total clears the field, so no total of an earlier query stays
    // visible.
    const auto total = [this](const char* column) {
        const QVariant v = sales_.recordCount() > 0 ? sales_.field(QString::fromLatin1(column)) : QVariant();
        return v.isNull() || !v.isValid() ? QString() : PlainAmount(v.value<db::Decimal>());
    };
    ui_->Edit2->setText(total("OSSZESOSSZEG"));
    ui_->Edit3->setText(total("OSSZESMENNYISEG"));
    ui_->DBGrid1->AutoSizeColumns();
}

// Does nothing unless Ibini is being edited, so callers need not check first and no needless
// commit is made. The post comes before the commit, which would otherwise leave the edit out.
void TKasszakaja::storeWorkstationRow() {
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    if (!ibini.isOpen() || ibini.state() != db::Dataset::State::Edit) return;
    ibini.post();
    dm_.commitRetaining();
}

// Only enables or disables the list; the operator chosen in it still goes to the query.
void TKasszakaja::MyDBCheckBox9Click() { ui_->DBLookupComboBox1->setEnabled(!ui_->MyDBCheckBox9->isChecked()); }

// Stores any pending workstation edit, but the chosen operator itself is not written to a bound
// column.
void TKasszakaja::OperatorChosen() {
    ui_->DBLookupComboBox1->reload();
    storeWorkstationRow();
}

// Here the choice is itself part of the Ibini row, so storing that row keeps it for the
// workstation.
void TKasszakaja::PaymentModeChosen() {
    ui_->DBLookupComboBox2->reload();
    storeWorkstationRow();
}

// The rows are those of the last load; the path comes from ExportWorkbook, and a false result goes
// back to it with the error text.
void TKasszakaja::BitBtn2Click() {
    ui::BusyCursor busy;
    ui::ButtonDisabler off(ui_->BitBtn2);
    const QString name = dm_.dataset(QStringLiteral("Alk2")).field(QStringLiteral("NEV")).toString();
    ui::ExportWorkbook(QStringLiteral("Kasszakaja"), [&](const QString& path, QString* error) {
        return ExportTillProducts(path, sales_, name, clock_->now(), error);
    });
}

void TKasszakaja::BitBtn1Click() {
    sales_.close();
    // The program's operator and workstation stand where they stood before the window.
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    // A key that was null at the start leaves the dataset where it is, as there is no row to
    // return to.
    if (alk.isOpen() && !sessionOperator_.isNull()) alk.locate(QStringLiteral("AZON"), sessionOperator_);
    db::Dataset& ibini = dm_.dataset(QStringLiteral("Ibini"));
    // Stored before the locate below, while Ibini still stands on the edited row.
    storeWorkstationRow();
    if (ibini.isOpen() && !sessionWorkstation_.isNull()) ibini.locate(QStringLiteral("AZON"), sessionWorkstation_);
    QDialog::accept();
}

// Closing with Escape would otherwise skip the storing and the return to the earlier rows. The
// handler finishes with accept, so this function is not entered again.
void TKasszakaja::reject() {
    ui::runGuarded([this] { BitBtn1Click(); });
}

}  // namespace kelvora
