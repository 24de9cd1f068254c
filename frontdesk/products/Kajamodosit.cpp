/*
 * Runs the product editor: one product list feeds the bound fields, while the stock figures and
 * the recipe are read for the product that list stands on. Handlers call storeProduct before they
 * move or reread the list, so a refused edit stays on screen, and then showMoved to bring the
 * dependent parts along. The stock figures are not bound: showStock keeps the row it read in
 * stockShown_, typedStock reads the fields back, and storeTypedStock writes only when the two
 * differ. Both ways out end in leave, which puts back the warehouse and the usual product list.
 */
#include "frontdesk/products/Kajamodosit.h"

#include "shared/FlagColumn.h"
#include "ui_Kajamodosit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/OpenedDataset.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajaimport.h"
#include "frontdesk/products/Kajararafizetbetoltes.h"
#include "frontdesk/products/Kajararafizetfelvetel.h"
#include "frontdesk/products/Kajararafizetmodosit.h"
#include "frontdesk/products/Kajatapanyag.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "frontdesk/products/Kajaturmixmodosit.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace kelvora {
namespace {

const QString kNoSuchBarcode = QStringLiteral("Nincs ilyen vonalkóddal rendelkező termék !");
const QString kNothingToDelete = QStringLiteral("Nincs tétel amit törölni tudnék!");
// The name of the totals row in the recipe view. onTotalRow recognises that row by this exact
// text, so it has to agree with what the view delivers.
const QString kTotalRow = QStringLiteral("ÖSSZESEN:");

// Counted and opened quantities may stand below zero; the minimum may not. All are counts:
// a barcode typed or scanned into one is refused.
constexpr ui::NumberRoom kStockQuantityRoom = ui::kSignedStockCountRoom;
constexpr ui::NumberRoom kStockMinimumRoom = ui::kStockCountRoom;
// The stock itself is set here only upwards of zero (checked by the window): a shortage is
// booked as one.
constexpr ui::NumberRoom kStockLevelRoom = ui::kSignedStockCountRoom;
// Begins with a space because typedStock appends it straight to the sentence that refuses a
// negative stock.
const QString kShortageHint = QStringLiteral(" A hiányt a \"Termék bevételezés\" \"Hiány\" módjával rögzítse!");

// The product's flags, each box with its column.
const std::pair<const char*, const char*> kFlagBoxes[] = {
    {"DBCheckBox1", "AKTIV"},         {"DBCheckBox2", "KESZTERMEK"},     {"DBCheckBox3", "FELKESZTERMEK"},
    {"DBCheckBox4", "ALAPANYAG"},     {"DBCheckBox5", "BEVETELEZESNEL"}, {"DBCheckBox6", "KALKULACIONAL"},
    {"DBCheckBox7", "LELTAROZASBAN"}, {"DBCheckBox8", "ELADASNAL"},      {"DBCheckBox9", "GYARTASNAL"},
    {"DBCheckBox10", "OPCIOKNAL"},    {"DBCheckBox11", "RENDELESNEL"},   {"DBCheckBox12", "KELLEK"},
    {"DBCheckBox13", "UTCAINAL"},     {"DBCheckBox14", "TAPANYAGVAN"},   {"DBCheckBox15", "KILOSAR"},
    {"DBCheckBox16", "BETETES"}};

// A focus that moved to a message box or another window is no leaving of the field.
bool fieldLeft(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Tab, a mouse click or a shortcut counts as leaving. Without the two exceptions, a warning
    // opened while the field has the focus would start the field's check again through the focus
    // loss it causes itself.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The keys that end a code. In the code field they start the lookup; in the barcode field they are
// swallowed, since the check there waits until the field is left.
bool isCodeKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11;
}

}  // namespace

