#pragma once
// TBeszallitokajafelvetel ("Beszállító élelmiszer felvétel"): a product on the current
// supplier's list with its purchase price, chosen by name or by its scanned barcode.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/SupplierData.h"

#include <QDialog>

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

class CodeFieldRegistry;

// The supplier editor's "+" of its product list.
class SupplierProductDialog {
public:
    virtual ~SupplierProductDialog() = default;
    // Shown modally; true when a product was put on the list.
    virtual bool addSupplierProduct() = 0;
};

class TBeszallitokajafelvetel : public QDialog, public SupplierProductDialog {
    Q_OBJECT
public:
    TBeszallitokajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& codeFields,
                            QWidget* parent = nullptr);
    ~TBeszallitokajafelvetel() override;

    bool addSupplierProduct() override;
    // The barcode in the code field chooses the product.
    void ProcessCodeField();
    void onOkClicked();

private:
    db::DataModule& dm_;
    ProductTables tables_{dm_};
    const ui::WindowRegistry& windows_;
    SupplierData data_;
    QLineEdit* codeField_ = nullptr;
    ui::DBLookupComboBox* productList_ = nullptr;
    QLineEdit* priceField_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool added_ = false;
};

}  // namespace kelvora
