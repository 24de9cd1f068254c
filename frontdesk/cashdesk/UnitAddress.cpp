/*
 * Joins the parts with fixed separators, kept even for empty parts, then cuts.
 */
#include "frontdesk/cashdesk/UnitAddress.h"

namespace kelvora {

QString FullUnitAddress(const QString& postcode, const QString& town, const QString& street) {
    return (postcode + QLatin1Char(' ') + town + QStringLiteral(", ") + street).left(kFullAddressLength);
}

}  // namespace kelvora
