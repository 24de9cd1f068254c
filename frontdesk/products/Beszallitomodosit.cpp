/*
 * Edits suppliers directly in the current row of the suppliers dataset, with that supplier's
 * products in a grid beside it. The constructor wires the widgets, and each showing opens the
 * tables, binds the fields and calls ShowSupplier, which brings the list, the automatic line and
 * the grid into step with the current row. Adding and deleting go through other dialogs or
 * SupplierData and end by refreshing the display. Leaving by the exit button or by Escape takes
 * one path, which posts an open edit and commits before the window closes.
 */
#include "frontdesk/products/Beszallitomodosit.h"

#include "ui_Beszallitomodosit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/products/Beszallitokajafelvetel.h"
#include "frontdesk/products/Beszallitouj.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {
namespace {

// The supplier's columns in the order of the fields DBEdit1 … DBEdit12.
const char* const kColumns[] = {"MEGNEV",         "CIM",     "TEL",     "MOBIL",          "FAX",    "EMAIL", "WEB",
                                "KAPCSOLATTARTO", "ADOSZAM", "BANKNEV", "BANKSZAMLASZAM", "MEGJEGY"};

}  // namespace

TBeszallitomodosit::TBeszallitomodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(dm.connection()) {
    // The form object lives only in this constructor. The widgets it creates belong to the dialog,
    // so they are fetched by their designed names and kept as pointers.
    Ui::Beszallitomodosit form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Beszallitomodosit"));
    supplierList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    addSupplierButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteSupplierButton_ = designed<QPushButton>(this, "BitBtn2");
    // The order of this loop matters: fields_[0] is DBEdit1 and is later bound to kColumns[0],
    // MEGNEV, and so on to DBEdit12 with MEGJEGY. A new field needs its column at the same
    // position.
    for (int i = 1; i <= 12; ++i) {
        auto* field = designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(i)));
        field->setMinimumWidth(280);
        fields_.push_back(field);
    }
    productGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    addProductButton_ = designed<QPushButton>(this, "BitBtn3");
    deleteProductButton_ = designed<QPushButton>(this, "BitBtn4");
    autoLine_ = SupplierAutoLine::designedIn(this, "MyDBCheckBox1", "DBLookupComboBox2", "DBEdit13", "DBEdit14");
    exitButton_ = designed<QPushButton>(this, "BitBtn5");
    productGrid_->setDataset(&tables_.supplierProducts());
    productGrid_->datasetModel()->setColumns({"MEGNEV", "BESZERAR"}, {"MEGNEVEZÉS :", "BESZ.ÁR"});
    // The grid only displays; the list is changed with the two buttons that belong to it.
    productGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    productGrid_->setMinimumWidth(360);
    ui::on(supplierList_, qOverload<int>(&QComboBox::activated), this, [this] { ShowSupplier(); });
    // The tick decides whether the automatic line's details can be used, so ShowSupplier runs
    // again to enable or disable them.
    ui::on(autoLine_.box, &QCheckBox::clicked, this, [this] { ShowSupplier(); });
    ui::on(addSupplierButton_, &QPushButton::clicked, this, &TBeszallitomodosit::onAddSupplierClicked);
    ui::on(deleteSupplierButton_, &QPushButton::clicked, this, &TBeszallitomodosit::onDeleteSupplierClicked);
    ui::on(addProductButton_, &QPushButton::clicked, this, &TBeszallitomodosit::onAddProductClicked);
    ui::on(deleteProductButton_, &QPushButton::clicked, this, &TBeszallitomodosit::onDeleteProductClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TBeszallitomodosit::onExitClicked);
    CentreOnScreen(this);
}

TBeszallitomodosit::~TBeszallitomodosit() = default;

void TBeszallitomodosit::showSupplierEditor() { exec(); }

// Tables are opened and bound here and not in the constructor, so the dialog can be built early
// and still prepares itself afresh when it is shown.
void TBeszallitomodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { prepareShowing(); });
}

