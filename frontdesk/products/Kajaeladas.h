#pragma once
// TKajaeladas: sells one product in one quantity at the front desk ("Termék eladás"): the
// product by its barcode or from the list, stock and price of the current warehouse, the
// discount, the payer by the member code, the checks, the recording as one action and the
// roll receipt.
#include "core/CashReceipt.h"
#include "core/CashdeskRoles.h"
#include "core/ProductRoles.h"
#include "core/RoutingTargets.h"
#include "core/SaleChecks.h"
#include "database/Decimal.h"
#include "frontdesk/products/ProductSaleData.h"
#include "frontdesk/products/ProductSaleHost.h"
#include "frontdesk/products/ProductSaleRules.h"
#include "frontdesk/products/ProductTables.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

class CouponService;
class DiscountEngine;

class TKajaeladas : public QDialog, public ProductSaleWindow, public ProductLineReceipt {
    Q_OBJECT
public:
    struct Services {
        SplitPayment* split = nullptr;
        DepositFeeLedger* deposits = nullptr;
        // Where "P" of the main window shows a line's receipt (the report preview).
        ReceiptOutput preview;
    };
    TKajaeladas(db::DataModule& dm, std::unique_ptr<ProductSaleHost> host, Services services,
                ReceiptOutput output = printerOutput(), const Clock& clock = Clock::system(),
                QWidget* parent = nullptr);
    ~TKajaeladas() override;

    // ProductSaleWindow: "+" of the product list and the scanned-code routing.
    void OpenForProduct(int productId, bool withdrawn) override;
    void OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                          const db::Decimal& price) override;
    // The mix composer's "Eladás": the mix as one item of the product at the mix total, the
    // quantity locked; true when it was sold.
    bool OpenForMix(int productId, const db::Decimal& total);
    ProductSaleHost& host() const { return *host_; }
    // ProductLineReceipt: the receipt of the line with the operator on duty, in the preview.
    void PreviewLineReceipt(int movement) override;

    // Before showing: the product the sale opens on (a withdrawn one is made active by the sale).
    void SetProduct(int productId, bool withdrawn);
    // Lock: the quantity is read-only (a mix); extra code: the price of the scanned extra
    // barcode, with the quantity the caller put into "Mennyiség :".
    void SetQuantityMode(bool lockQuantity, bool soldByExtraCode, const db::Decimal& extraPrice = {});
    void ProcessCodeField();
    void IdentifyPayer();
    void ShowStockAndPrice(bool reprice);
    bool CheckSaleRules();

    void FormShow();
    void onOkClicked();
    void onCancelClicked();
    // The stock warning blinks while it stands.
    void onWarningBlink();
    // "Ingyenes".
    void onFreeClicked();
    void onPaymentClicked();
    void ProductPicked(int productId);
    void RatePicked(int rateId);

    // After "OK": the movement written by the last sale (0 when it was refused or cancelled).
    int lastMovement() const { return lastMovement_; }
    bool payerIdentified() const { return payer_.has_value(); }
    bool soldByExtraCode() const { return soldByExtraCode_; }
    StockWarning stockWarning() const { return warning_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    db::Dataset& discountRates();
    QVariant workstationField(const QString& column);
    void setWorkstationFlag(const QString& column, bool on);
    void showProduct();
    void showRate();
    PaymentMode payment() const;
    bool payerOnlyModes() const;
    void enableOkByPayment();
    db::Decimal rateValue();
    db::Decimal basePrice() const;
    void setPriceFields(const db::Decimal& price);
    void stepQuantity(int step);
    void printReceipts(int movement, bool onCredit);

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    ProductSaleData data_;
    std::unique_ptr<ProductSaleHost> host_;
    Services services_;
    ReceiptOutput output_;
    const Clock& clock_;
    std::unique_ptr<DiscountEngine> engine_;
    std::unique_ptr<CouponService> coupons_;
    std::unique_ptr<SaleChecks> checks_;

    int productId_ = 0;
    bool withdrawn_ = false;
    bool quantityLocked_ = false;
    bool soldByExtraCode_ = false;
    std::optional<db::Decimal> mixTotal_;  // a mix is being sold at this price
    db::Decimal extraPrice_;
    std::optional<db::Decimal> listPrice_;  // AR of the stock row; none without a row
    db::Decimal stock_, minimum_;
    int group_ = 0;
    bool depositProduct_ = false;
    db::Decimal depositFee_;
    QString productName_;
    std::optional<SalePayer> payer_;
    QString payerCode_;  // the payer's TAGOK.EAN as stored
    StockWarning warning_ = StockWarning::None;
    int lastMovement_ = 0;

    QLineEdit* productBarcodeEdit_ = nullptr;
    ui::DBLookupComboBox* productList_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* stockEdit_ = nullptr;
    QLabel* warningLabel_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QLabel* depositPlusLabel_ = nullptr;
    QLineEdit* depositFeeEdit_ = nullptr;
    QLineEdit* basePriceEdit_ = nullptr;
    QLineEdit* discountPriceEdit_ = nullptr;
    QComboBox* rateList_ = nullptr;
    QCheckBox* freeBox_ = nullptr;
    QRadioButton* cashRadio_ = nullptr;
    QRadioButton* transferRadio_ = nullptr;
    QRadioButton* membershipRadio_ = nullptr;
    QRadioButton* creditRadio_ = nullptr;
    QRadioButton* mixedRadio_ = nullptr;
    QLineEdit* memberCodeEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QCheckBox* printReceiptBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* warningBlinkTimer_ = nullptr;
};

}  // namespace kelvora
