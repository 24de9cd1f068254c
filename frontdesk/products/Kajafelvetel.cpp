/*
 * Runs a modal dialog that collects a new product's fields, writes the product and hands its key
 * back to the caller. FormShow opens the tables and binds the lists at each showing, and
 * eventFilter reacts as the operator leaves a field or ends a barcode. OK goes through
 * InsertProduct, which checks the required fields, gathers the rest with readFields and calls the
 * free function of the same name. Most list choices travel through the current rows known to dm_,
 * not through the widgets. setAddDialogs must have been called before either "+" button is used.
 */
#include "frontdesk/products/Kajafelvetel.h"

#include "ui_Kajafelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// A number field read as the operator typed it; the field is focused and the operator told,
// by the field's name, when it holds no number or one beyond its room.
template <typename T>
bool readNumber(QLineEdit* field, const char* caption, T& out, ui::NumberRoom room) {
    const auto number = ui::readNumber(field, QString::fromUtf8(caption), room);
    // `out` is left untouched on failure, so the caller must drop the whole set of values, not use
    // it half filled.
    if (!number) return false;
    // The type of the receiving member picks the branch at compile time: an int takes the whole
    // number, every other type takes the number as read.
    if constexpr (std::is_same_v<T, int>)
        out = static_cast<int>(number->toWhole());
    else
        out = *number;
    return true;
}

constexpr ui::NumberRoom kTemperatureRoom{4, 0, true};
constexpr ui::NumberRoom kDaysRoom{5, 0, false};
// A sale unit, a box's content and a weight are counts: a barcode scanned into one is refused.
constexpr ui::NumberRoom kProductQuantityRoom = ui::kStockCountRoom;

}  // namespace

