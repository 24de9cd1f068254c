/*
 * Rounds amounts to whole forints, to payable cash and to display values. RoundPayable removes the
 * fraction first and only then goes to fives, so both steps work on exact numbers.
 */
#include "core/Money.h"

#include <cmath>

namespace kelvora {

std::int64_t RoundHalfAwayFromZero(double value) {
    const double whole = std::trunc(value);
    return static_cast<std::int64_t>(whole) + static_cast<std::int64_t>(std::trunc(2.0 * (value - whole)));
}

std::int64_t RoundHalfAwayFromZero(const db::Decimal& value) {
    // Decimal's own rescale to 0 rounds half away from zero, exactly.
    return value.rescaled(0).units();
}

std::int64_t RoundCashToFive(std::int64_t amount) {
    const std::int64_t size = amount < 0 ? -amount : amount;
    const std::int64_t rest = size % 5;
    const std::int64_t rounded = rest <= 2 ? size - rest : size + (5 - rest);
    return amount < 0 ? -rounded : rounded;
}

QString RoundCashToFive(const QString& amount) {
    const QString text = amount.trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    // A parsed text comes back reformatted, " 1233 " as "1235"; an unparsable one keeps even its
    // spaces.
    return ok ? QString::number(RoundCashToFive(static_cast<std::int64_t>(whole))) : amount;
}

std::int64_t RoundPayable(const db::Decimal& amount, bool toFive) {
    // 1232.50 becomes 1233 and then 1235; with toFive false it stays 1233.
    const std::int64_t whole = RoundHalfAwayFromZero(amount);
    return toFive ? RoundCashToFive(whole) : whole;
}

std::int64_t TruncateToWhole(const db::Decimal& value) {
    std::int64_t units = value.units();
    // Units 3499 at scale 1 take one division and give 349.
    for (int s = value.scale(); s > 0; --s) units /= 10;  // integer division cuts towards zero
    return units;
}

}  // namespace kelvora
