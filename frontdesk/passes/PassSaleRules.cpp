#include "frontdesk/passes/PassSaleRules.h"

#include "core/ProcedureModes.h"
#include "shared/NumberField.h"

#include <QRegularExpression>

#include <cstdlib>

namespace kelvora {

db::Decimal Truncated(const db::Decimal& value) {
    std::int64_t divisor = 1;
    for (int i = 0; i < value.scale(); ++i) divisor *= 10;
    return db::Decimal::fromInt(value.units() / divisor);
}

SaleDates DatesFor(const PassTypeTerms& type, const QDateTime& start) {
    if (type.fixedDate) return {type.fixedExpiry, type.fixedExpiry};
    return {start.date().addDays(type.validDays), start.date().addDays(type.expiryDays)};
}

InstalmentSplit SplitInstalments(const PassTypeTerms& type, const QDateTime& start, const db::Decimal& price, int n) {
    InstalmentSplit s;
    if (n <= 0) return s;
    s.perInstalment = Truncated(price / db::Decimal::fromInt(n));
    int length = type.expiryDays;
    if (type.fixedDate) {
        // The start's time of day counts: whole days between the moment and the fixed date.
        const qint64 secs = std::llabs(start.secsTo(QDateTime(type.fixedExpiry, QTime(0, 0))));
        length = static_cast<int>(secs / 86400);
    }
    s.daysPerInstalment = length / n;
    s.validUntil = start.date().addDays(s.daysPerInstalment);
    return s;
}

std::optional<int> CourseOccasions(const db::Decimal& coursePrice, const db::Decimal& amountPaid, int typeOccasions) {
    if (typeOccasions <= 0 || coursePrice <= db::Decimal()) return std::nullopt;
    // paid / (price / n) = paid × n / price, without rounding the price per occasion first.
    const db::Decimal n = amountPaid * db::Decimal::fromInt(typeOccasions);
    const db::Decimal ratio = n / coursePrice;
    // The quotient is rounded to 4 decimals; step back when that rounding reached the next whole.
    std::int64_t whole = Truncated(ratio).units();
    while (whole > 0 && coursePrice * db::Decimal::fromInt(whole) > n) --whole;
    return static_cast<int>(whole);
}

db::Decimal CoursePassPrice(int occasions, const db::Decimal& coursePrice, int typeOccasions) {
    if (typeOccasions <= 0) return {};
    return coursePrice * db::Decimal::fromInt(occasions) / db::Decimal::fromInt(typeOccasions);
}

db::Decimal DiscountedPrice(const db::Decimal& enginePrice, const db::Decimal& rate) {
    return Truncated((db::Decimal::fromInt(1) - rate) * enginePrice);
}

int PurchaseMode(bool free, bool couponAccepted, const db::Decimal& price, const db::Decimal& enginePrice) {
    using namespace procmode::purchase;
    if (free) return kFree;
    if (couponAccepted) return kCoupon;
    if (price != enginePrice) return kDiscounted;
    return kNormal;
}

QString PassPriceRefusal(const QString& text) {
    // Thousands may be typed apart ("12 000"), as the price is read.
    const QString plain = QString(text).remove(u' ').trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]*)?$"));
    if (!number.match(plain).hasMatch()) return kPriceNotANumber;
    return ui::numberRefusal(plain, QStringLiteral("Ár"), ui::kAmountRoom);
}

}  // namespace kelvora
