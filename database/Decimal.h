#pragma once
// Exact decimal for money and quantities: numeric(18,s) as a 64-bit integer and a scale.
// Never goes through double, so forint and euro amounts add up to the last digit.
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace db {

class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}
    static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }
    // Parses "-12.3400", "12,5" and "7"; nullopt on anything else or on overflow.
    static std::optional<Decimal> parse(const QString& text);
    // Rounds half away from zero to the given decimals.
    static Decimal fromDouble(double v, int scale = 4);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

    // Same value with another scale; rounding half away from zero when decimals are dropped.
    Decimal rescaled(int scale) const;
    Decimal rounded(int decimals) const { return rescaled(decimals).rescaled(scale_ > decimals ? scale_ : decimals); }
    // Whole number, rounding half away from zero (the sale windows' "whole amount").
    std::int64_t toWhole() const { return rescaled(0).units_; }
    double toDouble() const;
    // Plain text with all of its decimals ("12.3400").
    QString toString() const;
    bool isZero() const { return units_ == 0; }

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator-() const { return Decimal(-units_, scale_); }
    // Product and quotient keep the larger of the two scales (at least 4), rounded half away from zero.
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    int compare(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return compare(o) == 0; }
    bool operator!=(const Decimal& o) const { return compare(o) != 0; }
    bool operator<(const Decimal& o) const { return compare(o) < 0; }
    bool operator<=(const Decimal& o) const { return compare(o) <= 0; }
    bool operator>(const Decimal& o) const { return compare(o) > 0; }
    bool operator>=(const Decimal& o) const { return compare(o) >= 0; }

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
