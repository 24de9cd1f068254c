/*
 * Collects a new product from the operator and writes it to the database as one guarded action.
 * Each showing runs FormShow, which opens the lists and binds them to the widgets; leaving the
 * name or barcode field checks for duplicates and only warns. OK runs BitBtn1Click, InsertProduct
 * and readFields, which gathers the widgets and the lists' current rows into a NewProductValues,
 * and commits only when a product key comes back. created_ carries that key to showNewProduct,
 * while followNewProduct moves the shared lists to the new row. The datasets belong to the
 * DataModule, so their current rows are state this dialog both reads and moves.
 */
#include "frontdesk/products/KajafelvetelUnit.h"

#include "ui_KajafelvetelUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/StandIn.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// A dataset that is already open is returned untouched, so its current row survives.
db::Dataset& opened(db::DataModule& dm, const QString& name) {
    db::Dataset& ds = dm.dataset(name);
    if (!ds.isOpen()) ds.open();
    return ds;
}

// A number field read as the operator typed it; the field is focused and the operator told
// when it holds no number.
template <typename T>
bool readNumber(QLineEdit* field, T& out) {
    const QString text = field->text().trimmed();
    // The type of the target decides the parsing: " 12 " is trimmed and read as 12 for an int,
    // while "1.5" is refused there and accepted only where a Decimal is wanted. On failure `out`
    // keeps its old value.
    if constexpr (std::is_same_v<T, int>) {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok) {
            out = v;
            return true;
        }
    } else {
        if (const auto v = db::Decimal::parse(text)) {
            out = *v;
            return true;
        }
    }
    ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes szám!").arg(field->text()));
    field->setFocus();
    field->selectAll();
    return false;
}

}  // namespace

