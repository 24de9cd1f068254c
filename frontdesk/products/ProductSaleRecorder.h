#pragma once
// Recording a single product sale as one action: the card debit, the product movement
// (PROC_KTORZS_ELADAS), the paid receipt head and its line, their links, the split parts,
// the automatic coupons and the deposit fee land together or not at all.
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/Decimal.h"
#include "frontdesk/products/ProductSaleRules.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

class Clock;
class CouponService;
class DepositFeeLedger;
class SplitPayment;

// The sale as the window stood when "OK" was pressed.
struct ProductSaleRecord {
    int productId = 0;
    QString productName;
    bool reactivate = false;  // a withdrawn product sold again is active from then on
    db::Decimal quantity;     // q, above zero
    db::Decimal price;        // p: for a credit sale with the surcharge already on it
    PaymentMode payment = PaymentMode::Cash;
    int priceMode = procmode::purchase::kNormal;  // VASMODAZON
    int memberId = 0;                             // the payer found by the member code, 0: none
    int rateId = 1;                               // KAMATAZON
    QString remark;                               // "Megjegyzés.:"
    bool depositProduct = false;
    db::Decimal depositFee;  // BETETDIJ per unit
    int warehouseId = 0, unitId = 0, operatorId = 0, workstation = 0;
    bool soldMix = false;  // the operator's mix of the warehouse is what is sold

    db::Decimal lineTotal() const { return price * quantity; }
    // The receipt's payable: the lines by the one payable rounding.
    db::Decimal payable() const { return ProductPayable(payment, lineTotal()); }
    db::Decimal depositTotal() const { return depositProduct ? depositFee * quantity : db::Decimal(); }
    // Everything the customer pays through the sale's payment mode, the deposit fee included.
    db::Decimal amountDue() const { return payable() + depositTotal(); }
};

struct ProductSaleResult {
    int movement = 0;  // KTORZS.AZON
    int receipt = 0;   // RENDJEGY.AZON
    int depositEntry = 0;
    QList<int> issuedCoupons;
};

inline const QString kProductCardBalanceShort = QStringLiteral("A tag kártyáján nincs elég összeg a termék árára!");

class ProductSaleRecorder {
public:
    ProductSaleRecorder(db::Connection& connection, CouponService& coupons, SplitPayment* split,
                        DepositFeeLedger* deposits, const Clock& clock);
    // Throws db::DbError; nothing of the sale stays then, the card not debited either.
    ProductSaleResult Record(const ProductSaleRecord& sale);

private:
    void addFeeToCredit(const ProductSaleRecord& sale, int movement);
    db::Connection& conn_;
    CouponService& coupons_;
    SplitPayment* split_;
    DepositFeeLedger* deposits_;
    const Clock& clock_;
};

}  // namespace kelvora
