#pragma once
// Recording a pass sale as one action: the member-card debit, the sold pass
// (PROC_BTORZS_BESZURAS) with the products that come with its type, the split-payment lines,
// the coupon's redemption and the automatic coupons land together or not at all.
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace kelvora {

class CouponService;
class SplitPayment;

// The values of one sale as the dialog stood when "OK" was pressed.
struct PassSaleRecord {
    int passTypeId = 0;
    bool coursePass = false;
    int occasions = 0;
    PaymentMode payment = PaymentMode::Cash;
    int memberId = 0;    // the member the pass is sold to
    QString memberCode;  // his TAGOK.EAN
    int groupId = 0;     // group sale: the member group (0: none)
    QString groupName;
    int payerId = 0;  // the member whose code is the payer code (0: none)
    QDate validFrom, validUntil, expiry;
    QString remark;
    db::Decimal price;    // the price field
    int instalments = 0;  // n when "Részlet :" is ticked, else 0
    db::Decimal perInstalment;
    int daysPerInstalment = 0;
    int rateId = 1;                                  // KAMATAZON
    int purchaseMode = procmode::purchase::kNormal;  // VASMODAZON
    int courseId = 0;
    int couponNumber = 0;     // an accepted coupon, 0 when none
    int splitCardMember = 0;  // member whose card a split card part debits
    int warehouseId = 0, unitId = 0, operatorId = 0, workstation = 0;

    // BERLETAR: one instalment, or the price.
    db::Decimal recordedAmount() const;
};

struct PassSaleResult {
    int passKey = 0;               // AZONOSITO
    bool productsWritten = false;  // BESZURVA
    qint64 total = 0;              // OSSZAR
    QList<int> issuedCoupons;
};

inline const QString kCardBalanceShort = QStringLiteral("A tag kártyáján nincs elég összeg a bérlet árára!");

// What the products that come with a pass type cost together (its "Bérlethezjár" rows), sold
// with each pass of it; a day-ticket type comes without them. The buyer pays it on top of the
// price, from the card, on credit or in the split parts alike.
db::Decimal PassTypeProductsTotal(db::Connection& connection, int passTypeId);

class PassSaleRecorder {
public:
    PassSaleRecorder(db::Connection& connection, CouponService& coupons, SplitPayment* split);
    // Throws db::DbError; nothing of the sale stays then.
    PassSaleResult Record(const PassSaleRecord& sale);

private:
    db::Connection& conn_;
    CouponService& coupons_;
    SplitPayment* split_;
};

}  // namespace kelvora
