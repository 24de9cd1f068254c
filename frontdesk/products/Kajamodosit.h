#pragma once
// TKajamodosit: "Termék típust módosít", the product editor. One product at a time out of the
// shared product list under the editor's filters, its columns edited in place, its stock row in
// a chosen warehouse, its options and extra barcodes, the recipe totals; deactivation, the
// catalogue's add dialogs and the search. Leaving gives the list its usual query back.
#include "core/ProductRoles.h"
#include "core/SearchRoles.h"
#include "frontdesk/products/ProductEditorData.h"
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/RecipeData.h"
#include "frontdesk/products/RecipePrint.h"
#include "shared/Wired.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QLabel;

namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajaeanokfelvetel;
class TKajaturmixfelvetel;
class TKajaturmixmodosit;
class TKajararafizetfelvetel;
class TKajararafizetmodosit;
class TKajararafizetbetoltes;
class TKajatapanyag;
class TKajaimport;

class TKajamodosit : public QDialog, public SearchCaller {
    Q_OBJECT
public:
    // The windows the editor opens; a missing one is not part of this build.
    struct Dialogs {
        ui::Wired<NewProductDialog> newProduct{"Kajamodosit.newProduct"};
        ui::Wired<LookupRowAddDialog> addProductGroup{"Kajamodosit.addProductGroup"};
        ui::Wired<LookupRowAddDialog> addManufacturer{"Kajamodosit.addManufacturer"};
        ui::Wired<LookupRowAddDialog> addProductionGroup{"Kajamodosit.addProductionGroup"};
        ui::Wired<LookupRowAddDialog> addProductionPost{"Kajamodosit.addProductionPost"};
        ui::Wired<LookupListEditorWindow> measuringDevices{"Kajamodosit.measuringDevices"};
        ui::Wired<SearchDialog> search{"Kajamodosit.search"};
        ui::Wired<TKajaeanokfelvetel> extraBarcode{"Kajamodosit.extraBarcode"};
        ui::Wired<TKajaturmixfelvetel> addRecipeLine{"Kajamodosit.addRecipeLine"};
        ui::Wired<TKajaturmixmodosit> changeRecipeLine{"Kajamodosit.changeRecipeLine"};
        ui::Wired<TKajararafizetfelvetel> addOption{"Kajamodosit.addOption"};
        ui::Wired<TKajararafizetmodosit> changeOption{"Kajamodosit.changeOption"};
        ui::Wired<TKajararafizetbetoltes> loadFromProduct{"Kajamodosit.loadFromProduct"};
        ui::Wired<TKajatapanyag> nutrients{"Kajamodosit.nutrients"};
        ui::Wired<TKajaimport> productWorkbook{"Kajamodosit.productWorkbook"};
    };

    TKajamodosit(db::DataModule& dm, const ui::WindowRegistry& windows,
                 RecipeOutput recipeOutput = RecipePreviewOutput(), QWidget* parent = nullptr);
    ~TKajamodosit() override;

    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    // The list read again under the filters and the current product shown.
    void ShowProduct();
    // The code field looked up among the listed products' barcodes.
    void ProcessCodeField();

    // SearchCaller
    bool ProductsInactive() const override;
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override;

    void onProductChosen();
    void onFilterClicked();
    void onNameLeft();
    void onBarcodeLeft();
    void onNewProductClicked();
    void onDeactivateClicked();
    void onWarehouseChosen();
    void onStockFieldLeft();
    void onRecipeRefreshClicked();  // "F"
    void onRecipeSizeClicked();     // "R"
    void onNutrientsClicked();
    void onProductWorkbookClicked();
    void onDeleteOptionClicked();
    void onRefreshOptionsClicked();
    void onAddExtraBarcodeClicked();
    void onDeleteExtraBarcodeClicked();
    void onSearchClicked();
    void onMeasuringDevicesClicked();
    void onAddRecipeLineClicked();
    void onDeleteRecipeLineClicked();
    void onChangeRecipeLineClicked();
    void onMoveRecipeLineClicked(bool up);
    void onLoadRecipeClicked();
    void onPrintRecipeClicked();
    void onRecipeGridDoubleClicked();
    void onRememberPanelDoubleClicked();
    void onReturnToRememberedClicked();
    void onPackagingLeft();
    void onProductionLossLeft();
    void onAddOptionClicked();
    void onChangeOptionClicked();
    void onLoadOptionsClicked();
    void onExitClicked();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    ProductFilter filter() const;
    // The product moved to: chooser, stock row, recipe totals.
    void showMoved();
    void showChooser();
    void showStock();
    void showRecipe();
    void showNtakLists();
    QVariant warehouse();
    // The pending edit stored; false (the error shown, the edit kept) when it fails.
    bool storeProduct();
    // The stock fields as typed; nothing (the field named and focused) when one cannot be stored.
    std::optional<StockRow> typedStock();
    // The stock fields written when they differ from the row shown; false when one was refused.
    bool storeTypedStock();
    bool isStockField(const QObject* watched) const;
    // The product shown again after a dialog that moved the shared product list.
    void showAgain(const QVariant& product);
    // The recipe read again, on the line `line` when it is still there.
    void refreshRecipeOn(const QVariant& line);
    // The options read again, on `option` when given.
    void rereadOptionsOn(const QVariant& option);
    // The current row of the recipe view is its total row (or there is none).
    bool onTotalRow();
    void addThrough(QPushButton* button, const ui::Wired<LookupRowAddDialog>& dialog, db::Dataset& rows);
    // The lists the product's combos choose from, opened and read whole on showing.
    std::vector<db::Dataset*> lookupLists();
    void leave();

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    ProductEditorData data_;
    RecipeData recipeData_;
    RecipeOutput recipeOutput_;
    Dialogs dialogs_;