// Finds the controls by their designed names, sets validators and connects the handlers, but
// touches no data: opening and binding wait for FormShow. The window flags ask for a title without
// a close button, which leaves the exit button and Esc as the ways out.
TKajamodosit::TKajamodosit(db::DataModule& dm, const ui::WindowRegistry& windows, RecipeOutput recipeOutput,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      data_(dm), recipeData_(dm), recipeOutput_(std::move(recipeOutput)) {
    // The form object may be local: it only holds pointers, and the widgets it creates belong to
    // this dialog, where they are found by name afterwards.
    Ui::Kajamodosit form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajamodosit"));
    codeEdit_ = designed<QLineEdit>(this, "Edit1");
    keyEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit3");
    barcodeEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    productChooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    ntakMainList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    ntakSubList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    warehouseChooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox11");
    activeOnlyRadio_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveOnlyRadio_ = designed<QRadioButton>(this, "RadioButton2");
    everyKindRadio_ = designed<QRadioButton>(this, "RadioButton5");
    finishedRadio_ = designed<QRadioButton>(this, "RadioButton6");
    semiFinishedRadio_ = designed<QRadioButton>(this, "RadioButton7");
    rawMaterialRadio_ = designed<QRadioButton>(this, "RadioButton8");
    ageWarningBox_ = designed<QCheckBox>(this, "CheckBox1");
    generalMixBox_ = designed<QCheckBox>(this, "CheckBox2");
    salePriceEdit_ = designed<QLineEdit>(this, "DBEdit12");
    purchasePriceEdit_ = designed<QLineEdit>(this, "DBEdit13");
    portionPriceEdit_ = designed<QLineEdit>(this, "DBEdit14");
    quantityEdit_ = designed<QLineEdit>(this, "DBEdit15");
    saleUnitNameEdit_ = designed<QLineEdit>(this, "DBEdit16");
    countedEdit_ = designed<QLineEdit>(this, "DBEdit17");
    openedEdit_ = designed<QLineEdit>(this, "DBEdit18");
    boxUnitNameEdit_ = designed<QLineEdit>(this, "DBEdit19");
    minimumEdit_ = designed<QLineEdit>(this, "DBEdit20");
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
        totalBoxes_ << designed<QLineEdit>(this, name);
    recipeGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    optionsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    extraBarcodesGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    newProductButton_ = designed<QPushButton>(this, "BitBtn1");
    deactivateButton_ = designed<QPushButton>(this, "BitBtn2");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn3");
    addManufacturerButton_ = designed<QPushButton>(this, "BitBtn4");
    addProductionGroupButton_ = designed<QPushButton>(this, "BitBtn5");
    addProductionPostButton_ = designed<QPushButton>(this, "BitBtn6");
    recipeSizeButton_ = designed<QPushButton>(this, "BitBtn7");
    exitButton_ = designed<QPushButton>(this, "BitBtn8");
    recipeRefreshButton_ = designed<QPushButton>(this, "BitBtn9");
    deleteOptionButton_ = designed<QPushButton>(this, "BitBtn12");
    refreshOptionsButton_ = designed<QPushButton>(this, "BitBtn14");
    addExtraBarcodeButton_ = designed<QPushButton>(this, "BitBtn15");
    deleteExtraBarcodeButton_ = designed<QPushButton>(this, "BitBtn16");
    searchButton_ = designed<QPushButton>(this, "BitBtn17");
    productWorkbookButton_ = designed<QPushButton>(this, "BitBtn18");
    devicesButton_ = designed<QPushButton>(this, "BitBtn19");
    addRecipeLineButton_ = designed<QPushButton>(this, "BitBtn20");
    deleteRecipeLineButton_ = designed<QPushButton>(this, "BitBtn21");
    changeRecipeLineButton_ = designed<QPushButton>(this, "BitBtn22");
    loadRecipeButton_ = designed<QPushButton>(this, "BitBtn23");
    moveUpButton_ = designed<QPushButton>(this, "BitBtn24");
    moveDownButton_ = designed<QPushButton>(this, "BitBtn25");
    printRecipeButton_ = designed<QPushButton>(this, "BitBtn26");
    returnButton_ = designed<QPushButton>(this, "BitBtn27");
    addOptionButton_ = designed<QPushButton>(this, "BitBtn10");
    changeOptionButton_ = designed<QPushButton>(this, "BitBtn11");
    loadOptionsButton_ = designed<QPushButton>(this, "BitBtn13");
    rememberPanel_ = designed<QLabel>(this, "Panel1");
    rememberedKeyEdit_ = designed<QLineEdit>(this, "Edit7");
    packagingEdit_ = designed<ui::DBEdit>(this, "DBEdit21");
    productionLossEdit_ = designed<ui::DBEdit>(this, "DBEdit22");
    // Holds the key of the remembered product, while the panel shows its name. The return button
    // works from this hidden text.
    rememberedKeyEdit_->hide();
    moveUpButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    moveDownButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    nutrientsButton_ = designed<QPushButton>(this, "BitBtn30");
    saleUnitEdit_ = designed<ui::DBEdit>(this, "DBEdit4");
    boxContentEdit_ = designed<ui::DBEdit>(this, "DBEdit6");
    weightEdit_ = designed<ui::DBEdit>(this, "DBEdit9");
    // Each field with its column in the product list; FormShow binds them in one loop. Fields that
    // other methods need have a member of their own, the rest are looked up only here.
    columnEdits_ = {{keyEdit_, QStringLiteral("AZON")},
                    {nameEdit_, QStringLiteral("MEGNEV")},
                    {barcodeEdit_, QStringLiteral("EAN")},
                    {saleUnitEdit_, QStringLiteral("MENNYISEG")},
                    {designed<ui::DBEdit>(this, "DBEdit5"), QStringLiteral("MAGHOM")},
                    {boxContentEdit_, QStringLiteral("MENNYISEG2")},
                    {designed<ui::DBEdit>(this, "DBEdit7"), QStringLiteral("SZAVATOSSAG")},
                    {designed<ui::DBEdit>(this, "DBEdit8"), QStringLiteral("MEGJEGY")},
                    {weightEdit_, QStringLiteral("MENNYSZORZO")},
                    {designed<ui::DBEdit>(this, "DBEdit10"), QStringLiteral("WEBCIKKSZAM")},
                    {designed<ui::DBEdit>(this, "DBEdit11"), QStringLiteral("BETETDIJ")},
                    {packagingEdit_, QStringLiteral("KISZERELES")},
                    {productionLossEdit_, QStringLiteral("GYARTVESZT")}};
    for (const auto& [name, column] : kFlagBoxes)
        flagBoxes_.emplace_back(designed<ui::TMyDBCheckBox>(this, name), QString::fromLatin1(column));
    vatList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox6");
    boxUnitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox7");
    makerList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox8");
    productionGroupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox9");
    productionPostList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox10");

    activeOnlyRadio_->setChecked(true);
    everyKindRadio_->setChecked(true);
    keyEdit_->setReadOnly(true);
    saleUnitNameEdit_->setReadOnly(true);
    boxUnitNameEdit_->setReadOnly(true);
    for (QLineEdit* total : totalBoxes_) total->setReadOnly(true);
    // The grids are for reading and choosing a row. Their lines are changed through dialogs and
    // the data classes, so no cell may be edited in place.
    for (ui::TAutosizeDBGrid* grid : {recipeGrid_, optionsGrid_, extraBarcodesGrid_})
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QLineEdit* field : {quantityEdit_, countedEdit_, openedEdit_})
        field->setValidator(new ui::NumberValidator(kStockQuantityRoom, field));
    for (QLineEdit* field : {salePriceEdit_, purchasePriceEdit_, portionPriceEdit_})
        field->setValidator(new ui::NumberValidator(ui::kPriceRoom, field));
    minimumEdit_->setValidator(new ui::NumberValidator(kStockMinimumRoom, minimumEdit_));
    // A product without a name is found in no list.
    ui::MarkRequiredEdit(nameEdit_);

    // Connected to clicked, which setChecked does not emit. Setting the radios above therefore
    // reads nothing, and SearchJumped can switch to every kind without starting onFilterClicked on
    // top of its own reread.
    for (QRadioButton* filterRadio :
         {activeOnlyRadio_, inactiveOnlyRadio_, everyKindRadio_, finishedRadio_, semiFinishedRadio_, rawMaterialRadio_})
        ui::on(filterRadio, &QRadioButton::clicked, this, &TKajamodosit::onFilterClicked);
    ui::on(productChooser_, qOverload<int>(&QComboBox::activated), this, &TKajamodosit::onProductChosen);
    ui::on(warehouseChooser_, qOverload<int>(&QComboBox::activated), this, &TKajamodosit::onWarehouseChosen);
    ui::on(ntakMainList_, qOverload<int>(&QComboBox::activated), this, [this] { showNtakLists(); });
    ui::on(newProductButton_, &QPushButton::clicked, this, &TKajamodosit::onNewProductClicked);
    ui::on(deactivateButton_, &QPushButton::clicked, this, &TKajamodosit::onDeactivateClicked);
    ui::on(addGroupButton_, &QPushButton::clicked, this,
           [this] { addThrough(addGroupButton_, dialogs_.addProductGroup, tables_.productGroups()); });
    ui::on(addManufacturerButton_, &QPushButton::clicked, this,
           [this] { addThrough(addManufacturerButton_, dialogs_.addManufacturer, tables_.makers()); });
    ui::on(addProductionGroupButton_, &QPushButton::clicked, this,
           [this] { addThrough(addProductionGroupButton_, dialogs_.addProductionGroup, tables_.productionGroups()); });
    ui::on(addProductionPostButton_, &QPushButton::clicked, this,
           [this] { addThrough(addProductionPostButton_, dialogs_.addProductionPost, tables_.productionPosts()); });
    ui::on(recipeRefreshButton_, &QPushButton::clicked, this, &TKajamodosit::onRecipeRefreshClicked);
    ui::on(recipeSizeButton_, &QPushButton::clicked, this, &TKajamodosit::onRecipeSizeClicked);
    ui::on(deleteOptionButton_, &QPushButton::clicked, this, &TKajamodosit::onDeleteOptionClicked);
    ui::on(refreshOptionsButton_, &QPushButton::clicked, this, &TKajamodosit::onRefreshOptionsClicked);
    ui::on(addExtraBarcodeButton_, &QPushButton::clicked, this, &TKajamodosit::onAddExtraBarcodeClicked);
    ui::on(deleteExtraBarcodeButton_, &QPushButton::clicked, this, &TKajamodosit::onDeleteExtraBarcodeClicked);
    ui::on(searchButton_, &QPushButton::clicked, this, &TKajamodosit::onSearchClicked);
    ui::on(devicesButton_, &QPushButton::clicked, this, &TKajamodosit::onMeasuringDevicesClicked);
    ui::on(nutrientsButton_, &QPushButton::clicked, this, &TKajamodosit::onNutrientsClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajamodosit::onExitClicked);
    ui::on(addRecipeLineButton_, &QPushButton::clicked, this, &TKajamodosit::onAddRecipeLineClicked);
    ui::on(deleteRecipeLineButton_, &QPushButton::clicked, this, &TKajamodosit::onDeleteRecipeLineClicked);
    ui::on(changeRecipeLineButton_, &QPushButton::clicked, this, &TKajamodosit::onChangeRecipeLineClicked);
    ui::on(loadRecipeButton_, &QPushButton::clicked, this, &TKajamodosit::onLoadRecipeClicked);
    ui::on(moveUpButton_, &QPushButton::clicked, this, [this] { onMoveRecipeLineClicked(true); });
    ui::on(moveDownButton_, &QPushButton::clicked, this, [this] { onMoveRecipeLineClicked(false); });
    ui::on(printRecipeButton_, &QPushButton::clicked, this, &TKajamodosit::onPrintRecipeClicked);
    ui::on(returnButton_, &QPushButton::clicked, this, &TKajamodosit::onReturnToRememberedClicked);
    ui::on(recipeGrid_, &QAbstractItemView::doubleClicked, this, &TKajamodosit::onRecipeGridDoubleClicked);
    ui::on(addOptionButton_, &QPushButton::clicked, this, &TKajamodosit::onAddOptionClicked);
    ui::on(changeOptionButton_, &QPushButton::clicked, this, &TKajamodosit::onChangeOptionClicked);
    ui::on(optionsGrid_, &QAbstractItemView::doubleClicked, this, &TKajamodosit::onChangeOptionClicked);
    ui::on(loadOptionsButton_, &QPushButton::clicked, this, &TKajamodosit::onLoadOptionsClicked);
    ui::on(productWorkbookButton_, &QPushButton::clicked, this, &TKajamodosit::onProductWorkbookClicked);
    // Stored with the next post of the product, not at once.
    ui::on(ageWarningBox_, &QCheckBox::clicked, this, [this](bool on) {
        db::Dataset& list = data_.products();
        if (list.currentIndex() < 0) return;
        // Only a browsing list has to be put into edit. One that is already being edited takes the
        // flag into the same pending row, together with the other changes.
        if (list.state() == db::Dataset::State::Browse) list.edit();
        list.setField(QStringLiteral("TIZENNYOLCEVFELETT"), flagText(on));
    });

    // eventFilter treats the loss of focus in any field it does not name as the leaving of a stock
    // figure. A field added here that is not a stock figure needs its own branch there.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{
             codeEdit_, nameEdit_, barcodeEdit_, salePriceEdit_, purchasePriceEdit_, portionPriceEdit_, quantityEdit_,
             countedEdit_, openedEdit_, minimumEdit_, packagingEdit_, productionLossEdit_})
        field->installEventFilter(this);
    rememberPanel_->installEventFilter(this);
    recipeGrid_->installEventFilter(this);
    // The serial card reader types into the code field; a code read into the barcode field
    // stays there as the product's new barcode.
    CodeFieldRegistry::shared().add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CodeFieldRegistry::shared().add(barcodeEdit_, this, [](QLineEdit&) {});
    // Enter that no field handles presses the default button and so would leave the editor. This
    // is why eventFilter swallows Enter in the code field, the barcode field and the stock
    // figures.
    exitButton_->setDefault(true);
    resize(1300, 740);
    CentreOnScreen(this);
}