TKajafelvetel::TKajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows) {
    // `form` may be local because setupUi makes the widgets children of the dialog; they outlive
    // it and are fetched below by object name.
    Ui::Kajafelvetel form;
    form.setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    barcodeEdit_ = designed<QLineEdit>(this, "Edit2");
    coreTemperatureEdit_ = designed<QLineEdit>(this, "Edit3");
    shelfLifeEdit_ = designed<QLineEdit>(this, "Edit4");
    saleQuantityEdit_ = designed<QLineEdit>(this, "Edit5");
    boxQuantityEdit_ = designed<QLineEdit>(this, "Edit6");
    weightEdit_ = designed<QLineEdit>(this, "Edit7");
    salePriceEdit_ = designed<QLineEdit>(this, "Edit8");
    purchasePriceEdit_ = designed<QLineEdit>(this, "Edit9");
    remarkEdit_ = designed<QLineEdit>(this, "Edit10");
    boxUnitCombo_ = designed<QComboBox>(this, "ComboBox1");
    vatList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    saleUnitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    manufacturerList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    productionGroupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    productionPostList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox6");
    // The order matters: CheckBox1 lands at index 0 and CheckBox10 at index 9, and readFields
    // pairs them with the flags by that index.
    for (int number = 1; number <= 10; ++number)
        flagBoxes_ << designed<QCheckBox>(this, qPrintable(QStringLiteral("CheckBox%1").arg(number)));
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn3");
    addManufacturerButton_ = designed<QPushButton>(this, "BitBtn4");
    setObjectName(QStringLiteral("Kajafelvetel"));
    for (ui::DBLookupComboBox* list :
         {vatList_, groupList_, saleUnitList_, manufacturerList_, productionGroupList_, productionPostList_}) {
        list->setMaxVisibleItems(20);
        list->setMinimumWidth(150);
    }
    // A product without a name would be found in no list.
    ui::MarkRequiredEdit(nameEdit_);
    // A walk, not a lookup: every box of the form recolours when left.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajafelvetel::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TKajafelvetel::onCancelClicked);
    ui::on(addGroupButton_, &QPushButton::clicked, this, &TKajafelvetel::onAddGroupClicked);
    ui::on(addManufacturerButton_, &QPushButton::clicked, this, &TKajafelvetel::onAddManufacturerClicked);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Both "+"
    // buttons and, below, Cancel opt out.
    addGroupButton_->setAutoDefault(false);
    addManufacturerButton_->setAutoDefault(false);
    addGroupButton_->setMaximumWidth(32);
    addManufacturerButton_->setMaximumWidth(32);
    saleQuantityEdit_->setMaximumWidth(70);
    boxQuantityEdit_->setMaximumWidth(70);
    boxUnitCombo_->setMinimumWidth(150);
    cancelButton_->setAutoDefault(false);
    // The serial card reader types into the barcode field like a scanner.
    CodeFieldRegistry::shared().add(barcodeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

// The registered callback captures `this`, so it has to leave the shared registry before the
// dialog is gone.
TKajafelvetel::~TKajafelvetel() { CodeFieldRegistry::shared().removeOwner(this); }

// exec() returns after OK or Cancel. showEvent has set created_ to 0 by then, so a cancelled
// showing returns 0 and not the key of an earlier product.
int TKajafelvetel::showNewProduct() {
    exec();
    return created_;
}

void TKajafelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    created_ = 0;
    ui::runGuarded([this] { FormShow(); });
}

void TKajafelvetel::FormShow() {
    ProductTables::openClosed({&tables_.vatRates(), &tables_.productGroups(), &tables_.makers(), &tables_.measures(),
                               &tables_.productionPosts(), &tables_.productionGroups()});
    // The box units and the sale unit both come from the measures table. The key is taken before
    // fillBoxUnits fetches that table and located again before the list is bound, so the sale unit
    // survives even if the fetch moves the current row.
    const QVariant saleUnit = CurrentKey(dm_, QStringLiteral("Merteke"));
    fillBoxUnits();
    manufacturerList_->bindList(&tables_.makers(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    vatList_->bindList(&tables_.vatRates(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    groupList_->bindList(&tables_.productGroups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    db::Dataset& units = tables_.measures();
    if (!saleUnit.isNull()) units.locate(QStringLiteral("AZON"), saleUnit);
    saleUnitList_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    productionGroupList_->bindList(&tables_.productionGroups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    productionPostList_->bindList(&tables_.productionPosts(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::CheckRequiredEdits(this, true);
    if (nameEdit_->isEnabled()) nameEdit_->setFocus();
}

// The units by name, each carrying its key: the key chosen is what is stored, whatever the
// order or gaps of the unit table. The first showing offers the fourth unit.
void TKajafelvetel::fillBoxUnits() {
    db::Dataset& units = tables_.measures();
    units.fetchAll();
    const int key = units.fieldIndex(QStringLiteral("AZON"));
    const int name = units.fieldIndex(QStringLiteral("MEGNEV"));
    // Saved before clear() drops the items. With nothing selected, boxUnit_ keeps its earlier
    // value, so a unit missing at one showing is offered again once it is back.
    if (boxUnitCombo_->currentIndex() >= 0) boxUnit_ = boxUnitCombo_->currentData();
    boxUnitCombo_->clear();
    for (int r = 0; r < units.recordCount(); ++r)
        boxUnitCombo_->addItem(units.value(r, name).toString(), units.value(r, key));
    // Index 3 is the fourth unit. With only three units, 3 < 3 fails and nothing is selected; a
    // remembered key no longer in the table gives -1 from findData, which also selects nothing.
    // The box unit key is then stored as null.
    const int at = boxUnit_.isNull() ? 3 : boxUnitCombo_->findData(boxUnit_);
    boxUnitCombo_->setCurrentIndex(at < boxUnitCombo_->count() ? at : -1);
}

bool TKajafelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == nameEdit_)
            ui::runGuarded([this] { onNameLeft(); });
        else if (watched == barcodeEdit_)
            ui::runGuarded([this] { onBarcodeLeft(); });
        else if (auto* edit = qobject_cast<QLineEdit*>(watched))
            ui::RecolourRequiredEdit(edit);
    } else if (event->type() == QEvent::KeyPress && watched == barcodeEdit_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool codeKey = key == Qt::Key_F10 || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter;
        // A confirmed code is normalised and the key swallowed, so an Enter sent after a scan does
        // not go on to press the dialog's default button. On an empty field the key passes through
        // as usual.
        if (codeKey && !barcodeEdit_->text().isEmpty()) {
            ProcessCodeField();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKajafelvetel::ProcessCodeField() {
    const QString normalised = NormaliseScannedCode(barcodeEdit_->text());
    // setText moves the cursor to the end and clears the undo history, so it is called only when
    // the text really changes, as from "5Ö9" to "509".
    if (normalised != barcodeEdit_->text()) barcodeEdit_->setText(normalised);
}

void TKajafelvetel::onNameLeft() {
    ui::RecolourRequiredEdit(nameEdit_);
    if (ActiveProductNamed(dm_.connection(), nameEdit_->text()))
        ui::Messages::warning(QStringLiteral("Már van ilyen nevű termék!"));
}

void TKajafelvetel::onBarcodeLeft() {
    // Normalising comes first so that the lookup compares the code in the form in which it will be
    // stored.
    ProcessCodeField();
    ui::RecolourRequiredEdit(barcodeEdit_);
    if (const auto name = ActiveProductWithBarcode(dm_.connection(), barcodeEdit_->text()))
        ui::Messages::warning(*name + QStringLiteral(" terméknek ugyanez a vonalkódja!"));
}

std::optional<NewProductValues> TKajafelvetel::readFields() {
    NewProductValues v;
    // The chain stops at the first field that fails, so the operator is told of one field at a
    // time and nothing after it is read.
    if (!readNumber(coreTemperatureEdit_, "Maghőm.", v.coreTemperature, kTemperatureRoom) ||
        !readNumber(shelfLifeEdit_, "Szavatosság", v.shelfLife, kDaysRoom) ||
        !readNumber(saleQuantityEdit_, "Eladási mennyiség", v.saleQuantity, kProductQuantityRoom) ||
        !readNumber(boxQuantityEdit_, "Dobozban", v.boxQuantity, kProductQuantityRoom) ||
        !readNumber(weightEdit_, "Súly", v.unitWeight, kProductQuantityRoom) ||
        !readNumber(salePriceEdit_, "B.eladási ár", v.salePrice, ui::kPriceRoom) ||
        !readNumber(purchasePriceEdit_, "B.beszer.ár", v.purchasePrice, ui::kPriceRoom))
        return std::nullopt;
    v.barcode = barcodeEdit_->text();
    v.remark = remarkEdit_->text();
    v.vatKey = CurrentKey(dm_, QStringLiteral("Afakulcs"));
    v.groupKey = CurrentKey(dm_, QStringLiteral("Kajacsop"));
    v.saleUnitKey = CurrentKey(dm_, QStringLiteral("Merteke"));
    // Taken from the combo's item data, since the current row of the measures table already stands
    // for the sale unit.
    v.boxUnitKey = boxUnitCombo_->currentData();
    v.manufacturerKey = CurrentKey(dm_, QStringLiteral("Kajagyarto"));
    // The dialog has no supplier list: the supplier list's current row, or the supplier that
    // imported products get.
    v.supplierKey = CurrentKey(dm_, QStringLiteral("Beszallito"));
    if (v.supplierKey.isNull()) v.supplierKey = 1;
    v.productionGroupKey = CurrentKey(dm_, QStringLiteral("Kajagycsop"));
    v.productionPostKey = CurrentKey(dm_, QStringLiteral("Kajagyposzt"));
    // Must follow the order of the check boxes: CheckBox1 sets inventory, CheckBox10 sets byKilo.
    // A new flag needs its place here and a higher count in both loops.
    bool* flags[] = {&v.inventory,      &v.rawMaterial,  &v.semiFinished, &v.finished, &v.inRecipes,
                     &v.inGoodsReceipt, &v.inProduction, &v.forSale,      &v.asOption, &v.byKilo};
    for (int i = 0; i < 10; ++i) *flags[i] = flagBoxes_[i]->isChecked();
    // toInt() gives 0 when the operator value holds no number.
    v.operatorKey = ProgramOperator(windows_).toInt();
    return v;
}

std::optional<int> TKajafelvetel::InsertProduct(const QString& key, const QString& name) {
    if (!ui::CheckRequiredEdits(this, false)) return std::nullopt;
    std::optional<NewProductValues> values = readFields();
    if (!values) return std::nullopt;
    // Set only after both checks, so their messages do not appear under the busy cursor.
    ui::BusyCursor busy;
    // An empty key becomes a null QVariant, which leaves the numbering to the database; "12"
    // becomes 12. Key and name come from the arguments, as readFields fills neither.
    values->key = key.isEmpty() ? QVariant() : QVariant(key.toInt());
    values->name = name;
    // The namespace is needed: a bare InsertProduct would find this member function first.
    return kelvora::InsertProduct(dm_, *values);
}

void TKajafelvetel::onOkClicked() {
    // Disabled while the handler runs, so a second click cannot write the product twice.
    ui::ButtonDisabler disabled(okButton_);
    // A barcode typed and confirmed at once is stored as a scan would be.
    ProcessCodeField();
    std::optional<int> product;
    const bool done = ui::runGuarded([&] {
        // The guard lives inside the lambda, so a refused field or an exception ends it without a
        // commit before the result is looked at.
        db::ActionGuard guard(dm_.connection());
        product = InsertProduct(QString(), nameEdit_->text());
        if (product) guard.commit();
    });
    // Refused or failed: the dialog stays open with what was typed.
    if (!done || !product) return;
    created_ = *product;
    accept();
    // accept() only ends the loop inside exec(), which returns after this handler does, so the
    // lists have moved before the caller gets the key. A failure here has its own guard and leaves
    // the product written.
    ui::runGuarded([&] { followNewProduct(*product); });
}

// The shared product list stands on the new product, and the current warehouse's stock
// list on its stock row, whichever window opened the dialog.
void TKajafelvetel::followNewProduct(int key) {
    db::Dataset& products = tables_.products();
    // Closed and opened again so that the list is read afresh and holds the new row before locate
    // looks for it.
    products.close();
    products.open();
    products.locate(QStringLiteral("AZON"), key);
    db::Dataset& stock = tables_.stock();
    if (stock.isOpen()) {
        // Posted before closing, so an edit still pending in the stock list is not dropped. A
        // stock list that is not open is left closed.
        stock.post();
        stock.close();
        stock.open();
        stock.locate(QStringLiteral("KAJAAZON"), key);
    }
}

// What was typed stays in the fields for the next showing.
void TKajafelvetel::onCancelClicked() { QDialog::reject(); }

void TKajafelvetel::onAddGroupClicked() {
    ui::ButtonDisabler disabled(addGroupButton_);
    addDialogs_->addProductGroup();
}

void TKajafelvetel::onAddManufacturerClicked() {
    ui::ButtonDisabler disabled(addManufacturerButton_);
    addDialogs_->addManufacturer();
}

}  // namespace kelvora
