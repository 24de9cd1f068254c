#pragma once
// TKajabevetelezes ("Termék bevételezés"): goods into and out of a warehouse in four modes
// (receipt, issue, shortage, surplus). Pending lines are the warehouse's stock rows with a
// pending quantity; "Bevételez" posts them all as one goods voucher and prints it.
#include "core/CashReceipt.h"
#include "core/ProductRoles.h"
#include "core/SearchRoles.h"
#include "database/Dataset.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "frontdesk/products/GoodsReceiptLists.h"
#include "frontdesk/products/SupplierAutoLine.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QVariant>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QDateEdit;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class GridTypeAhead;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class Session;

class TKajabevetelezes : public QDialog, public GoodsReceiptWindow, public SearchCaller {
    Q_OBJECT
public:
    // What the "Termékek :" box's "+", "M" and "K" open; a missing one is not part of this build.
    struct ProductTools {
        ui::Wired<NewProductDialog> newProduct{"Kajabevetelezes.newProduct"};
        // The product editor, shown on the product list's current row.
        std::function<void()> editProduct;
        ui::Wired<SearchDialog> search{"Kajabevetelezes.search"};
        // Whether the operator may add and change products; tells the operator when not.
        std::function<bool()> productsAllowed;
    };

    // Whether the operator may use a component of this window ("RadioButton3", …).
    using RightCheck = std::function<bool(const QString& component)>;
    TKajabevetelezes(db::DataModule& dm, Session& session, RightCheck rights, ReceiptOutput output = printerOutput(),
                     const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKajabevetelezes() override;

    void setLineDialog(ReceiptLineDialog* dialog) { lineDialog_ = dialog; }
    void setSupplierEditor(SupplierEditor* editor) { supplierEditor_ = editor; }
    void setProductTools(ProductTools tools) { tools_ = std::move(tools); }
    // The serial reader's codes reach the code field while it has the focus.
    void useCodeFields(CodeFieldRegistry& registry);

    void showGoodsReceipt() override;
    void ReloadPendingItems();
    void UpdatePendingTotal();
    void ShowSupplier();
    // The posting mode ticked: 1 receipt … 4 surplus.
    int currentKind() const;

    void onPostClicked();
    void onExitClicked();
    void onAddLineClicked();
    void onRemoveLineClicked();
    // A typed or scanned barcode chooses the product and opens the line dialog.
    void ProcessCodeField();
    void onNewProductClicked();
    void onEditProductClicked();
    void onSearchClicked();
    // The search has put the stock list and the supplier's products on the product chosen.
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShowing();
    void setKind(int kind);
    void showProductView(bool supplierView);
    // The stock list on the supplier product's stock row, while the supplier's products show.
    void followSupplierProduct();
    void focusProductGrid();
    // The stock list's query as it stood before the window, given back on leaving.
    void restoreStockQuery();
    void openLineDialog(int stockRow, int supplierProduct);
    void onSupplierEditorClicked();
    void finishPosting(int voucher);
    void printVoucher(int voucher);
    void restoreUnitAndWarehouse();
    // The workstation's "Blokk nyomtatás" switch as the session holds it; a click stores it.
    void showPrintSwitch();
    void onPrintSwitchClicked();
    int currentWarehouse();

    db::DataModule& dm_;
    Session& session_;
    GoodsReceiptLists lists_;
    RightCheck rights_;
    ReceiptOutput output_;
    const Clock& clock_;
    GoodsReceiptData data_;
    ui::Wired<ReceiptLineDialog> lineDialog_{"Kajabevetelezes.lineDialog_"};
    ui::Wired<SupplierEditor> supplierEditor_{"Kajabevetelezes.supplierEditor_"};
    ProductTools tools_;
    ui::GridTypeAhead* stockSearch_ = nullptr;
    ui::GridTypeAhead* supplierSearch_ = nullptr;
    QPushButton* newProductButton_ = nullptr;
    QPushButton* editProductButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QString keptStockSql_;
    db::DatasetOptions keptStockOptions_;
    bool keptStockOpen_ = false;
    std::vector<QRadioButton*> kindRadios_;
    std::vector<QRadioButton*> paymentRadios_;
    ui::TMyDBCheckBox* printBox_ = nullptr;
    ui::DBLookupComboBox* supplierList_ = nullptr;
    QPushButton* supplierEditorButton_ = nullptr;
    QLineEdit* invoiceNumberField_ = nullptr;
    QDateEdit* invoiceDatePicker_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBLookupComboBox* accountingList_ = nullptr;
    QDateEdit* dueDatePicker_ = nullptr;
    QLineEdit* noteField_ = nullptr;
    ui::DBLookupComboBox* warehouseList_ = nullptr;
    QLineEdit* nextVoucherField_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QRadioButton* allProductsRadio_ = nullptr;
    QRadioButton* supplierProductsRadio_ = nullptr;
    ui::TAutosizeDBGrid* stockGrid_ = nullptr;
    ui::TAutosizeDBGrid* supplierGrid_ = nullptr;
    QPushButton* addLineButton_ = nullptr;
    ui::TAutosizeDBGrid* pendingGrid_ = nullptr;
    QPushButton* removeLineButton_ = nullptr;
    QLineEdit* pendingTotalField_ = nullptr;
    QLineEdit* postedTotalField_ = nullptr;
    SupplierAutoLine autoLine_;
    QWidget* autoPlusLabel_ = nullptr;
    QWidget* autoTimesLabel_ = nullptr;
    QPushButton* postButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QVariant keptUnit_;
    QVariant keptWarehouse_;
    bool posting_ = false;
};

}  // namespace kelvora
