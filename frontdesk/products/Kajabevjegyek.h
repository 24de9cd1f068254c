#pragma once
// TKajabevjegyek ("Bevételi jegyek"): the goods vouchers of one kind, filtered, with their
// total; from here a voucher is posted, deleted, its header edited, its items seen and reprinted.
#include "core/CashReceipt.h"
#include "database/Dataset.h"
#include "frontdesk/products/GoodsReceiptLists.h"
#include "frontdesk/products/VoucherList.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui
namespace Ui {
class Kajabevjegyek;
}

namespace kelvora {

class GoodsReceiptWindow;
class Session;

class TKajabevjegyek : public QDialog {
    Q_OBJECT
public:
    TKajabevjegyek(db::DataModule& dm, Session& session, ReceiptOutput output = printerOutput(),
                   const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKajabevjegyek() override;

    void setGoodsReceipt(GoodsReceiptWindow* receipt) { goodsReceipt_ = receipt; }
    void setHeaderEditor(VoucherHeaderEditor* editor) { headerEditor_ = editor; }
    void setItemsViewer(VoucherItemsViewer* viewer) { itemsViewer_ = viewer; }

    // Rebuilds the list and its total from the filters.
    void ReloadSlips();
    // The goods receipt unticks the supplier filter when it is left.
    void clearSupplierFilter();
    // The filters as the controls set them; nothing when the amount typed is no number yet.
    std::optional<VoucherFilter> currentFilter() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onNewVoucherClicked();
    void onDeleteClicked();
    void onEditHeaderClicked();
    void onItemsClicked();
    void onReprintClicked();
    void onExitClicked();
    int currentVoucher() const;
    // The unit picker's list, read whole and put on the program's unit the first time.
    db::Dataset& unitChoices() const;

    db::DataModule& dm_;
    Session& session_;
    GoodsReceiptLists lists_;
    mutable bool unitsPlaced_ = false;
    ReceiptOutput output_;
    const Clock& clock_;
    std::unique_ptr<Ui::Kajabevjegyek> ui_;
    db::Dataset list_;
    GoodsReceiptWindow* goodsReceipt_ = nullptr;
    VoucherHeaderEditor* headerEditor_ = nullptr;
    VoucherItemsViewer* itemsViewer_ = nullptr;
    QRadioButton* kindRadios_[4] = {};
    QDateEdit* fromDate_ = nullptr;
    QDateEdit* toDate_ = nullptr;
    QCheckBox* paymentBox_ = nullptr;
    QCheckBox* unitBox_ = nullptr;
    QCheckBox* accountingBox_ = nullptr;
    QCheckBox* supplierBox_ = nullptr;
    QCheckBox* amountBox_ = nullptr;
    QCheckBox* invoiceBox_ = nullptr;
    QCheckBox* noteBox_ = nullptr;
    QCheckBox* unpaidBox_ = nullptr;
    QCheckBox* activeBox_ = nullptr;
    ui::DBLookupComboBox* paymentList_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBLookupComboBox* accountingList_ = nullptr;
    ui::DBLookupComboBox* supplierList_ = nullptr;
    QLineEdit* amountField_ = nullptr;
    QLineEdit* invoiceField_ = nullptr;
    QLineEdit* noteField_ = nullptr;
    QLineEdit* warehouseField_ = nullptr;
    QLineEdit* totalField_ = nullptr;
    ui::TAutosizeDBGrid* grid_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* headerButton_ = nullptr;
    QPushButton* itemsButton_ = nullptr;
    QPushButton* reprintButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};

}  // namespace kelvora
