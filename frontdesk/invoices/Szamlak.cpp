/*
 * Shows the issued invoices in a grid whose rows follow two groups of radio buttons, one for the
 * kind and one for the payment mode. A click on a radio runs ReloadInvoices, which turns the
 * checked radios into a filter and has InvoiceListData read the list again. Showing the window and
 * leaving it both put the radios back on their "all" choices. The lines, copy and list buttons
 * work on the same dataset as the grid, so its current row decides which invoice they mean.
 */
#include "frontdesk/invoices/Szamlak.h"

#include "core/PaymentMode.h"
#include "ui_Szamlak.h"

#include "core/DialogParts.h"
#include "core/InvoiceListColours.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TSzamlak::TSzamlak(db::DataModule& dm, const Session& session, Dialogs dialogs, InvoiceListOutput output,
                   QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm, session), dialogs_(dialogs), output_(std::move(output)) {
    Ui::Szamlak form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Szamlak"));
    grid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    allKinds_ = designed<QRadioButton>(this, "RadioButton1");
    forint_ = designed<QRadioButton>(this, "RadioButton2");
    storno_ = designed<QRadioButton>(this, "RadioButton3");
    euro_ = designed<QRadioButton>(this, "RadioButton4");
    trial_ = designed<QRadioButton>(this, "RadioButton5");
    allPayments_ = designed<QRadioButton>(this, "RadioButton6");
    cash_ = designed<QRadioButton>(this, "RadioButton7");
    transfer_ = designed<QRadioButton>(this, "RadioButton8");
    linesButton_ = designed<QPushButton>(this, "BitBtn1");
    copyButton_ = designed<QPushButton>(this, "BitBtn2");
    printListButton_ = designed<QPushButton>(this, "BitBtn3");
    auto* fitColumns = designed<QPushButton>(this, "BitBtn4");
    // The button is hidden but still connected below, so its handler stays usable.
    fitColumns->hide();
    colourInvoiceLegend(designed<QLabel>(this, "Label1"), designed<QLabel>(this, "Label2"),
                        designed<QLabel>(this, "Label3"), designed<QLabel>(this, "Label4"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItemDelegate(new InvoiceListDelegate(grid_));
    grid_->setMinimumSize(1000, 420);

    // The signal is clicked, not toggled: one choice switches two radios but reloads once, and
    // setChecked in code reloads nothing.
    for (QRadioButton* r : {allKinds_, forint_, storno_, euro_, trial_, allPayments_, cash_, transfer_})
        ui::on(r, &QRadioButton::clicked, this, &TSzamlak::ReloadInvoices);
    ui::on(linesButton_, &QPushButton::clicked, this, &TSzamlak::onLinesClicked);
    ui::on(grid_, &QAbstractItemView::doubleClicked, this, &TSzamlak::onLinesClicked);
    ui::on(copyButton_, &QPushButton::clicked, this, &TSzamlak::onCopyClicked);
    ui::on(printListButton_, &QPushButton::clicked, this, &TSzamlak::onPrintListClicked);
    ui::on(fitColumns, &QPushButton::clicked, this, &TSzamlak::onFitColumnsClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this, &TSzamlak::onExitClicked);
    CentreOnScreen(this);
}

TSzamlak::~TSzamlak() = default;

// With both "all" radios checked nothing is set, leaving no kind and payment mode 0. With euro_
// and cash_ checked the result is kind Euro and the key of PaymentMode::Cash.
InvoiceListFilter TSzamlak::filter() const {
    InvoiceListFilter f;
    if (forint_->isChecked()) f.kind = InvoiceKind::Forint;
    if (storno_->isChecked()) f.kind = InvoiceKind::Storno;
    if (euro_->isChecked()) f.kind = InvoiceKind::Euro;
    if (trial_->isChecked()) f.kind = InvoiceKind::Trial;
    if (cash_->isChecked()) f.paymentMode = paymentKey(PaymentMode::Cash);
    if (transfer_->isChecked()) f.paymentMode = paymentKey(PaymentMode::Transfer);
    return f;
}

void TSzamlak::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // An exception must not escape into Qt's event handling, so the preparation runs guarded.
    ui::runGuarded([this] { prepareShowing(); });
}

void TSzamlak::prepareShowing() {
    data_.openInvoiceLists();
    // The grid gets its dataset and columns once; a later showing finds them in place.
    if (grid_->dataset() != &data_.heads()) {
        grid_->setDataset(&data_.heads());
        // Columns and titles pair by position, so both lists must change together: the third
        // column, MEGNEV, stands under "FIZ.MÓD".
        grid_->datasetModel()->setColumns(
            {"SORSZAM", "OSSZEG", "MEGNEV", "STORNOOKA", "VEVONEV", "VEVOCIM", "SZAMLAKELTE", "TELJESITESDATUMA",
             "FIZETESIHATARIDO", "FIZETVE", "NYOMTATVADB", "NEV", "DATUM"},
            {"SZÁMLASZÁM", "ÖSSZEG", "FIZ.MÓD", "MEGJEGYZÉS", "VEVŐ", "VEVŐCÍM", "SZÁMLAKELTE", "TELJESÍTÉS",
             "FIZ.HAT.IDŐ", "FIZETVE", "NYOMTATVA", "KEZELŐ", "RÖGZÍTVE"});
    }
    selectBothAll();
    // Called explicitly because setting the radios in code emits no clicked signal.
    ReloadInvoices();
    ui::CheckRequiredEdits(this, true);
    grid_->setFocus();
}

void TSzamlak::ReloadInvoices() {
    db::Dataset& list = data_.ReloadInvoices(filter());
    if (list.recordCount() > 0) grid_->AutoSizeColumns();
}

// The old state is read before the radios are set, otherwise the answer would be false every time.
// With euro_ and allPayments_ checked it returns true.
bool TSzamlak::selectBothAll() {
    const bool changed = !allKinds_->isChecked() || !allPayments_->isChecked();
    allKinds_->setChecked(true);
    allPayments_->setChecked(true);
    return changed;
}

void TSzamlak::onLinesClicked() {
    // Without a current invoice there are no lines to show, so the dialog is not opened.
    if (!data_.ShowLinesOfCurrent()) return;
    ui::ButtonDisabler off(linesButton_);
    dialogs_.invoiceLines->exec();
}

void TSzamlak::onCopyClicked() {
    ui::ButtonDisabler off(copyButton_);
    const InvoiceListFilter f = filter();
    // The kind handed to the copy comes from the radio, not from the row, so a list of mixed kinds
    // cannot supply one.
    if (!f.kind) return ui::Messages::info(kCopyNeedsKindMessage);
    db::Dataset& list = data_.heads();
    if (list.currentIndex() < 0) return;
    // The key is taken before the question is asked, so the copy is of the invoice that was
    // current at the click.
    const int invoice = list.field(QStringLiteral("AZON")).toInt();
    if (!ui::Messages::question(QStringLiteral("Valóban nyomtassak másolatot a számláról?"))) return;
    dialogs_.copyPrinting->printCopyOf(invoice, *f.kind);
}

void TSzamlak::onPrintListClicked() {
    ui::ButtonDisabler off(printListButton_);
    ui::BusyCursor busy;
    // The grid does not follow the report's walk over the rows.
    grid_->setUpdatesEnabled(false);
    // Preparing the report moves the dataset's current row; the index is kept to return to the
    // operator's invoice afterwards. It is negative when the list stands on no row, and then
    // nothing is restored.
    const int current = data_.heads().currentIndex();
    const report::PreparedReport prepared = prepareInvoiceList(data_.heads());
    if (current >= 0) data_.heads().setCurrentIndex(current);
    grid_->setUpdatesEnabled(true);
    // The output runs after the row and the grid's updates are restored, while the button stays
    // disabled and the cursor busy until it returns.
    output_(prepared, data_.a4Printer());
}

void TSzamlak::onFitColumnsClicked() {
    if (data_.heads().isOpen() && data_.heads().recordCount() > 0) grid_->AutoSizeColumns();
}

void TSzamlak::onExitClicked() {
    // The list is read again only if a filter was set, so an unfiltered one closes without another
    // query.
    if (selectBothAll()) ReloadInvoices();
    // The qualified call matters: a plain reject() would come back here through the override
    // below.
    QDialog::reject();
}

// Esc takes the same way out as the exit button, so the filters are reset then too.
void TSzamlak::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
