#pragma once
// TKajafelvetel: the new-product dialog ("Termék típus felvétel"). It keeps what was typed
// from one showing to the next; "OK" writes the product, warns but does not refuse a name
// or barcode already in use, and leaves the shared product list on the new product.
#include "core/ProductRoles.h"
#include "frontdesk/products/NewProduct.h"
#include "frontdesk/products/ProductTables.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajafelvetel : public QDialog, public NewProductDialog {
    Q_OBJECT
public:
    TKajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajafelvetel() override;

    void setAddDialogs(CatalogueAddDialogs* dialogs) { addDialogs_ = dialogs; }

    int showNewProduct() override;
    // The product written by the last "OK" of this showing; 0 when none.
    int createdProduct() const { return created_; }

    // The product of the dialog's fields under `key` (empty: the database gives one) and
    // `name`: the required fields are checked loudly first; no commit. Nothing when a field
    // is missing or a number field holds no number (the operator was told).
    std::optional<int> InsertProduct(const QString& key, const QString& name);
    // The barcode field's text in its normalised form ('Ö' and 'ö' become '0').
    void ProcessCodeField();

    void FormShow();
    // The name left: warns of a name in use.
    void onNameLeft();
    // The barcode left: normalised, warns of a barcode in use.
    void onBarcodeLeft();
    void onOkClicked();
    void onCancelClicked();
    // "+" beside "Termék csop. :".
    void onAddGroupClicked();
    // "+" beside "Gyártó :".
    void onAddManufacturerClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<NewProductValues> readFields();
    void fillBoxUnits();
    void followNewProduct(int key);

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* barcodeEdit_ = nullptr;
    QLineEdit* coreTemperatureEdit_ = nullptr;
    QLineEdit* shelfLifeEdit_ = nullptr;
    QLineEdit* saleQuantityEdit_ = nullptr;
    QLineEdit* boxQuantityEdit_ = nullptr;
    QLineEdit* weightEdit_ = nullptr;
    QLineEdit* salePriceEdit_ = nullptr;
    QLineEdit* purchasePriceEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QComboBox* boxUnitCombo_ = nullptr;
    ui::DBLookupComboBox* vatList_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBLookupComboBox* saleUnitList_ = nullptr;
    ui::DBLookupComboBox* manufacturerList_ = nullptr;
    ui::DBLookupComboBox* productionGroupList_ = nullptr;
    ui::DBLookupComboBox* productionPostList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* addManufacturerButton_ = nullptr;
    ui::Wired<CatalogueAddDialogs> addDialogs_{"Kajafelvetel.addDialogs_"};
    // In the order of the flags of NewProductValues.
    QList<QCheckBox*> flagBoxes_;
    QVariant boxUnit_;  // the unit chosen beside "Dobozban :", kept between showings
    int created_ = 0;
};

}  // namespace kelvora
