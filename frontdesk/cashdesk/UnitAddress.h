#pragma once
// The full address of a business unit as its editor builds it: postcode, a blank, the town,
// a comma and a blank, the street. EGYSEG.TELJESCIM holds 136 characters; a longer address
// (every part at its full width) is cut there rather than refused when the unit is stored.
#include <QString>

namespace kelvora {

inline constexpr int kFullAddressLength = 136;

QString FullUnitAddress(const QString& postcode, const QString& town, const QString& street);

}  // namespace kelvora
