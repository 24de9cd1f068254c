#pragma once
// Money helpers shared by the sale windows and their receipts: the receipts' rounding and
// the customer display's whole forints.
#include "database/Decimal.h"

#include <cstdint>

namespace kelvora {

// The whole part of the value plus the whole part of twice its fractional part: halves go
// away from zero (2.5 -> 3, -2.5 -> -3, 2.49 -> 2). The receipts round their amounts so.
std::int64_t RoundHalfAwayFromZero(double value);
std::int64_t RoundHalfAwayFromZero(const db::Decimal& value);

// The whole part, cut towards zero (the customer display's forints: 349.9 -> 349).
std::int64_t TruncateToWhole(const db::Decimal& value);

}  // namespace kelvora
