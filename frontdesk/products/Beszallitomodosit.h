/*
 * Declares the supplier editor as a modal dialog that other code reaches through the
 * SupplierEditor interface. The edited values stay in the datasets behind tables_, and the class
 * itself holds mostly widget pointers and the two dialogs it opens. setDialogs has to be called
 * before the add buttons are used, and the bindings are made when the window is shown.
 */
#pragma once
// TBeszallitomodosit ("Beszállítot módosít"): the suppliers edited in place, their products
// with the purchase price, and each supplier's automatic goods-receipt line.
#include "core/ProductRoles.h"
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/SupplierAutoLine.h"
#include "frontdesk/products/SupplierData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <vector>

class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class NewSupplierDialog;
class SupplierProductDialog;

class TBeszallitomodosit : public QDialog, public SupplierEditor {
    Q_OBJECT
public:
    TBeszallitomodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBeszallitomodosit() override;

    // The two dialogs are handed over after construction, since the constructor doesn't take them.
    void setDialogs(NewSupplierDialog* newSupplier, SupplierProductDialog* newProduct) {
        newSupplier_ = newSupplier;
        newProduct_ = newProduct;
    }
    void showSupplierEditor() override;

    void onAddSupplierClicked();
    void onDeleteSupplierClicked();
    void onAddProductClicked();
    void onDeleteProductClicked();
    void onExitClicked();
    // Overridden because QDialog calls it for Escape, and for closing a visible window too, so
    // these ways out also store what was edited.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShowing();
    void ShowSupplier();
    void sizeProductGrid();

    db::DataModule& dm_;

    // Built from dm_, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    SupplierData data_;
    ui::Wired<NewSupplierDialog> newSupplier_{"Beszallitomodosit.newSupplier_"};
    ui::Wired<SupplierProductDialog> newProduct_{"Beszallitomodosit.newProduct_"};
    ui::DBLookupComboBox* supplierList_ = nullptr;
    QPushButton* addSupplierButton_ = nullptr;
    QPushButton* deleteSupplierButton_ = nullptr;
    // Held in the order DBEdit1 to DBEdit12; the position in this vector picks the column a field
    // is bound to.
    std::vector<ui::DBEdit*> fields_;
    ui::TAutosizeDBGrid* productGrid_ = nullptr;
    QPushButton* addProductButton_ = nullptr;
    QPushButton* deleteProductButton_ = nullptr;
    SupplierAutoLine autoLine_;
    QPushButton* exitButton_ = nullptr;
};

}  // namespace kelvora
