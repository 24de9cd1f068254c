#pragma once
// Coupons: the check of a coupon number typed into a sale window (validity, visit number,
// notices, colour of the number, price) and the automatic issue of the coupons that the
// coupon rules (DIJSZABAS groups 6 and 8) grant after a pass, day-ticket or product sale.
#include "database/Decimal.h"
#include "shared/Clock.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// What the coupon check drives in a sale window: the pass sale TBerleteladas, the day-ticket
// dialog TNapijegyesbelepes (and later the product sale).
class CouponSaleWindow {
public:
    virtual ~CouponSaleWindow() = default;
    enum class NumberColour { Black, Green, Red };

    virtual bool CouponBoxTicked() const = 0;                     // CheckBox4 / CheckBox5
    virtual void SetCouponNumberColour(NumberColour colour) = 0;  // font of Edit10
    virtual db::Decimal Price() const = 0;                        // Edit3 / Edit4
    virtual void SetPrice(const db::Decimal& price) = 0;
    virtual void SetPriceCopy(const db::Decimal& price) = 0;  // Edit9
    virtual void AddNotice(const QString& line) = 0;          // Memo1
    // The member the sale is for (the current Tagok row); 0 when none.
    virtual int MemberId() const = 0;

    // Pass sale: the rate list (Kamat) and the pass type the sale prices with.
    virtual void SelectRate(int rateId) = 0;
    virtual void SelectPassType(int passTypeId) = 0;
    virtual int PassTypeId() const = 0;
    // Pass sale: prices again with the current rate and clears the notices (flag 0: keeps its type).
    virtual void Recalculate(bool changeType) = 0;
    // Day ticket: the price before any discount.
    virtual db::Decimal GetBasePrice() const = 0;
};

enum class CouponSale { Pass = 1, DayTicket = 2 };

// A coupon row as the check reads it.
struct CouponRow {
    bool active = false;
    QDate validFrom, validTo;
    int usedBySale = 0;  // BTORZSAZON2, 0 while unused
    int passRateId = 0, dayTicketRateId = 0;
    bool onlyAtVisit = false;
    int visit = 0;
    int passTypeId = 0;
};

// The check's verdict on a coupon, without a database: the notices in their order.
struct CouponVerdict {
    bool usable = false;
    QStringList notices;
};
CouponVerdict JudgeCoupon(const CouponRow& coupon, const QDate& today, int earlierVisits);

class CouponService {
public:
    explicit CouponService(db::Connection& connection, const Clock& clock = Clock::system());

    // True when the coupon was applied to the window's price. Refusals go to the notices.
    bool CheckCoupon(const QString& number, CouponSale kind, CouponSaleWindow& window);

    // Issues the coupons of the rules of a sold pass or day ticket (BTORZS key) or of a product
    // movement (KTORZS key); exactly one of the two is non-zero. Shows one message per rule.
    // Returns the numbers of the new coupons.
    QList<int> IssueCoupons(int passSaleId, int productMovementId, int unitId, int operatorId);
    // After a sale: only when the workstation's AUTKUPONKIAD is 'T'.
    QList<int> IssueCouponsAfterSale(int workstation, int passSaleId, int productMovementId, int unitId,
                                     int operatorId);

    // Spends a coupon on the saved sale, inside the sale's action guard. The database refuses a
    // coupon already spent (also by another desk) with "Ezt a kupont már felhasználták!".
    void RedeemCoupon(int number, int saleId);

    // The coupon list (the data module's Kuponok) reads the database again after an issue.
    std::function<void()> onCouponsChanged;

    // Earlier visits of a member: entries, archived entries and day tickets bought.
    int EarlierVisits(int memberId);
    std::optional<CouponRow> ReadCoupon(int number);

private:
    db::Connection& conn_;
    const Clock& clock_;
};

}  // namespace kelvora
