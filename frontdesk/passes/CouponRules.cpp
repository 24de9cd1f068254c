/*
 * Coupon date arithmetic and message texts as free functions; the dates come in as arguments, so
 * nothing here reads a clock or the database.
 */
#include "frontdesk/passes/CouponRules.h"

namespace kelvora {

QString CouponTooLateMessage(int issueDays) {
    return QStringLiteral("Bérlet érvényességtől számítva max %1 napig adható csak ki a kupon !").arg(issueDays);
}

bool CouponIssueAllowed(const QDate& today, const QDate& passValidFrom, int issueDays) {
    if (!today.isValid() || !passValidFrom.isValid()) return false;
    // Strictly before the limit: with 0 days even the first valid day is refused, while a pass
    // that has not started yet is accepted.
    return today < passValidFrom.addDays(issueDays);
}

CouponValidityWindow IssueValidityWindow(const QDate& saleDay, const QDate& today, bool fromSale, int days) {
    CouponValidityWindow w;
    if (fromSale) {
        w.from = saleDay;
        w.earliestFrom = saleDay;
    } else {
        const QDate next = saleDay.addDays(1);
        // Sold on 1 March and offered on 10 March, the window starts on 10 March, earliestFrom
        // stays 2 March, and with 30 days it ends on 9 April.
        w.from = next < today ? today : next;
        w.earliestFrom = next;
    }
    w.until = w.from.addDays(days);
    w.latestUntil = w.until;
    return w;
}

QDate MovedValidity(const QDate& date, int days, bool lengthen) {
    return date.isValid() ? date.addDays(lengthen ? days : -days) : date;
}

CouponState StateOfCoupon(bool active, const QDate& from, const QDate& until, bool used, const QDate& today) {
    // Redemption is tested first, so a used coupon stays Used after it expires or is switched off.
    if (used) return CouponState::Used;
    if (active && from.isValid() && until.isValid() && from <= today && today <= until) return CouponState::Valid;
    return CouponState::Invalid;
}

QString RedemptionMessage(const Redemption& r) {
    return QStringLiteral("Felhasználta : %1\rVonalkód : %2\rNapijegyes név: %3\rBeváltás dátuma : %4\rBeváltotta : %5")
        .arg(r.memberName, r.code, r.dayTicketName, r.when.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")),
             r.operatorName);
}

}  // namespace kelvora
