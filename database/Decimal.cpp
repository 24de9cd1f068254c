/*
 * Exact decimal arithmetic: a value is a 64-bit count of units and a scale, so 12.50 is 1250 units
 * at scale 2. Operators work in 128 bits, bringing operands to a common scale with at() or
 * dropping surplus decimals with divRound(), and checked() narrows the result, throwing DbError
 * when it does not fit. Text that cannot be read gives nullopt instead.
 */
#include "database/Decimal.h"

#include "database/DbError.h"

#include <cmath>
#include <limits>

namespace db {
namespace {

using i128 = __int128;

// Fits 128 bits up to n = 38; zero or a negative n gives 1.
i128 pow10(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Divides rounding half away from zero.
i128 divRound(i128 num, i128 den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) r = -r;
    // The sign comes from num because q may already be 0: -5 / 10 has q = 0, r = 5 and must give
    // -1.
    if (r * 2 >= den) q += (num < 0 ? -1 : 1);
    return q;
}

std::int64_t checked(i128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw DbError(QStringLiteral("A szám túl nagy, nem tárolható!"));
    return static_cast<std::int64_t>(v);
}

// The scale must not be below d's own: pow10 would return 1 and leave the units unconverted.
i128 at(const Decimal& d, int scale) { return static_cast<i128>(d.units()) * pow10(scale - d.scale()); }

}  // namespace

std::optional<Decimal> Decimal::parse(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        i = 1;
    }
    i128 units = 0;
    int scale = 0;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (point) return std::nullopt;
            point = true;
        } else if (c.isDigit()) {
            digits = true;
            units = units * 10 + c.digitValue();
            if (point) ++scale;
            // Tested at each digit, so units cannot outgrow 128 bits however long the text is.
            // Trailing zeros count towards the 18 decimals.
            if (units > std::numeric_limits<std::int64_t>::max() || scale > 18) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(neg ? -units : units), scale);
}

Decimal Decimal::fromDouble(double v, int scale) {
    double scaled = std::round(v * std::pow(10.0, scale));
    // The limit lies just under the 64-bit maximum, so the cast below stays defined; NaN and
    // infinity are refused too.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
        throw DbError(QStringLiteral("A szám túl nagy, nem tárolható!"));
    return Decimal(static_cast<std::int64_t>(scaled), scale);
}

Decimal Decimal::rescaled(int scale) const {
    if (scale == scale_) return *this;
    if (scale > scale_) return Decimal(checked(at(*this, scale)), scale);
    return Decimal(checked(divRound(units_, pow10(scale_ - scale))), scale);
}

double Decimal::toDouble() const { return static_cast<double>(units_) / std::pow(10.0, scale_); }

QString Decimal::toString() const {
    std::int64_t u = units_;
    bool neg = u < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, which has no
    // positive counterpart.
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
    QString digits = QString::number(mag);
    if (scale_ > 0) {
        while (digits.size() <= scale_) digits.prepend(u'0');
        // 5 units at scale 2 were padded to "005", giving "0.05".
        digits.insert(digits.size() - scale_, u'.');
    }
    return neg ? u'-' + digits : digits;
}

Decimal Decimal::operator+(const Decimal& o) const {
    int s = std::max(scale_, o.scale_);
    return Decimal(checked(at(*this, s) + at(o, s)), s);
}

Decimal Decimal::operator-(const Decimal& o) const {
    int s = std::max(scale_, o.scale_);
    return Decimal(checked(at(*this, s) - at(o, s)), s);
}

Decimal Decimal::operator*(const Decimal& o) const {
    // Keeps at least 4 decimals: 0.125 * 0.125 is 15625 at scale 6, rounded to 156 at scale 4,
    // 0.0156.
    int s = std::max({scale_, o.scale_, 4});
    i128 raw = static_cast<i128>(units_) * o.units_;  // scale: scale_ + o.scale_
    int rawScale = scale_ + o.scale_;
    i128 v = rawScale >= s ? divRound(raw, pow10(rawScale - s)) : raw * pow10(s - rawScale);
    return Decimal(checked(v), s);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.units_ == 0) throw DbError(QStringLiteral("Division by zero"));
    // For 1.00 / 3, s is 4 and shift 2, so 10000 / 3 gives 3333, read as 0.3333.
    int s = std::max({scale_, o.scale_, 4});
    // (a/10^sa) / (b/10^sb) = a * 10^(s + sb - sa) / b, in units of 10^-s
    int shift = s + o.scale_ - scale_;
    i128 num = static_cast<i128>(units_);
    i128 den = o.units_;
    if (shift >= 0)
        num *= pow10(shift);
    else
        den *= pow10(-shift);
    return Decimal(checked(divRound(num, den)), s);
}

// Scale does not matter: 1.5 equals 1.50. The widened values are never narrowed, so nothing throws
// here.
int Decimal::compare(const Decimal& o) const {
    int s = std::max(scale_, o.scale_);
    i128 a = at(*this, s), b = at(o, s);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace db