    QLineEdit* codeEdit_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* barcodeEdit_ = nullptr;
    ui::DBEdit* keyEdit_ = nullptr;
    ui::DBLookupComboBox* productChooser_ = nullptr;
    ui::DBLookupComboBox* warehouseChooser_ = nullptr;
    ui::DBLookupComboBox* ntakMainList_ = nullptr;
    ui::DBLookupComboBox* ntakSubList_ = nullptr;
    ui::DBLookupComboBox* vatList_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* boxUnitList_ = nullptr;
    ui::DBLookupComboBox* makerList_ = nullptr;
    ui::DBLookupComboBox* productionGroupList_ = nullptr;
    ui::DBLookupComboBox* productionPostList_ = nullptr;
    QRadioButton* activeOnlyRadio_ = nullptr;
    QRadioButton* inactiveOnlyRadio_ = nullptr;
    QRadioButton* everyKindRadio_ = nullptr;
    QRadioButton* finishedRadio_ = nullptr;
    QRadioButton* semiFinishedRadio_ = nullptr;
    QRadioButton* rawMaterialRadio_ = nullptr;
    QCheckBox* ageWarningBox_ = nullptr;
    QCheckBox* generalMixBox_ = nullptr;
    // "B.eladási ár:", "B.beszer.ár:", "Ár/adag:", "Mennyiség:", "Leltárkor:", "Kibontva:", "Min.készlet:"
    QLineEdit* salePriceEdit_ = nullptr;
    QLineEdit* purchasePriceEdit_ = nullptr;
    QLineEdit* portionPriceEdit_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* countedEdit_ = nullptr;
    QLineEdit* openedEdit_ = nullptr;
    QLineEdit* minimumEdit_ = nullptr;
    QLineEdit* saleUnitNameEdit_ = nullptr;
    QLineEdit* boxUnitNameEdit_ = nullptr;
    QList<QLineEdit*> totalBoxes_;  // "1 kg ára:", "1 db ára:", "1 db súlya:", "Össz.súly:", "Össz.ár:"
    ui::TAutosizeDBGrid* recipeGrid_ = nullptr;
    ui::TAutosizeDBGrid* optionsGrid_ = nullptr;
    ui::TAutosizeDBGrid* extraBarcodesGrid_ = nullptr;
    QPushButton* newProductButton_ = nullptr;
    QPushButton* deactivateButton_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* addManufacturerButton_ = nullptr;
    QPushButton* addProductionGroupButton_ = nullptr;
    QPushButton* addProductionPostButton_ = nullptr;
    QPushButton* recipeRefreshButton_ = nullptr;
    QPushButton* recipeSizeButton_ = nullptr;
    QPushButton* deleteOptionButton_ = nullptr;
    QPushButton* refreshOptionsButton_ = nullptr;
    QPushButton* addExtraBarcodeButton_ = nullptr;
    QPushButton* deleteExtraBarcodeButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* productWorkbookButton_ = nullptr;
    QPushButton* devicesButton_ = nullptr;
    QPushButton* nutrientsButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* addRecipeLineButton_ = nullptr;
    QPushButton* deleteRecipeLineButton_ = nullptr;
    QPushButton* changeRecipeLineButton_ = nullptr;
    QPushButton* loadRecipeButton_ = nullptr;
    QPushButton* moveUpButton_ = nullptr;
    QPushButton* moveDownButton_ = nullptr;
    QPushButton* printRecipeButton_ = nullptr;
    QPushButton* returnButton_ = nullptr;
    QPushButton* addOptionButton_ = nullptr;
    QPushButton* changeOptionButton_ = nullptr;
    QPushButton* loadOptionsButton_ = nullptr;
    QLabel* rememberPanel_ = nullptr;
    QLineEdit* rememberedKeyEdit_ = nullptr;  // hidden
    ui::DBEdit* saleUnitEdit_ = nullptr;
    ui::DBEdit* boxContentEdit_ = nullptr;
    ui::DBEdit* weightEdit_ = nullptr;
    ui::DBEdit* packagingEdit_ = nullptr;
    ui::DBEdit* productionLossEdit_ = nullptr;
    std::vector<std::pair<ui::DBEdit*, QString>> columnEdits_;       // bound to the product's columns
    std::vector<std::pair<ui::TMyDBCheckBox*, QString>> flagBoxes_;  // the product's flags

    std::optional<StockRow> stockShown_;  // the stock row as shown, what the fields are compared with
    QVariant warehouseAtOpen_;
    bool bound_ = false;
};

}  // namespace kelvora
