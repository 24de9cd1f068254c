#pragma once
// What the coupons window and its two dialogs work on: the data module's coupon list (of the
// pass selected in the main window's pass list, of a removed pass, or all of them), the pass
// list itself, the coupon rule of a pass type and the facts shown about a coupon.
#include "frontdesk/passes/CouponRules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The active coupon rule of a pass type (DIJSZABAS group 6).
struct CouponRule {
    int most = 0;
    int days = 0;
    QString startFlag;
};

class CouponData {
public:
    explicit CouponData(db::DataModule& dm);

    db::Dataset& coupons();
    // The main window's pass list: its current row is the pass whose coupons are shown.
    db::Dataset& soldPasses();

    // The coupon list prepared (not yet opened) for the pass selected, for a removed pass or
    // for every coupon.
    db::Dataset& couponsOfSelectedPass();
    db::Dataset& couponsOfRemovedPass(int removedPass);
    db::Dataset& allCoupons();

    // The member's name and the pass type's name; empty for a null key.
    std::pair<QString, QString> namesOf(const QVariant& member, const QVariant& passType);
    // The member and pass type of a removed pass; null when there is none.
    std::pair<QVariant, QVariant> ownerOfRemovedPass(int removedPass);
    std::optional<CouponRule> couponRuleOf(const QVariant& passType);
    // Every coupon the pass issued, used or not, automatic or manual.
    int couponsIssuedBy(const QVariant& pass);
    // How many days after its start a pass may still issue coupons at that workstation.
    int couponIssueDays(const QVariant& workstation);
    // Who redeemed the coupon with which pass, also when that pass has been removed since.
    std::optional<Redemption> redemptionBy(const QVariant& pass);
    // After the question; false when the operator said no or the database refused.
    bool removeCoupon(const QVariant& number);
    // One validity end of the current coupon moved, as one action.
    void moveValidity(const QString& column, const QDate& to, const QVariant& coupon);
    // The coupon list read again where it stood, when it is open.
    void couponsChanged();
    // A coupon issued by hand on the pass, active, as one action.
    void issueCoupon(const QVariant& pass, const QDate& from, const QDate& until, const QString& note,
                     const QVariant& operatorKey);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