void TBeszallitomodosit::prepareShowing() {
    ProductTables::openClosed(
        {&tables_.products(), &tables_.warehouses(), &tables_.suppliers(), &tables_.supplierProducts()});
    db::Dataset& suppliers = tables_.suppliers();
    // All suppliers are fetched before the list is bound, so that the list can offer every one of
    // them and not just the rows read so far.
    suppliers.fetchAll();
    supplierList_->bindList(&suppliers, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->bind(&suppliers, QString::fromLatin1(kColumns[i]));
    autoLine_.bind(suppliers, tables_.products());
    ShowSupplier();
    supplierList_->setFocus();
}

// Makes the widgets follow the dataset, never the other way round: it moves no row and stores
// nothing. Callers put the dataset on the wanted row first.
void TBeszallitomodosit::ShowSupplier() {
    db::Dataset& suppliers = tables_.suppliers();
    {
        // Setting the index here only mirrors the current row, so its signals are held back and
        // can't be taken for a new choice. If the key isn't in the list, findData gives -1 and the
        // box shows no selection.
        const QSignalBlocker block(supplierList_);
        supplierList_->setCurrentIndex(supplierList_->findData(CurrentField(suppliers, "AZON")));
    }
    const bool automatic = SupplierAutoLine::isOn(suppliers);
    for (QWidget* w : autoLine_.details()) w->setEnabled(automatic);
    sizeProductGrid();
}

// With the dataset closed or empty there is nothing to measure, and the columns keep the widths
// they have.
void TBeszallitomodosit::sizeProductGrid() {
    db::Dataset& products = tables_.supplierProducts();
    if (products.isOpen() && products.recordCount() > 0) productGrid_->AutoSizeColumns();
}

void TBeszallitomodosit::onAddSupplierClicked() {
    ui::ButtonDisabler disabled(addSupplierButton_);
    // The returned key isn't used. The list is reloaded and shown from the current suppliers row
    // whether a supplier was added or the dialog was cancelled.
    newSupplier_->addSupplier();
    tables_.suppliers().fetchAll();
    supplierList_->reload();
    ShowSupplier();
}

// Without a current row the user isn't even asked. An edit still open on the supplier is
// cancelled, not posted, before the row is deleted.
void TBeszallitomodosit::onDeleteSupplierClicked() {
    db::Dataset& suppliers = tables_.suppliers();
    const QVariant supplier = CurrentField(suppliers, "AZON");
    if (supplier.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // The database refuses a supplier that vouchers or products name, and says which.
    if (suppliers.state() != db::Dataset::State::Browse) suppliers.cancel();
    data_.DeleteSupplier(supplier.toInt());
    // The deletion went through SupplierData and not through this dataset, so the dataset is
    // reopened to drop the row. The list is reloaded only after that, and ShowSupplier then shows
    // whichever row has become current.
    suppliers.close();
    suppliers.open();
    suppliers.fetchAll();
    supplierList_->reload();
    ShowSupplier();
}

void TBeszallitomodosit::onAddProductClicked() {
    ui::ButtonDisabler disabled(addProductButton_);
    newProduct_->addSupplierProduct();
    sizeProductGrid();
}

void TBeszallitomodosit::onDeleteProductClicked() {
    // This is the key of the list entry, not of the product: only the supplier's line is removed.
    const QVariant row = CurrentField(tables_.supplierProducts(), "AZON");
    if (row.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(deleteProductButton_);
    data_.DeleteSupplierProduct(row.toInt());
    tables_.supplierProducts().reopenKeepPosition();
    sizeProductGrid();
}

void TBeszallitomodosit::onExitClicked() {
    ui::BusyCursor busy;
    // What was edited, and the ticks posted on the way, become durable here; a change the
    // database refuses keeps the window open with it, the reason shown.
    db::Dataset& suppliers = tables_.suppliers();
    // The guard is set up before the post so that the post falls under its commit. If either
    // throws, the closing call below isn't reached.
    db::ActionGuard guard(dm_.connection());
    if (suppliers.isOpen() && suppliers.state() != db::Dataset::State::Browse) suppliers.post();
    guard.commit();
    // The base class is named on purpose: this class overrides reject() to call onExitClicked, so
    // a plain call would come back here without end.
    QDialog::reject();
}

// Escape leaves as "Kilépés" does, storing what was edited.
void TBeszallitomodosit::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
