/*
 * Composes a mix from opened stock and has it sold as one item. Two datasets drive the window:
 * makerStock with the opened products of the chosen maker, and mixScratch with the operator's mix
 * rows; adding and removing act on the current row of one or the other. Database work goes through
 * short-lived MixComposerData objects, while other windows are reached through links_ and
 * mixItem_, which must be set before the buttons are used. After a change the handlers call
 * ReloadOpenedStock and then RecalcMixTotal, so lists and total come from the database again
 * instead of being adjusted in place.
 */
#include "frontdesk/products/Kajaturmix.h"

#include "ui_Kajaturmix.h"

#include "core/DialogParts.h"
#include "core/Money.h"
#include "core/ProgramRows.h"
#include "core/ScannedCode.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/products/Kajamixtemp.h"
#include "frontdesk/products/MixComposerData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// tables_ is built from dm_, which works because the class declares dm_ before it. The grids are
// bound to their datasets once, here; the rows arrive later, through ReloadOpenedStock. Editing in
// the grids is off, since quantities are entered through the mixItem_ dialog.
TKajaturmix::TKajaturmix(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Kajaturmix>()), dm_(dm), windows_(windows) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaturmix"));
    makerList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    barcodeEdit_ = designed<QLineEdit>(this, "Edit1");
    openedGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    mixGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    totalPanel_ = designed<QLabel>(this, "Panel1");
    boxesButton_ = designed<QPushButton>(this, "BitBtn1");
    productsButton_ = designed<QPushButton>(this, "BitBtn2");
    sellButton_ = designed<QPushButton>(this, "BitBtn4");
    addButton_ = designed<QPushButton>(this, "BitBtn5");
    removeButton_ = designed<QPushButton>(this, "BitBtn6");
    openedGrid_->setDataset(&tables_.makerStock());
    openedGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG2")},
                                            {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG")});
    openedGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mixGrid_->setDataset(&tables_.mixScratch());
    mixGrid_->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR")},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÁR")});
    mixGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A scanned code finds the opened product and asks its quantity at once.
    UseCodeFieldKeys(barcodeEdit_, [this] {
        // The two steps meet in makerStock's current row: ProcessCodeField sets it on a match and
        // onAddClicked reads it.
        ProcessCodeField();
        onAddClicked();
    });
    // activated is sent for the user's choice and not for changes made by code, so filling the
    // list in FormShow starts no extra reload through it.
    ui::on(makerList_, &QComboBox::activated, this, [this] { ReloadOpenedStock(); });
    ui::on(openedGrid_, &QAbstractItemView::doubleClicked, this, [this] { onAddClicked(); });
    ui::on(addButton_, &QPushButton::clicked, this, &TKajaturmix::onAddClicked);
    ui::on(removeButton_, &QPushButton::clicked, this, &TKajaturmix::onRemoveClicked);
    ui::on(sellButton_, &QPushButton::clicked, this, &TKajaturmix::onSellClicked);
    ui::on(boxesButton_, &QPushButton::clicked, this, &TKajaturmix::onOpenBoxesClicked);
    ui::on(productsButton_, &QPushButton::clicked, this, &TKajaturmix::onProductsClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

TKajaturmix::~TKajaturmix() = default;

// Both keys are asked for at each use and not kept, so no copy held here can go stale.
QVariant TKajaturmix::warehouse() { return ProgramWarehouse(windows_); }
QVariant TKajaturmix::operatorKey() { return ProgramOperator(windows_); }

void TKajaturmix::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The order matters: the makers are opened and fetched before the list is bound to them, and
// ReloadOpenedStock then reads their current row. Focus ends in the barcode field so that scanning
// can start at once.
void TKajaturmix::FormShow() {
    ProductTables::openClosed({&tables_.warehouses(), &tables_.makers()});
    tables_.makers().fetchAll();
    makerList_->bindList(&tables_.makers(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ReloadOpenedStock();
    RecalcMixTotal();
    ui::CheckRequiredEdits(this, true);
    barcodeEdit_->setFocus();
}

// Queries both lists again. The maker passed on is a null QVariant when no maker row is current.
// The total is left alone, so a caller that changed the mix must call RecalcMixTotal as well.
void TKajaturmix::ReloadOpenedStock() {
    db::Dataset& makers = tables_.makers();
    const QVariant maker =
        makers.isOpen() && makers.currentIndex() >= 0 ? makers.field(QStringLiteral("AZON")) : QVariant();
    MixComposerData(dm_.connection()).reloadOpenedStock(tables_.makerStock(), warehouse(), maker);
    db::Dataset& mix = tables_.mixScratch();
    // Closed first, so that the query opened below runs with the operator key set in between.
    mix.close();
    // The operator on duty's mix, whichever row the operators' list stands on.
    mix.setMaster(nullptr);
    mix.setParam(QStringLiteral("azon"), operatorKey());
    mix.open();
    mix.fetchAll();
    // Columns are fitted to rows; an empty list keeps the widths it had.
    if (tables_.makerStock().recordCount() > 0) openedGrid_->AutoSizeColumns();
    if (mix.recordCount() > 0) mixGrid_->AutoSizeColumns();
}

// The panel gets the total through TruncateToWhole, whereas onSellClicked passes on mixTotal's
// value without that step. The panel's text is therefore for display and must not be read back as
// the price.
void TKajaturmix::RecalcMixTotal() {
    totalPanel_->setText(
        QString::number(TruncateToWhole(MixComposerData(dm_.connection()).mixTotal(warehouse(), operatorKey()))));
}

// The field is cleared before the search, so the next scan does not join onto the old code; an
// empty code ends quietly. The search covers the rows loaded in makerStock, ignores case and stops
// at the first match: with the same EAN on rows 2 and 5, row 2 becomes current.
void TKajaturmix::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(barcodeEdit_->text());
    barcodeEdit_->clear();
    if (code.isEmpty()) return;
    db::Dataset& opened = tables_.makerStock();
    for (int row = 0; row < opened.recordCount(); ++row)
        if (opened.value(row, opened.fieldIndex(QStringLiteral("EAN"))).toString().compare(code, Qt::CaseInsensitive) ==
            0) {
            opened.setCurrentIndex(row);
            return;
        }
    ui::Messages::warning(QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer kibontva!"));
}

void TKajaturmix::onAddClicked() {
    ui::ButtonDisabler off(addButton_);
    db::Dataset& opened = tables_.makerStock();
    if (opened.isOpen() && opened.currentIndex() >= 0) {
        const int product = opened.field(QStringLiteral("AZON")).toInt();
        // The limit is this row's MENNYISEG2 and must be set before the dialog shows: a row
        // holding 0.75 allows at most 0.75 to be passed as the maximum. Accepted items reload the
        // rows, so the next limit is taken from fresh data.
        mixItem_->SetMaximum(opened.field(QStringLiteral("MENNYISEG2")).value<db::Decimal>());
        if (mixItem_->showMixItem(product, opened.field(QStringLiteral("MEGNEV")).toString())) {
            ReloadOpenedStock();
            RecalcMixTotal();
        }
    }
    barcodeEdit_->setFocus();
}

// Without a current mix row the key stays null and nothing is removed, yet the lists and the total
// are still refreshed.
void TKajaturmix::onRemoveClicked() {
    ui::ButtonDisabler off(removeButton_);
    db::Dataset& mix = tables_.mixScratch();
    const QVariant row = mix.isOpen() && mix.currentIndex() >= 0 ? mix.field(QStringLiteral("AZON")) : QVariant();
    if (!row.isNull()) {
        ui::BusyCursor busy;
        MixComposerData(dm_.connection()).removeFromMix(row);
    }
    ReloadOpenedStock();
    RecalcMixTotal();
    barcodeEdit_->setFocus();
}

// Two checks come before the sale: a mix must exist for this warehouse and operator, then the
// required fields must pass. The mix is sold under the product lastMixProduct returned, at a total
// queried at that moment. The result of sellMix is not needed, because the lists are read again
// whether or not a sale took place.
void TKajaturmix::onSellClicked() {
    ui::ButtonDisabler off(sellButton_);
    MixComposerData data(dm_.connection());
    const std::optional<int> product = data.lastMixProduct(warehouse(), operatorKey());
    // Only a mix of this warehouse is sold; an empty one is said to be empty.
    if (!product) {
        ui::Messages::warning(QStringLiteral("A mix üres: előbb adjon hozzá terméket a \"Hozzáad a mixhez\" gombbal!"));
        barcodeEdit_->setFocus();
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    links_->sellMix(*product, data.mixTotal(warehouse(), operatorKey()));
    ReloadOpenedStock();
    RecalcMixTotal();
    barcodeEdit_->setFocus();
}

// Passes the current product on, or 0 when no row is current. Opening boxes can change the opened
// stock, hence the reload.
void TKajaturmix::onOpenBoxesClicked() {
    ui::ButtonDisabler off(boxesButton_);
    db::Dataset& opened = tables_.makerStock();
    links_->openBoxes(opened.isOpen() && opened.currentIndex() >= 0 ? opened.field(QStringLiteral("AZON")).toInt() : 0);
    ReloadOpenedStock();
    RecalcMixTotal();
    barcodeEdit_->setFocus();
}

// Products may have been edited meanwhile, so both lists and the total are read again.
void TKajaturmix::onProductsClicked() {
    ui::ButtonDisabler off(productsButton_);
    links_->editProducts();
    ReloadOpenedStock();
    RecalcMixTotal();
}

}  // namespace kelvora
