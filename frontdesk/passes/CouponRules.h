#pragma once
// What the coupons window decides, apart from its controls: whether a pass may still get a
// coupon, the validity window a new coupon is offered, how a validity date moves, what state
// a coupon is in, and the message that tells who redeemed it.
#include "frontdesk/passes/PassTypeRules.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kelvora {

// The most coupons and the days of "Max.kupon :" and "Érv.nap :" come from the pass type's
// coupon rule; without one the window only shows coupons.
inline const QString kNoCouponRuleMessage = QStringLiteral("Ehhez a bérlettípushoz nem lehet kupont felvenni !");
inline const QString kTooManyCouponsMessage = QStringLiteral("Ehhez a bérlethez már nem lehet több kupont adni !");
inline const QString kCouponUsedNotDeletable =
    QStringLiteral("Ezt a kupont már felhasználták, ezért nem lehet törölni!");
inline const QString kNoRedemptionInfo = QStringLiteral("A kupon felhasználásáról nincs információ!");
inline const QString kNoPassSelected = QStringLiteral("Nincs kiválasztott bérlet!");

// "Bérlet érvényességtől számítva max " + days + " napig adható csak ki a kupon !"
QString CouponTooLateMessage(int issueDays);

// A coupon may be issued while today is before the pass's first valid day plus the
// workstation's KUPONKIADHATO days (30 days from 1 March: up to and including 30 March).
bool CouponIssueAllowed(const QDate& today, const QDate& passValidFrom, int issueDays);

// The dates the issue dialog offers for a pass sold on `saleDay`: from the sale day when the
// rule counts from the sale, else from the day after it (today when that lies in the past);
// until `days` after the first day, never later.
struct CouponValidityWindow {
    QDate from;
    QDate until;
    QDate earliestFrom;
    QDate latestUntil;
};
CouponValidityWindow IssueValidityWindow(const QDate& saleDay, const QDate& today, bool fromSale, int days);

// "Érv+" moves the date later by the days, "Érv-" earlier.
QDate MovedValidity(const QDate& date, int days, bool lengthen);

// A coupon as the list colours it: used (aqua), valid and not redeemed (blue), else silver.
enum class CouponState { Used, Valid, Invalid };
CouponState StateOfCoupon(bool active, const QDate& from, const QDate& until, bool used, const QDate& today);

// The five lines of "I" for the first redemption found.
struct Redemption {
    QString memberName;
    QString code;
    QString dayTicketName;
    QDateTime when;
    QString operatorName;
};
QString RedemptionMessage(const Redemption& r);

}  // namespace kelvora
