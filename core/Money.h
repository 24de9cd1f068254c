#pragma once
// Money helpers shared by the sale windows and their receipts: the receipts' rounding and
// the customer display's whole forints.
#include "database/Decimal.h"

#include <QString>
#include <cstdint>

namespace kelvora {

// The whole part of the value plus the whole part of twice its fractional part: halves go
// away from zero (2.5 -> 3, -2.5 -> -3, 2.49 -> 2). The receipts round their amounts so.
std::int64_t RoundHalfAwayFromZero(double value);
std::int64_t RoundHalfAwayFromZero(const db::Decimal& value);

// Cash is paid in 5 forints: 1231 and 1232 give 1230, 1233 and 1234 give 1235. A negative
// amount (money paid back) rounds as its size does, so -13 gives -15, never -11.
std::int64_t RoundCashToFive(std::int64_t amount);
// The same on a whole-number text as the payment fields hold it; an empty text stays empty
// and a text that is no whole number comes back unchanged.
QString RoundCashToFive(const QString& amount);

// What a customer pays, on every road (single product sale, point of sale, split parts): whole
// forints with halves away from zero, then 5 forints unless a card pays to the forint.
std::int64_t RoundPayable(const db::Decimal& amount, bool toFive);

// The whole part, cut towards zero (the customer display's forints: 349.9 -> 349).
std::int64_t TruncateToWhole(const db::Decimal& value);

}  // namespace kelvora