// The registry is shared and holds callbacks that capture this window. They have to go with it, or
// the next scanned code would call into a destroyed object.
TKajamodosit::~TKajamodosit() { CodeFieldRegistry::shared().removeOwner(this); }

void TKajamodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opening the lists can fail, and Qt does not support exceptions that leave an event handler,
    // so the guard stands here.
    ui::runGuarded([this] { FormShow(); });
}

// The lists behind the combo boxes, the warehouse chooser and the unit names. FormShow opens and
// fills them all before anything is bound; a new lookup needs its list added here as well.
std::vector<db::Dataset*> TKajamodosit::lookupLists() {
    return {&tables_.measures(),        &tables_.productGroups(),  &tables_.vatRates(),
            &tables_.warehouses(),      &tables_.makers(),         &tables_.productionGroups(),
            &tables_.productionPosts(), &tables_.ntakCategories(), &tables_.ntakSubcategories()};
}

void TKajamodosit::FormShow() {
    for (db::Dataset* list : lookupLists()) {
        if (!list->isOpen()) list->open();
        // All rows are needed, not only the first ones fetched: showStock looks for unit names by
        // walking the loaded records.
        list->fetchAll();
    }
    db::Dataset& warehouses = tables_.warehouses();
    if (warehouses.currentIndex() < 0) warehouses.first();
    // Taken before the user can choose another warehouse. The chooser moves the list itself, and
    // leave uses this key to put it back.
    warehouseAtOpen_ = CurrentKey(&warehouses);
    db::Dataset& products = data_.products();
    // FormShow runs at each showing, the binding only at the first. Repeating it would connect
    // currentChanged once more and create another delegate each time.
    if (!bound_) {
        bound_ = true;
        productChooser_->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        warehouseChooser_->bindList(&warehouses, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        for (const auto& [field, column] : columnEdits_) field->bind(&products, column);
        // The sale unit, the box's content, the weight, the packaging and the production loss
        // are counts: a barcode scanned into one is refused, not stored.
        for (QLineEdit* count : {saleUnitEdit_, boxContentEdit_, weightEdit_, packagingEdit_, productionLossEdit_})
            ui::setFieldRule(count, ui::FieldRule::number(ui::kStockCountRoom));
        for (const auto& [box, column] : flagBoxes_) box->bind(&products, column);
        // Each combo box with the product column it writes and the list it offers. The sale unit
        // and the box unit choose from the same measures list but write different columns.
        const std::tuple<ui::DBLookupComboBox*, const char*, db::Dataset*> lookups[] = {
            {ntakMainList_, "NTAKFKATAZON", &tables_.ntakCategories()},
            {ntakSubList_, "NTAKAKATAZON", &tables_.ntakSubcategories()},
            {vatList_, "AFAKULCSAZON", &tables_.vatRates()},
            {unitList_, "MERTEKEAZON", &tables_.measures()},
            {groupList_, "KAJACSOPAZON", &tables_.productGroups()},
            {boxUnitList_, "MERTEKEAZON2", &tables_.measures()},
            {makerList_, "KAJAGYARTOAZON", &tables_.makers()},
            {productionGroupList_, "KAJAGYCSOPAZON", &tables_.productionGroups()},
            {productionPostList_, "KAJAGYPOSZTAZON", &tables_.productionPosts()}};
        for (const auto& [combo, column, list] : lookups)
            combo->bind(&products, QString::fromLatin1(column), list, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        optionsGrid_->setDataset(&data_.options());
        optionsGrid_->datasetModel()->setColumns(
            {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("OSSZEG")},
            {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ME."), QStringLiteral("ÖSSZEG")});
        extraBarcodesGrid_->setDataset(&data_.extraBarcodes());
        extraBarcodesGrid_->datasetModel()->setColumns(
            {QStringLiteral("MEGNEV"), QStringLiteral("MENNYISEG"), QStringLiteral("AR"), QStringLiteral("EAN"),
             QStringLiteral("MEGJEGY")},
            {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("ME."), QStringLiteral("EGYSÉGÁR"),
             QStringLiteral("VONALKÓD"), QStringLiteral("MEGJEGYZÉS")});
        recipeGrid_->setDataset(&data_.recipe());
        recipeGrid_->setItemDelegate(new RecipeLineDelegate(recipeGrid_));
        recipeGrid_->datasetModel()->setColumns(
            {QStringLiteral("MEGNEV"), QStringLiteral("MER"), QStringLiteral("ESULY"), QStringLiteral("MENNYS"),
             QStringLiteral("OSULY"), QStringLiteral("BESZERAR"), QStringLiteral("OSSZAR"), QStringLiteral("GYARTAS"),
             QStringLiteral("MEROM"), QStringLiteral("MERO"), QStringLiteral("KILOS"), QStringLiteral("GYARTAS1DB")},
            {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MÉR"), QStringLiteral("ESÚLY"), QStringLiteral("MENNY"),
             QStringLiteral("ÖSÚLY"), QStringLiteral("BESZERÁR"), QStringLiteral("ÖSSZÁR"), QStringLiteral("GYÁRTÁS"),
             QStringLiteral("MÉRŐM"), QStringLiteral("MERŐ"), QStringLiteral("KILÓS"), QStringLiteral("GYÁRTÁS1DB")});
        // The age warning box is not bound like the flags in kFlagBoxes, so it is set by hand
        // whenever the list moves. Only "T" ticks it: a null column, any other value or a list
        // without a row leaves it empty.
        ui::on(&products, &db::Dataset::currentChanged, this, [this] {
            const QSignalBlocker block(ageWarningBox_);
            db::Dataset& list = data_.products();
            ageWarningBox_->setChecked(list.currentIndex() >= 0 &&
                                       list.field(QStringLiteral("TIZENNYOLCEVFELETT")).toString() == u"T");
        });
    }
    // The general mix flag is kept out of the editor's reach.
    generalMixBox_->hide();
    // The order matters: the product is loaded first, then the columns are fitted to the recipe
    // lines just read, and the required fields are checked last, when the name field already has
    // its text.
    ShowProduct();
    onRecipeSizeClicked();
    ui::CheckRequiredEdits(this, true);
    if (codeEdit_->isEnabled()) codeEdit_->setFocus();
}

// Combines the two radio groups: with "RadioButton2" and "RadioButton6" chosen the filter is
// InactiveOnly with Finished. For every kind no branch applies and the kind keeps the default of
// ProductFilter.
ProductFilter TKajamodosit::filter() const {
    ProductFilter f;
    f.activity = inactiveOnlyRadio_->isChecked() ? ProductFilter::InactiveOnly : ProductFilter::ActiveOnly;
    if (finishedRadio_->isChecked())
        f.kind = ProductFilter::Finished;
    else if (semiFinishedRadio_->isChecked())
        f.kind = ProductFilter::SemiFinished;
    else if (rawMaterialRadio_->isChecked())
        f.kind = ProductFilter::RawMaterial;
    return f;
}

// Read from the list at each call instead of being kept in a member, so stock, recipe and the
// dialogs follow the chooser at once.
QVariant TKajamodosit::warehouse() { return CurrentKey(&tables_.warehouses()); }

// Reads the list again under the radios and asks for the product shown so far. Its key is an
// argument and is therefore taken before the list is replaced.
void TKajamodosit::ShowProduct() {
    data_.showFiltered(filter(), data_.currentProduct());
    showMoved();
}

// To be called after the list has moved or been reread, since each part asks for the current
// product anew. It does not fit the recipe columns; callers that want that call
// onRecipeSizeClicked after it.
void TKajamodosit::showMoved() {
    showChooser();
    showStock();
    showRecipe();
    showNtakLists();
}

void TKajamodosit::showChooser() {
    productChooser_->reload();
    const QVariant key = data_.currentProduct();
    keyEdit_->setText(key.isNull() ? QString() : key.toString());
}

void TKajamodosit::showNtakLists() {
    db::Dataset& main = tables_.ntakCategories();
    db::Dataset& products = data_.products();
    if (products.currentIndex() >= 0 && main.isOpen()) {
        const QVariant category = products.field(QStringLiteral("NTAKFKATAZON"));
        // The main list has to stand on the product's category before the subcategories are
        // reloaded below. A product without a category leaves the main list where it was.
        if (!category.isNull()) main.locate(QStringLiteral("AZON"), category);
    }
    ntakSubList_->reload();
}

void TKajamodosit::showStock() {
    const QVariant product = data_.currentProduct();
    // The row as read is kept, because storeTypedStock compares the typed figures with it and
    // hands it on as the old state. It is empty when the product has no row in this warehouse.
    stockShown_ = data_.stockRow(product, warehouse());
    const QList<QLineEdit*> fields = {salePriceEdit_, purchasePriceEdit_, portionPriceEdit_, quantityEdit_,
                                      countedEdit_,   openedEdit_,        minimumEdit_};
    // No row in this warehouse: nothing to show and nothing to change.
    for (QLineEdit* field : fields) {
        field->setEnabled(stockShown_.has_value());
        field->clear();
    }
    if (stockShown_) {
        const StockRow& row = *stockShown_;
        // The values stand in the same order as the fields above, since the loop pairs them by
        // index: index 0 is the sale price, index 6 the minimum stock. Both lists have to change
        // together.
        const db::Decimal values[] = {row.salePrice,       row.purchasePrice,  row.portionPrice, row.quantity,
                                      row.countedQuantity, row.openedQuantity, row.minimumStock};
        for (int i = 0; i < fields.size(); ++i) fields[i]->setText(PlainNumber(values[i]));
    }
    const auto unitName = [this](const char* column) {
        db::Dataset& products = data_.products();
        if (products.currentIndex() < 0) return QString();
        const QVariant unit = products.field(QString::fromLatin1(column));
        db::Dataset& units = tables_.measures();
        const int key = units.fieldIndex(QStringLiteral("AZON"));
        const int name = units.fieldIndex(QStringLiteral("MEGNEV"));
        // Searched by walking the rows, not with locate, so the current row of the measures list
        // stays put. A unit of 3 gives the name of the row whose AZON is 3; a key that is not
        // found gives an empty name.
        for (int r = 0; r < units.recordCount(); ++r)
            if (units.value(r, key) == unit) return units.value(r, name).toString();
        return QString();
    };
    saleUnitNameEdit_->setText(unitName("MERTEKEAZON"));
    boxUnitNameEdit_->setText(unitName("MERTEKEAZON2"));
}

void TKajamodosit::showRecipe() {
    const std::optional<RecipeTotals> totals = data_.showRecipe(data_.currentProduct(), warehouse());
    // The texts follow the boxes in order, from the kilo price in "Edit2" to the total price in
    // "Edit6". Without totals five empty texts clear what the previous product left there.
    const QStringList texts = totals ? QStringList{totals->kiloPrice, totals->piecePrice, totals->pieceWeight,
                                                   totals->totalWeight, totals->totalPrice}
                                     : QStringList{{}, {}, {}, {}, {}};
    for (int i = 0; i < totalBoxes_.size(); ++i) totalBoxes_[i]->setText(texts[i]);
}

// False means the edit was refused and is still pending. Handlers stop on it, so that the list is
// not moved or read again under an edit the user has yet to correct.
bool TKajamodosit::storeProduct() {
    // A refused store shows why and keeps the edit for correcting.
    return ui::runGuarded([this] { data_.storeProduct(); });
}

// Answering true keeps a key from the field or grid. The panel and the recipe grid are dealt with
// first and return early, so everything below them concerns the edit fields.
bool TKajamodosit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rememberPanel_) {
        if (event->type() == QEvent::MouseButtonDblClick) ui::runGuarded([this] { onRememberPanelDoubleClicked(); });
        return QDialog::eventFilter(watched, event);
    }
    if (watched == recipeGrid_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            // Insert never reaches the grid's own key handling; a recipe line is added through the
            // dialog. Plus on the keypad presses the button for it, and click does nothing while
            // that button is disabled. The plus of the main keys goes on to the grid.
            if (press->key() == Qt::Key_Insert) return true;
            if (press->key() == Qt::Key_Plus && press->modifiers().testFlag(Qt::KeypadModifier)) {
                addRecipeLineButton_->click();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == codeEdit_ && isCodeKey(key)) {
            // An empty code field does nothing.
            if (!codeEdit_->text().isEmpty()) ui::runGuarded([this] { ProcessCodeField(); });
            return true;
        }
        // The barcode is checked when the field is left.
        if (watched == barcodeEdit_ && isCodeKey(key)) return true;
        // Enter in a stock figure (a scanner ends each code with one) stores the figure or
        // refuses it; it never closes the editor.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isStockField(watched)) {
            ui::runGuarded([this] { storeTypedStock(); });
            return true;
        }
    } else if (fieldLeft(event)) {
        // A filter sees the event before the field does, so the field has not yet done its own
        // work on leaving. Handlers that need the typed text in the row at once therefore call
        // commitText themselves.
        if (watched == nameEdit_)
            ui::runGuarded([this] { onNameLeft(); });
        else if (watched == barcodeEdit_)
            ui::runGuarded([this] { onBarcodeLeft(); });
        else if (watched == codeEdit_)
            ui::RecolourRequiredEdit(codeEdit_);
        else if (watched == packagingEdit_)
            ui::runGuarded([this] { onPackagingLeft(); });
        else if (watched == productionLossEdit_)
            ui::runGuarded([this] { onProductionLossLeft(); });
        else
            ui::runGuarded([this] { onStockFieldLeft(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TKajamodosit::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    // The pending edit is stored before the search. When that is refused, the method ends before
    // the field is cleared, and the normalised code stays there to be tried again.
    if (!storeProduct()) return;
    // Only products listed under the radios are searched. A code that belongs to a product outside
    // the filter gets the same message as an unknown one.
    const std::optional<int> product = data_.listedProductWithCode(filter(), code);
    codeEdit_->clear();
    if (!product || !data_.moveTo(*product)) return ui::Messages::warning(kNoSuchBarcode);
    // The recipe and its totals stay with the previous product until "F".
    showChooser();
    showStock();
    showNtakLists();
}

bool TKajamodosit::ProductsInactive() const { return inactiveOnlyRadio_->isChecked(); }

// The search window calls this with what was chosen; other modes are ignored. The kind radio goes
// back to every kind, because the product found may be of a kind the list leaves out at present.
// The activity radio stays as it is. onSearchClicked has stored the pending edit before.
void TKajamodosit::SearchJumped(int mode, const QVariant& key, const QDateTime&) {
    if (mode != SearchProducts) return;
    everyKindRadio_->setChecked(true);
    data_.showFiltered(filter(), key);
    showMoved();
    onRecipeSizeClicked();
}

void TKajamodosit::onProductChosen() {
    // The chooser has moved the list, which posted the product left; the post is committed.
    if (!storeProduct()) return;
    showMoved();
    onRecipeSizeClicked();
}

void TKajamodosit::onFilterClicked() {
    if (!storeProduct()) return;
    ShowProduct();
    onRecipeSizeClicked();
}

void TKajamodosit::onNameLeft() {
    ui::RecolourRequiredEdit(nameEdit_);
    db::Dataset& products = data_.products();
    if (products.state() == db::Dataset::State::Browse) return;
    // This goes to the data class directly, not through the guarded storeProduct. A refusal thus
    // ends the whole method in the guard of eventFilter, and no question about duplicates follows
    // a name that was not stored.
    data_.storeProduct();
    // The product itself is stored by now and counted too, so 1 means the name is unique and 2
    // that another product has it. The message only warns; the name stays stored until it is
    // changed.
    if (data_.productsNamed(products.field(QStringLiteral("MEGNEV")).toString()) > 1)
        ui::Messages::warning(QStringLiteral("Már van ilyen nevű termék, ezért válassz másik megnevezést!"));
}

void TKajamodosit::onBarcodeLeft() {
    db::Dataset& products = data_.products();
    if (products.currentIndex() < 0) return;
    // A scanned or typed barcode is stored in its normalised form: the field writes that
    // form itself, before it is left.
    const QString normalised = NormaliseScannedCode(barcodeEdit_->text());
    if (auto* field = qobject_cast<ui::DBEdit*>(barcodeEdit_); field && field->text() != normalised) {
        field->setText(normalised);
        // setText emits no textEdited. It is emitted by hand so that the field takes the
        // normalised form as typed text, which commitText then writes. When the field refuses it,
        // nothing more is stored.
        emit field->textEdited(normalised);
        if (!field->commitText()) return;
    }
    // A null EAN reads as an empty text and so equals an empty field: no edit is begun, and
    // without other changes the method ends at the next check. A barcode that was removed is
    // written as null, not as empty text.
    if (normalised != products.field(QStringLiteral("EAN")).toString()) {
        if (products.state() == db::Dataset::State::Browse) products.edit();
        products.setField(QStringLiteral("EAN"), normalised.isEmpty() ? QVariant() : QVariant(normalised));
    }
    if (products.state() == db::Dataset::State::Browse) return;
    data_.storeProduct();
    const QString barcode = products.field(QStringLiteral("EAN")).toString();
    // As with the name, the stored product counts itself, so only 2 or more means a duplicate.
    // Products without a barcode are not compared.
    if (!barcode.isEmpty() && data_.productsWithBarcode(barcode) > 1)
        ui::Messages::warning(
            QStringLiteral("Már van ilyen vonalkóddal rendelkező termék, ezért válassz másik vonalkódot!"));
}

void TKajamodosit::onNewProductClicked() {
    ui::ButtonDisabler disabled(newProductButton_);
    if (!storeProduct()) return;
    // Zero means that no product was created. The parts are shown again in either case, for
    // whichever product the list then stands on.
    const int created = dialogs_.newProduct->showNewProduct();
    // The new product is listed under "Csak aktív" only when it fits the type radio.
    if (created != 0) data_.moveTo(created);
    showMoved();
}

void TKajamodosit::onDeactivateClicked() {
    ui::ButtonDisabler disabled(deactivateButton_);
    if (data_.currentProduct().isNull()) return;
    // Stored before the question is asked, so the edits stay stored even when the answer is no.
    if (!storeProduct()) return;
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.deactivateProduct();
    ShowProduct();
}

void TKajamodosit::onWarehouseChosen() {
    // The recipe totals keep the warehouse they were counted in until "F".
    showStock();
}

// Needs a stock row on show, since stockShown_ is dereferenced unchecked; storeTypedStock makes
// sure of it. The result starts as a copy of that row, so whatever has no field in the window is
// carried over unchanged. One refused figure gives no row at all, never a partly read one.
std::optional<StockRow> TKajamodosit::typedStock() {
    StockRow row = *stockShown_;
    const std::tuple<QLineEdit*, const char*, db::Decimal*, ui::NumberRoom> fields[] = {
        {salePriceEdit_, "B.eladási ár", &row.salePrice, ui::kPriceRoom},
        {purchasePriceEdit_, "B.beszer.ár", &row.purchasePrice, ui::kPriceRoom},
        {portionPriceEdit_, "Ár/adag", &row.portionPrice, ui::kPriceRoom},
        {quantityEdit_, "Mennyiség", &row.quantity, kStockLevelRoom},
        {countedEdit_, "Leltárkor", &row.countedQuantity, kStockQuantityRoom},
        {openedEdit_, "Kibontva", &row.openedQuantity, kStockQuantityRoom},
        {minimumEdit_, "Min.készlet", &row.minimumStock, kStockMinimumRoom}};
    for (const auto& [field, name, value, room] : fields) {
        // With a stored quantity of -3, an untouched -3 passes, while -4 or -1 is refused. With a
        // stored 5, each figure below zero is refused. After the message the focus goes back to
        // the field with its text selected.
        const std::optional<db::Decimal> number = ui::readNumber(field, QString::fromUtf8(name), room);
        // A stock already below zero may stay; a new one below zero is a shortage to book.
        if (number && field == quantityEdit_ && *number < db::Decimal() && *number != stockShown_->quantity) {
            ui::Messages::warning(QStringLiteral("\"Mennyiség\" nem lehet negatív!") + kShortageHint);
            field->setFocus();
            field->selectAll();
            return std::nullopt;
        }
        if (!number) return std::nullopt;
        *value = *number;
    }
    return row;
}

void TKajamodosit::onStockFieldLeft() { storeTypedStock(); }

// Names the same seven fields as showStock and typedStock. A stock figure left out here would no
// longer store on Enter, and the key could reach the default button.
bool TKajamodosit::isStockField(const QObject* watched) const {
    for (const QLineEdit* field : {salePriceEdit_, purchasePriceEdit_, portionPriceEdit_, quantityEdit_, countedEdit_,
                                   openedEdit_, minimumEdit_})
        if (watched == field) return true;
    return false;
}

// True also when there is nothing to do, that is without a stock row or without a change; false
// only when a figure was refused. A failed write leaves as an exception, so the callers run this
// within a guard.
bool TKajamodosit::storeTypedStock() {
    if (!stockShown_) return true;
    const std::optional<StockRow> typed = typedStock();
    if (!typed) return false;
    // Tabbing through the fields without changing a figure ends here and writes nothing.
    if (*typed == *stockShown_) return true;
    ui::BusyCursor busy;
    data_.storeStock(*stockShown_, *typed, ProgramOperator(windows_));
    // Reads the row back, so the stored figures become the new state to compare with and the next
    // field left does not write them again.
    showStock();
    return true;
}

// onPackagingLeft and onProductionLossLeft end here too, so that their new figure is stored and
// the recipe is then read again with its totals.
void TKajamodosit::onRecipeRefreshClicked() {
    ui::ButtonDisabler disabled(recipeRefreshButton_);
    if (!storeProduct()) return;
    // The lists are read again: what other windows wrote meanwhile is shown.
    ShowProduct();
    onRecipeSizeClicked();
}

void TKajamodosit::onRecipeSizeClicked() {
    ui::ButtonDisabler disabled(recipeSizeButton_);
    if (data_.recipe().isOpen()) recipeGrid_->AutoSizeColumns();
}

void TKajamodosit::onDeleteOptionClicked() {
    ui::ButtonDisabler disabled(deleteOptionButton_);
    db::Dataset& options = data_.options();
    if (options.isEmpty()) return ui::Messages::warning(kNothingToDelete);
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.deleteOption(options.field(QStringLiteral("AZON")));
}

void TKajamodosit::onRefreshOptionsClicked() {
    ui::ButtonDisabler disabled(refreshOptionsButton_);
    if (!ui::Messages::question(QStringLiteral("Valóban frissíti?"))) return;
    ui::BusyCursor busy;
    data_.refreshOptions(warehouse());
}

void TKajamodosit::onAddExtraBarcodeClicked() {
    ui::ButtonDisabler disabled(addExtraBarcodeButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull()) return;
    if (!storeProduct()) return;
    // Offers the sale price in the chosen warehouse, or zero when the product has no stock row
    // there.
    dialogs_.extraBarcode->addExtraBarcode(product, stockShown_ ? stockShown_->salePrice : db::Decimal(),
                                           ProgramOperator(windows_));
}

void TKajamodosit::onDeleteExtraBarcodeClicked() {
    ui::ButtonDisabler disabled(deleteExtraBarcodeButton_);
    db::Dataset& barcodes = data_.extraBarcodes();
    if (barcodes.isEmpty()) return ui::Messages::warning(kNothingToDelete);
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.deleteExtraBarcode(barcodes.field(QStringLiteral("AZON")));
}

void TKajamodosit::onSearchClicked() {
    ui::ButtonDisabler disabled(searchButton_);
    if (!storeProduct()) return;
    // The window passes itself as the receiver: the product chosen comes back through
    // SearchJumped, which rereads the list without storing first and relies on the store above.
    dialogs_.search->runSearch(SearchProducts, *this);
}

void TKajamodosit::onNutrientsClicked() {
    ui::ButtonDisabler disabled(nutrientsButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull() || !storeProduct()) return;
    // The dialog shows the recipe's totals, its last row.
    if (data_.recipe().isOpen() && !data_.recipe().isEmpty()) data_.recipe().last();
    dialogs_.nutrients->showNutrients(product, warehouse(), ProgramOperator(windows_));
}

void TKajamodosit::onProductWorkbookClicked() {
    ui::ButtonDisabler disabled(productWorkbookButton_);
    if (!storeProduct()) return;
    // The key is kept across the dialog, because the list may stand on another product when the
    // import is done.
    const QVariant product = data_.currentProduct();
    dialogs_.productWorkbook->showImportExport(warehouse(), ProgramOperator(windows_));
    // The import may have changed every product; the editor reads its list again.
    showAgain(product);
}

void TKajamodosit::onMeasuringDevicesClicked() {
    ui::ButtonDisabler disabled(devicesButton_);
    if (!storeProduct()) return;
    dialogs_.measuringDevices->showLookupEditor();
}

// Unlike ShowProduct it takes the product from the caller, who noted the key before opening a
// dialog. The list's own position is no longer a guide by then.
void TKajamodosit::showAgain(const QVariant& product) {
    data_.showFiltered(filter(), product);
    showMoved();
    onRecipeSizeClicked();
}

// True as well when the recipe is closed or has no current row, so false guarantees a real line.
// Deleting and changing check those cases first, to keep their message for the totals row itself;
// moving relies on this answer alone.
bool TKajamodosit::onTotalRow() {
    db::Dataset& view = data_.recipe();
    return !view.isOpen() || view.currentIndex() < 0 || view.field(QStringLiteral("MEGNEV")).toString() == kTotalRow;
}

void TKajamodosit::refreshRecipeOn(const QVariant& line) {
    showRecipe();
    onRecipeSizeClicked();
    db::Dataset& view = data_.recipe();
    // The line is found again by its key, since its row number may have changed: a line moved from
    // the third row to the second is still the one selected. A null key, as after a deletion,
    // selects nothing.
    if (view.isOpen() && !line.isNull()) view.locate(QStringLiteral("KAJATURMIXAZON"), line);
}

void TKajamodosit::onAddRecipeLineClicked() {
    ui::ButtonDisabler disabled(addRecipeLineButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull() || !storeProduct()) return;
    dialogs_.addRecipeLine->addRecipeLine(product, warehouse(), ProgramOperator(windows_));
    // The dialog left the shared list on the ingredients.
    showAgain(product);
}

void TKajamodosit::onDeleteRecipeLineClicked() {
    ui::ButtonDisabler disabled(deleteRecipeLineButton_);
    db::Dataset& view = data_.recipe();
    if (!view.isOpen() || view.currentIndex() < 0) return;
    if (onTotalRow()) return ui::Messages::warning(QStringLiteral("Az összesen sort nem lehet törölni !"));
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    recipeData_.deleteLine(view.field(QStringLiteral("KAJATURMIXAZON")));
    refreshRecipeOn({});
}

void TKajamodosit::onChangeRecipeLineClicked() {
    ui::ButtonDisabler disabled(changeRecipeLineButton_);
    db::Dataset& view = data_.recipe();
    if (!view.isOpen() || view.currentIndex() < 0) return;
    if (onTotalRow()) return ui::Messages::warning(QStringLiteral("Az összesen sort nem lehet módósítani !"));
    // Noted before the dialog opens, because the view is counted anew afterwards and loses its
    // position.
    const QVariant line = view.field(QStringLiteral("KAJATURMIXAZON"));
    dialogs_.changeRecipeLine->changeRecipeLine(view);
    refreshRecipeOn(line);
}

void TKajamodosit::onMoveRecipeLineClicked(bool up) {
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (onTotalRow()) return;
    ui::BusyCursor busy;
    const QVariant line = data_.recipe().field(QStringLiteral("KAJATURMIXAZON"));
    // When moveLine reports that nothing moved, the view is left as it is and not counted again.
    if (recipeData_.moveLine(data_.currentProduct(), line, up)) refreshRecipeOn(line);
}

void TKajamodosit::onLoadRecipeClicked() {
    ui::ButtonDisabler disabled(loadRecipeButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull() || !storeProduct()) return;
    // The same dialog loads recipes and options, so the mode and the receiving product have to be
    // set before each opening; otherwise those of the last use would still hold.
    dialogs_.loadFromProduct->SetLoadMode(TKajararafizetbetoltes::Recipe, product);
    dialogs_.loadFromProduct->loadFromProduct(ProgramOperator(windows_));
    showAgain(product);
}

void TKajamodosit::onPrintRecipeClicked() {
    ui::ButtonDisabler disabled(printRecipeButton_);
    db::Dataset& view = data_.recipe();
    if (!view.isOpen()) return;
    // Preparing the report reads through the view the grid shows. The row is noted here and set
    // again afterwards, so the user's selection survives printing; -1 means there was none.
    const int row = view.currentIndex();
    const report::PreparedReport prepared =
        PrepareRecipe(data_.products().field(QStringLiteral("MEGNEV")).toString(), view);
    if (row >= 0) view.setCurrentIndex(row);
    QString printer = CurrentWorkstationValue(dm_, QStringLiteral("PRINTERA4")).toString().trimmed();
    // A "-" in the setting counts as no printer, just like a blank one: the output then receives
    // an empty name.
    if (printer == u"-") printer.clear();
    recipeOutput_(prepared, printer);
}

void TKajamodosit::onRecipeGridDoubleClicked() {
    db::Dataset& view = data_.recipe();
    if (!view.isOpen() || view.currentIndex() < 0) return;
    if (!storeProduct()) return;
    const QVariant component = view.field(QStringLiteral("OSSZETEVOAZON"));
    // The ingredient of the line becomes the product being edited, provided the list under the
    // radios holds it. If not, the editor stays with the present product and shows it again after
    // the message.
    if (!data_.moveTo(component))
        ui::Messages::warning(QStringLiteral("Nem találom a terméket,valószínűleg inaktív állapotban van! "));
    showMoved();
    onRecipeSizeClicked();
}

void TKajamodosit::onRememberPanelDoubleClicked() {
    const QVariant product = data_.currentProduct();
    if (product.isNull()) return;
    // Only the key leads back to the product; the name on the panel is for the eye and does not
    // follow a later renaming.
    rememberedKeyEdit_->setText(product.toString());
    rememberPanel_->setText(data_.products().field(QStringLiteral("MEGNEV")).toString());
}

void TKajamodosit::onReturnToRememberedClicked() {
    ui::ButtonDisabler disabled(returnButton_);
    if (rememberedKeyEdit_->text().isEmpty()) return;
    if (!storeProduct()) return;
    // Not in the list under the filters: the product shown stays.
    data_.moveTo(rememberedKeyEdit_->text().toInt());
    showMoved();
    onRecipeSizeClicked();
}

namespace {

// A field left empty (or, where `zeroToo`, at nought) stands for `usable`; the field shows it
// and writes it now, before the row is read. False when the field refused what was typed.
bool commitUsable(QLineEdit* field, const char* usable, bool zeroToo) {
    const QString text = field->text().trimmed();
    const auto typed = db::Decimal::parse(text);
    // For the packaging both an empty field and "0" become "1". For the production loss only an
    // empty field becomes "0", as nought is a valid loss. Letters do not parse as a number, so
    // they stay in the field for commitText to judge.
    if (text.isEmpty() || (zeroToo && typed && typed->isZero())) field->setText(QString::fromLatin1(usable));
    auto* edit = qobject_cast<ui::DBEdit*>(field);
    // A field that is not a DBEdit has nothing to commit and counts as accepted.
    return !edit || edit->commitText();
}

}  // namespace

void TKajamodosit::onPackagingLeft() {
    db::Dataset& products = data_.products();
    if (products.currentIndex() < 0) return;
    // A packaging of no pieces is one piece; a sign or letters are refused by the field.
    if (!commitUsable(packagingEdit_, "1", true)) return;
    // The column is looked at as well as the field: a null or zero still in the row is replaced by
    // 1 before the refresh stores the product and counts the recipe.
    const QVariant count = products.field(QStringLiteral("KISZERELES"));
    if (count.isNull() || count.value<db::Decimal>().isZero()) {
        if (products.state() == db::Dataset::State::Browse) products.edit();
        products.setField(QStringLiteral("KISZERELES"), QVariant::fromValue(db::Decimal::fromInt(1)));
    }
    onRecipeRefreshClicked();
}

void TKajamodosit::onProductionLossLeft() {
    db::Dataset& products = data_.products();
    if (products.currentIndex() < 0) return;
    if (!commitUsable(productionLossEdit_, "0", false)) return;
    // Only null is replaced here. A loss of 0 is a real value and, unlike a packaging of 0, is
    // left alone.
    if (products.field(QStringLiteral("GYARTVESZT")).isNull()) {
        if (products.state() == db::Dataset::State::Browse) products.edit();
        products.setField(QStringLiteral("GYARTVESZT"), QVariant::fromValue(db::Decimal::fromInt(0)));
    }
    onRecipeRefreshClicked();
}

void TKajamodosit::onAddOptionClicked() {
    ui::ButtonDisabler disabled(addOptionButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull() || !storeProduct()) return;
    // The dialog runs first and answers with the key of the option, on which the reread list is
    // then placed.
    rereadOptionsOn(dialogs_.addOption->addOption(product, ProgramOperator(windows_)));
}

// Closes and opens the options so that the query runs again and shows what a dialog has written.
// With a null key the list stays where reopening puts it.
void TKajamodosit::rereadOptionsOn(const QVariant& option) {
    db::Dataset& options = data_.options();
    options.close();
    options.open();
    options.fetchAll();
    if (!option.isNull()) options.locate(QStringLiteral("AZON"), option);
}

void TKajamodosit::onChangeOptionClicked() {
    ui::ButtonDisabler disabled(changeOptionButton_);
    db::Dataset& options = data_.options();
    if (options.isEmpty() || options.currentIndex() < 0) return;
    const QVariant option = options.field(QStringLiteral("AZON"));
    // A dialog left without a change answers false, and the list then keeps its rows and position
    // without being read again. The key was noted before, as reopening loses the position.
    if (dialogs_.changeOption->changeOption(options, ProgramOperator(windows_))) rereadOptionsOn(option);
}

void TKajamodosit::onLoadOptionsClicked() {
    ui::ButtonDisabler disabled(loadOptionsButton_);
    const QVariant product = data_.currentProduct();
    if (product.isNull() || !storeProduct()) return;
    dialogs_.loadFromProduct->SetLoadMode(TKajararafizetbetoltes::Options, product);
    dialogs_.loadFromProduct->loadFromProduct(ProgramOperator(windows_));
    showAgain(product);
    // showAgain brings back the chooser, stock, recipe and NTAK lists, but showMoved does not read
    // the options; these are read here, with no particular one to select.
    rereadOptionsOn({});
}

// The common way of the four buttons that add a row to a lookup list. The dialog is looked up in
// dialogs_ at the click, not when the button is connected, so it may be wired after the window is
// constructed.
void TKajamodosit::addThrough(QPushButton* button, const ui::Wired<LookupRowAddDialog>& dialog, db::Dataset& rows) {
    ui::ButtonDisabler disabled(button);
    if (!storeProduct()) return;
    dialog->addLookupRow();
    // The new row is offered at once; the product keeps what it had.
    rows.close();
    rows.open();
    rows.fetchAll();
}

void TKajamodosit::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storeProduct()) return;
    bool stored = false;
    // Two failures keep the window open: an exception, which makes runGuarded false, and a refused
    // figure, which leaves stored false. Figures still in a field when the exit button is pressed
    // are stored here.
    if (!ui::runGuarded([&] { stored = storeTypedStock(); }) || !stored) return;
    leave();
}

void TKajamodosit::reject() {
    // Esc drops the product's pending edit and leaves.
    ui::runGuarded([this] {
        db::Dataset& products = data_.products();
        // Cancelled before storeProduct, which would otherwise post the very edit that Esc is to
        // drop. Typed stock figures are not read on this way out. When something fails, the guard
        // shows it and leave is not reached, so the window stays open.
        if (products.isOpen() && products.state() != db::Dataset::State::Browse) products.cancel();
        data_.storeProduct();
        leave();
    });
}

void TKajamodosit::leave() {
    ui::BusyCursor busy;
    // The key is read before the usual list is restored, since that replaces the list it comes
    // from.
    const QVariant product = data_.currentProduct();
    RestoreWarehouse(dm_, warehouseAtOpen_);
    data_.restoreUsualList(product);
    // The base class is called directly, and for Esc as well, so the caller gets Accepted
    // whichever way the editor was left.
    QDialog::accept();
}

}  // namespace kelvora
