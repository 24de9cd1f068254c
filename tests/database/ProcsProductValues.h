#pragma once
// Exact amounts in and out of the product procedures' tests.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>

namespace productvalues {

// A decimal parameter from its text ("12.5").
inline QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }

// A decimal column as text with `places` decimals, "null" for no value.
inline QString fixed(const QVariant& v, int places = 2) {
    return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(places).toString();
}

}  // namespace productvalues