// The window hints leave a title bar without a close button, so the dialog is left through its
// buttons or Esc.
TKajafelvetel::TKajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      ui_(std::make_unique<Ui::Kajafelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajafelvetel"));
    for (ui::DBLookupComboBox* list : {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox3,
                                       ui_->DBLookupComboBox4, ui_->DBLookupComboBox5, ui_->DBLookupComboBox6}) {
        list->setMaxVisibleItems(20);
        list->setMinimumWidth(150);
    }
    // A product without a name would be found in no list.
    ui::MarkRequiredEdit(ui_->Edit1);
    // Must follow setupUi, which creates the edits; eventFilter sees only the fields registered
    // here.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press a "+" button or Cancel instead of OK.
    ui_->BitBtn3->setAutoDefault(false);
    ui_->BitBtn4->setAutoDefault(false);
    ui_->BitBtn3->setMaximumWidth(32);
    ui_->BitBtn4->setMaximumWidth(32);
    ui_->Edit5->setMaximumWidth(70);
    ui_->Edit6->setMaximumWidth(70);
    ui_->ComboBox1->setMinimumWidth(150);
    ui_->BitBtn2->setAutoDefault(false);
    // The serial card reader types into the barcode field like a scanner.
    CodeFieldRegistry::shared().add(ui_->Edit2, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

// The registry is shared and holds a callback that captures this dialog, so the entry has to go
// before the dialog does.
TKajafelvetel::~TKajafelvetel() { CodeFieldRegistry::shared().removeOwner(this); }

QLineEdit* TKajafelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* TKajafelvetel::Edit2() const { return ui_->Edit2; }
QLineEdit* TKajafelvetel::Edit3() const { return ui_->Edit3; }
QLineEdit* TKajafelvetel::Edit4() const { return ui_->Edit4; }
QLineEdit* TKajafelvetel::Edit5() const { return ui_->Edit5; }
QLineEdit* TKajafelvetel::Edit6() const { return ui_->Edit6; }
QLineEdit* TKajafelvetel::Edit7() const { return ui_->Edit7; }
QLineEdit* TKajafelvetel::Edit8() const { return ui_->Edit8; }
QLineEdit* TKajafelvetel::Edit9() const { return ui_->Edit9; }
QLineEdit* TKajafelvetel::Edit10() const { return ui_->Edit10; }
QComboBox* TKajafelvetel::ComboBox1() const { return ui_->ComboBox1; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox4() const { return ui_->DBLookupComboBox4; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox5() const { return ui_->DBLookupComboBox5; }
ui::DBLookupComboBox* TKajafelvetel::DBLookupComboBox6() const { return ui_->DBLookupComboBox6; }
QPushButton* TKajafelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TKajafelvetel::BitBtn2() const { return ui_->BitBtn2; }

QCheckBox* TKajafelvetel::CheckBox(int number) const {
    const QList<QCheckBox*> boxes{ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4, ui_->CheckBox5,
                                  ui_->CheckBox6, ui_->CheckBox7, ui_->CheckBox8, ui_->CheckBox9, ui_->CheckBox10};
    // Numbers run from 1 to 10 while the list is indexed from 0: CheckBox(1) is boxes[0], and
    // CheckBox(0) or CheckBox(11) gives nullptr.
    return number >= 1 && number <= boxes.size() ? boxes[number - 1] : nullptr;
}

int TKajafelvetel::showNewProduct() {
    // exec() triggers showEvent, which zeroes created_, so a cancelled showing returns 0 even if
    // an earlier one wrote a product.
    exec();
    return created_;
}

void TKajafelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    created_ = 0;
    // Guarded because an exception from the database must not escape into Qt's event dispatch.
    ui::runGuarded([this] { FormShow(); });
}

void TKajafelvetel::FormShow() {
    for (const char* name : {"Afakulcs", "Kajacsop", "Kajagyarto", "Merteke", "Alk", "Kajagyposzt", "Kajagycsop"})
        opened(dm_, QString::fromLatin1(name));
    // The sale unit is remembered before fillBoxUnits fetches the whole unit table and is located
    // again below, so the list for DBLookupComboBox3 is bound on the same unit as before.
    const QVariant saleUnit = CurrentKey(dm_, QStringLiteral("Merteke"));
    fillBoxUnits();
    ui_->DBLookupComboBox4->bindList(&dm_.dataset(QStringLiteral("Kajagyarto")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Afakulcs")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&dm_.dataset(QStringLiteral("Kajacsop")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    db::Dataset& units = dm_.dataset(QStringLiteral("Merteke"));
    if (!saleUnit.isNull()) units.locate(QStringLiteral("AZON"), saleUnit);
    ui_->DBLookupComboBox3->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox5->bindList(&dm_.dataset(QStringLiteral("Kajagycsop")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox6->bindList(&dm_.dataset(QStringLiteral("Kajagyposzt")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui::CheckRequiredEdits(this, true);
    if (ui_->Edit1->isEnabled()) ui_->Edit1->setFocus();
}

// The units by name, each carrying its key: the key chosen is what is stored, whatever the
// order or gaps of the unit table. The first showing offers the fourth unit.
void TKajafelvetel::fillBoxUnits() {
    db::Dataset& units = dm_.dataset(QStringLiteral("Merteke"));
    units.fetchAll();
    const int key = units.fieldIndex(QStringLiteral("AZON"));
    const int name = units.fieldIndex(QStringLiteral("MEGNEV"));
    // The choice has to be saved before clear() drops the items that carry it.
    if (ui_->ComboBox1->currentIndex() >= 0) boxUnit_ = ui_->ComboBox1->currentData();
    ui_->ComboBox1->clear();
    for (int r = 0; r < units.recordCount(); ++r)
        ui_->ComboBox1->addItem(units.value(r, name).toString(), units.value(r, key));
    // Index 3 is the fourth entry. With only three units 3 < 3 fails and nothing is selected; a
    // remembered unit that has since left the table gives -1 from findData, with the same result.
    const int at = boxUnit_.isNull() ? 3 : ui_->ComboBox1->findData(boxUnit_);
    ui_->ComboBox1->setCurrentIndex(at < ui_->ComboBox1->count() ? at : -1);
}

bool TKajafelvetel::eventFilter(QObject* watched, QEvent* event) {
    // The name and barcode fields have checks of their own, which include the recolouring; the
    // other edits are only recoloured. The event is not consumed, so the field still handles its
    // loss of focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui_->Edit1)
            ui::runGuarded([this] { Edit1Exit(); });
        else if (watched == ui_->Edit2)
            ui::runGuarded([this] { Edit2Exit(); });
        else if (auto* edit = qobject_cast<QLineEdit*>(watched))
            ui::RecolourRequiredEdit(edit);
    } else if (event->type() == QEvent::KeyPress && watched == ui_->Edit2) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool codeKey = key == Qt::Key_F10 || key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter;
        // The key is swallowed once the code is processed; otherwise Enter would travel on to the
        // dialog and press its default button. In an empty field the key keeps its usual effect.
        if (codeKey && !ui_->Edit2->text().isEmpty()) {
            ProcessCodeField();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKajafelvetel::ProcessCodeField() {
    const QString normalised = NormaliseScannedCode(ui_->Edit2->text());
    // setText moves the cursor to the end and clears the undo history, so it is skipped when the
    // text is already normalised.
    if (normalised != ui_->Edit2->text()) ui_->Edit2->setText(normalised);
}

void TKajafelvetel::Edit1Exit() {
    ui::RecolourRequiredEdit(ui_->Edit1);
    if (ActiveProductNamed(dm_.connection(), ui_->Edit1->text()))
        ui::Messages::warning(QStringLiteral("Már van ilyen nevű termék!"));
}

void TKajafelvetel::Edit2Exit() {
    // Normalising comes first so that the search compares the form that will be stored.
    ProcessCodeField();
    ui::RecolourRequiredEdit(ui_->Edit2);
    if (const auto name = ActiveProductWithBarcode(dm_.connection(), ui_->Edit2->text()))
        ui::Messages::warning(*name + QStringLiteral(" terméknek ugyanez a vonalkódja!"));
}

std::optional<NewProductValues> TKajafelvetel::readFields() {
    NewProductValues v;
    // The || chain stops at the first field that fails, so the operator gets one message and the
    // focus stays on that field.
    if (!readNumber(ui_->Edit3, v.coreTemperature) || !readNumber(ui_->Edit4, v.shelfLife) ||
        !readNumber(ui_->Edit5, v.saleQuantity) || !readNumber(ui_->Edit6, v.boxQuantity) ||
        !readNumber(ui_->Edit7, v.unitWeight) || !readNumber(ui_->Edit8, v.salePrice) ||
        !readNumber(ui_->Edit9, v.purchasePrice))
        return std::nullopt;
    v.barcode = ui_->Edit2->text();
    v.remark = ui_->Edit10->text();
    // The list choices are read from the current rows of the datasets, not from the combo boxes;
    // moving one of these datasets between the choice and this point changes what is stored. The
    // box unit is the exception and comes from its combo item.
    v.vatKey = CurrentKey(dm_, QStringLiteral("Afakulcs"));
    v.groupKey = CurrentKey(dm_, QStringLiteral("Kajacsop"));
    v.saleUnitKey = CurrentKey(dm_, QStringLiteral("Merteke"));
    v.boxUnitKey = ui_->ComboBox1->currentData();
    v.manufacturerKey = CurrentKey(dm_, QStringLiteral("Kajagyarto"));
    // The dialog has no supplier list: the supplier list's current row, or the supplier that
    // imported products get.
    v.supplierKey = CurrentKey(dm_, QStringLiteral("Beszallito"));
    if (v.supplierKey.isNull()) v.supplierKey = 1;
    v.productionGroupKey = CurrentKey(dm_, QStringLiteral("Kajagycsop"));
    v.productionPostKey = CurrentKey(dm_, QStringLiteral("Kajagyposzt"));
    // The order must match the numbering of the check boxes: flags[0] is filled from CheckBox(1),
    // the inventory flag, and flags[9] from CheckBox(10), the by-kilo flag.
    bool* flags[] = {&v.inventory,      &v.rawMaterial,  &v.semiFinished, &v.finished, &v.inRecipes,
                     &v.inGoodsReceipt, &v.inProduction, &v.forSale,      &v.asOption, &v.byKilo};
    for (int i = 0; i < 10; ++i) *flags[i] = CheckBox(i + 1)->isChecked();
    v.operatorKey = ProgramOperator(dm_, windows_).toInt();
    return v;
}

std::optional<int> TKajafelvetel::InsertProduct(const QString& key, const QString& name) {
    if (!ui::CheckRequiredEdits(this, false)) return std::nullopt;
    std::optional<NewProductValues> values = readFields();
    if (!values) return std::nullopt;
    // Set only after the checks, so their messages appear under the normal cursor.
    ui::BusyCursor busy;
    // An empty key becomes a null QVariant, which leaves the numbering to the database; "17" is
    // passed as the number 17.
    values->key = key.isEmpty() ? QVariant() : QVariant(key.toInt());
    values->name = name;
    // The qualification is needed: the member of the same name hides the free function.
    return kelvora::InsertProduct(dm_, *values);
}

void TKajafelvetel::BitBtn1Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    // A barcode typed and confirmed at once is stored as a scan would be.
    ProcessCodeField();
    std::optional<int> product;
    const bool done = ui::runGuarded([&] {
        db::ActionGuard guard(dm_.connection());
        product = InsertProduct(QString(), ui_->Edit1->text());
        // Without a product the guard goes out of scope uncommitted. An exception skips the commit
        // too and makes runGuarded return false.
        if (product) guard.commit();
    });
    // Refused or failed: the dialog stays open with what was typed.
    if (!done || !product) return;
    created_ = *product;
    accept();
    // Runs under its own guard after the commit, so a failure while moving the lists cannot undo
    // the product. showNewProduct returns only once this handler has finished, so its caller finds
    // the lists already moved.
    ui::runGuarded([&] { followNewProduct(*product); });
}

// The shared product list stands on the new product, and the current warehouse's stock
// list on its stock row, whichever window opened the dialog.
void TKajafelvetel::followNewProduct(int key) {
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    // Closed and opened again because the product was inserted past this dataset, whose rows were
    // read earlier.
    products.close();
    products.open();
    products.locate(QStringLiteral("AZON"), key);
    db::Dataset& stock = dm_.dataset(QStringLiteral("Raktarkeszlet"));
    if (stock.isOpen()) {
        // A pending edit in the stock list is posted first, since closing could lose it. A stock
        // list that is not open stays closed.
        stock.post();
        stock.close();
        stock.open();
        stock.locate(QStringLiteral("KAJAAZON"), key);
    }
}

// created_ is still 0 here, and the typed text stays in the widgets for the next showing.
void TKajafelvetel::BitBtn2Click() { QDialog::reject(); }

void TKajafelvetel::BitBtn3Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    // addDialogs_ is null until setAddDialogs is called; the pointer is borrowed and this class
    // does not delete it.
    if (!addDialogs_) return NotYetAvailable();
    addDialogs_->addProductGroup();
}

void TKajafelvetel::BitBtn4Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn4);
    if (!addDialogs_) return NotYetAvailable();
    addDialogs_->addManufacturer();
}

}  // namespace kelvora
