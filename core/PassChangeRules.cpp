/*
 * Pure arithmetic on counts, dates and prices for changing a sold pass. Nothing here reads the
 * clock or the database: today and the pass's dates come in as arguments, and the results go back
 * as values for the caller to show or write.
 */
#include "core/PassChangeRules.h"

#include <cstdlib>

namespace kelvora {

ChangeDirection DirectionOf(const QString& sign) {
    return sign == QLatin1String("+") ? ChangeDirection::Add : ChangeDirection::Take;
}

QString SignText(ChangeDirection direction) {
    return direction == ChangeDirection::Add ? QStringLiteral("+") : QStringLiteral("-");
}

std::optional<std::int64_t> ProposedAmount(const db::Decimal& price, int divisor, std::optional<int> count) {
    if (divisor <= 0) return std::nullopt;
    const int n = count.value_or(1);
    // Exact: n × price / divisor as a fraction of whole units, then the nearest whole forint.
    const db::Decimal p = price.rescaled(4);
    // The 128-bit product cannot overflow for a 64-bit price and an int count.
    const __int128 num = static_cast<__int128>(p.units()) * n;
    const __int128 den = static_cast<__int128>(divisor) * 10000;
    __int128 q = num / den;
    __int128 r = num % den;
    // C++ division cuts towards zero. This makes it a floor, so the remainder is never negative
    // and one tie test serves both signs.
    if (r < 0) {
        r += den;
        q -= 1;
    }
    // 5 / 2 gives q 2 and a tie, and stays 2; 7 / 2 gives q 3 and a tie, and becomes 4.
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
    return static_cast<std::int64_t>(q);
}

DayMoves ExpiryMoves(ChangeDirection direction, ExpiryReference reference, int n, const QDate& expiry,
                     const QDate& today) {
    if (direction == ChangeDirection::Take) return {-n, -n, 0};
    if (reference == ExpiryReference::FromExpiry) return {n, n, 0};
    const int d = static_cast<int>(std::abs(today.daysTo(expiry)));
    // With n = 30, an expiry 10 days ahead moves by 20 and one 10 days past by 40; both end 30
    // days from today.
    const int days = expiry <= today ? d + n : n - d;
    return {days, days, 0};
}

DayMoves ValidityMoves(ChangeDirection direction, ValidityReference reference, int n) {
    const int days = Signed(direction, n);
    if (reference == ValidityReference::LastDay) return {0, days, 0};
    return {0, 0, days};
}

QDate ShownDate(const QDate& reference, ChangeDirection direction, int n) {
    return reference.addDays(Signed(direction, n));
}

int CountFromPickedDate(const QDate& picked, const QDate& reference) {
    return static_cast<int>(std::abs(reference.daysTo(picked)));
}

std::optional<int> ParseChangeCount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Refuses signs too, which toInt alone would accept, as in "+5".
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n > kMaxChangeCount) return std::nullopt;
    return n;
}

QString CountOrOne(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("1") : text; }

int InstalmentChoices(ChangeDirection direction, int open, int all) {
    // Of 6 instalments with 2 open, 4 are paid and 3 can be taken back.
    const int n = direction == ChangeDirection::Add ? open : all - open - 1;
    return n > 0 ? n : 0;
}

InstalmentMove InstalmentMoveFor(ChangeDirection direction, int k, int open, int daysPerInstalment,
                                 const QDate& validUntil, const QDate& expiry) {
    // Settling all open instalments uses the real distance to the expiry, even where it differs
    // from daysPerInstalment × k.
    if (direction == ChangeDirection::Add && k == open && expiry.isValid())
        return {static_cast<int>(validUntil.daysTo(expiry)), expiry};
    const int days = daysPerInstalment * k;
    return {days, validUntil.addDays(direction == ChangeDirection::Add ? days : -days)};
}

QString InstalmentTag(int k) { return QString::number(k) + QStringLiteral(" BÉRLET RÉSZLET!"); }

}  // namespace kelvora
