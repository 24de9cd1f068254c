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

std::int64_t TruncateToWhole(const db::Decimal& value) {
    std::int64_t units = value.units();
    for (int s = value.scale(); s > 0; --s) units /= 10;  // integer division cuts towards zero
    return units;
}

}  // namespace kelvora
