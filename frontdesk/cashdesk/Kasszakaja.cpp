/*
 * Shows, as a modal dialog, what each product did in a till period, and writes the same rows to a
 * workbook. The period is stored first; showing the dialog then runs FormShow, which opens the
 * choice lists, places the operator list and loads the rows. Every load closes the dataset, sets
 * its parameters from the period and the chosen operator, warehouse and workstation, and reads the
 * totals off the last record. Leaving by the button or by reject takes one path, which closes the
 * rows and puts the shared rows back.
 */
#include "frontdesk/cashdesk/Kasszakaja.h"

#include "core/TillReport.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/TillListsData.h"
#include "frontdesk/cashdesk/TillWindowData.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/Workbook.h"
#include "shared/WorkbookExport.h"
#include "ui_Kasszakaja.h"

namespace kelvora {

namespace {

// Widths of the exported columns A … H.
constexpr double kExportWidths[] = {30, 9, 16, 18, 7, 15, 23, 24};
// Taken from the table above, eight widths giving eight columns, so the exported columns grow or
// shrink with that table.
constexpr int kExportColumns = int(sizeof(kExportWidths) / sizeof(kExportWidths[0]));

// Blue text, red for a row without unit price, fuchsia when selected.
class TillProductsDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    // Called for single cells, but the colour depends on the row's EGYSEGAR, so a whole row gets
    // one colour. Without a dataset the price index is -1 and the test on it comes first, which
    // keeps the null rows pointer from being used.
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

// A period of 1 to 3 March gives from 1 March and to 4 March; a single day, 31 January, gives 31
// January and 1 February.
TillProductsBounds TillProductsPeriod(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

// A price of 0 is still a value, so such a row is not marked.
bool IsTillProductsMarkedRow(const QVariant& unitPrice) { return unitPrice.isNull() || !unitPrice.isValid(); }

// Sheet rows count from 0: the headings take row 0 and record r goes to row r + 1. Five records
// fill rows 1 to 5, row 6 stays empty, and the operator and time stand in rows 7 and 8. A closed
// dataset still gives a file, with the widths and those two lines only.
bool ExportTillProducts(const QString& path, db::Dataset& rows, const QString& operatorName, const QDateTime& now,
                        QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    // The size is made an int before 2 is taken off, so a dataset with one field gives -1 and the
    // column loops do nothing; as an unsigned number it would wrap. Ten fields give 8 columns,
    // nine give 7.
    const int columns = rows.isOpen() ? std::min(kExportColumns, int(rows.fields().size()) - 2) : 0;
    for (int c = 0; c < kExportColumns; ++c) sheet.setColumnWidth(c, kExportWidths[c]);
    for (int c = 0; c < columns; ++c) sheet.setText(0, c, rows.fields()[size_t(c)].name);
    int written = 0;
    if (rows.isOpen()) {
        // Everything is fetched before counting, because the count sets both the end of the loop
        // and the place of the two closing lines.
        rows.fetchAll();
        written = rows.recordCount();
        for (int r = 0; r < written; ++r)
            for (int c = 0; c < columns; ++c) sheet.setValue(r + 1, c, rows.value(r, c));
        // Leaves the dataset on its last record, where LoadProductSales also leaves it.
        if (written > 0) rows.last();
    }
    sheet.setText(written + 2, 0, QStringLiteral("Kezelő: ") + operatorName);
    sheet.setText(written + 3, 0, xlsx::StampText(QStringLiteral("Lekérdezve: "), now));
    return book.close(error);
}

// The data module, session and clock are kept by reference and must outlive the dialog. The
// dataset in sales_ is made by data_, so data_ has to stay declared before it in the class.
TKasszakaja::TKasszakaja(db::DataModule& dm, Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm, session), clock_(clock),
      ui_(std::make_unique<Ui::Kasszakaja>()), sales_(data_.productSalesList()) {
    ui_->setupUi(this);
    // The controls are found by their names in the form, so this must follow setupUi, and a
    // control renamed there needs the same name here.
    salesGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    warehouseField_ = designed<QLineEdit>(this, "Edit1");
    takingsField_ = designed<QLineEdit>(this, "Edit2");
    quantityField_ = designed<QLineEdit>(this, "Edit3");
    quantityUnitLabel_ = designed<QLabel>(this, "Label6");
    allOperatorsBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox9");
    productGroupBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    totalRowBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    operatorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    paymentModeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    queryButton_ = designed<QPushButton>(this, "BitBtn3");
    exportButton_ = designed<QPushButton>(this, "BitBtn2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    // Left through "Kilépés" only.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    salesGrid_->setItemDelegate(new TillProductsDelegate(salesGrid_));
    salesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    salesGrid_->setDataset(sales_.get());
    // Hidden, yet LoadProductSales still fills the field.
    quantityField_->hide();
    quantityUnitLabel_->hide();

    const std::pair<ui::TMyDBCheckBox*, const char*> flags[] = {
        {allOperatorsBox_, "KASSZAMIND"}, {productGroupBox_, "KASSZAKAJACSOP"}, {totalRowBox_, "KASSZAOSSZESEN"}};
    for (const auto& [box, column] : flags) BindWorkstationFlag(box, dm_, session_, QString::fromLatin1(column));
    // Comes on top of the flag's binding and touches the operator list only.
    ui::on(allOperatorsBox_, &QCheckBox::clicked, this, [this] { onAllOperatorsClicked(); });
    // The list's own operator list: choosing one never moves the program's operator.
    operatorList_->bindList(&data_.operators(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui::on(operatorList_, &QComboBox::activated, this, [this] { OperatorChosen(); });
    BindWorkstationPaymentMode(paymentModeList_, data_.paymentModes(), dm_, session_);
    // The button stays disabled until the handler returns, so a second click cannot start another
    // load during this one.
    ui::on(queryButton_, &QPushButton::clicked, this, [this] {
        ui::ButtonDisabler off(queryButton_);
        LoadProductSales();
    });
    ui::on(exportButton_, &QPushButton::clicked, this, [this] { onExportClicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

TKasszakaja::~TKasszakaja() = default;

void TKasszakaja::SetPeriod(const QDate& first, const QDate& last) {
    first_ = first;
    last_ = last;
}

// The period must be set before exec, because exec shows the dialog and FormShow loads with these
// dates.
void TKasszakaja::showTillProducts(const QDate& first, const QDate& last) {
    SetPeriod(first, last);
    exec();
}

void TKasszakaja::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKasszakaja::FormShow() {
    // Read before the choices are opened, so that opening them cannot change which operator the
    // list starts at.
    const QVariant onDuty = data_.currentOperator();
    // With no period set, today is both first and last day, and the query runs from today to
    // tomorrow.
    if (!first_.isValid()) SetPeriod(clock_.now().date(), clock_.now().date());
    data_.openChoices();
    // The list starts at the operator on duty.
    if (!onDuty.isNull()) data_.operators().locate(QStringLiteral("AZON"), onDuty);
    // Reloaded after the locate, so that the box shows the row just found.
    operatorList_->reload();
    ReloadWorkstationPaymentMode(paymentModeList_, session_);
    warehouseField_->setText(data_.warehouseName());
    // Has to come after the operator is placed, as the load passes the chosen operator to the
    // query.
    LoadProductSales();
    queryButton_->setFocus();
}

QVariant TKasszakaja::chosenOperator() const { return data_.chosenOperator(); }

void TKasszakaja::LoadProductSales() {
    ui::BusyCursor busy;
    sales_->close();
    const TillProductsBounds bounds = TillProductsPeriod(first_, last_);
    sales_->setParam(QStringLiteral("Datumtol"), bounds.from);
    sales_->setParam(QStringLiteral("Datumig"), bounds.to);
    sales_->setParam(QStringLiteral("Raktarazon"), data_.currentWarehouse());
    sales_->setParam(QStringLiteral("Ibiniazon"), data_.currentWorkstation());
    sales_->setParam(QStringLiteral("Alkazon"), chosenOperator());
    sales_->open();
    // The totals below are read from the current record, so this move decides their value as well
    // as what the user sees.
    sales_->last();
    // With no records, or a null total, the field is left blank instead of showing 0.
    const auto total = [this](const char* column) {
        const QVariant v = sales_->recordCount() > 0 ? sales_->field(QString::fromLatin1(column)) : QVariant();
        return v.isNull() || !v.isValid() ? QString() : PlainAmount(v.value<db::Decimal>());
    };
    takingsField_->setText(total("OSSZESOSSZEG"));
    quantityField_->setText(total("OSSZESMENNYISEG"));
    salesGrid_->AutoSizeColumns();
}

// Disabling the list does not clear its choice: LoadProductSales still passes the chosen operator
// as Alkazon.
void TKasszakaja::onAllOperatorsClicked() { operatorList_->setEnabled(!allOperatorsBox_->isChecked()); }

// Refreshes the box only; the rows stay as loaded until the query button is pressed.
void TKasszakaja::OperatorChosen() { operatorList_->reload(); }

// Writes the rows already loaded and does not run the query again.
void TKasszakaja::onExportClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler off(exportButton_);
    const QString name = data_.operators().field(QStringLiteral("NEV")).toString();
    ui::ExportWorkbook(QStringLiteral("Kasszakaja"), [&](const QString& path, QString* error) {
        return ExportTillProducts(path, *sales_, name, clock_.now(), error);
    });
}

void TKasszakaja::onExitClicked() {
    sales_->close();
    // The program's shared rows stand on the session's, whatever moved them meanwhile.
    data_.putBack();
    QDialog::accept();
}

// Escape arrives here in a QDialog. It is sent through the exit handler, so the rows are closed
// and put back as with the button; that handler ends in accept, so exec returns Accepted either
// way.
void TKasszakaja::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
