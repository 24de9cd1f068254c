#pragma once
// The T/F columns of the database, read as a switch.
#include <QLatin1String>
#include <QVariant>

namespace kelvora {

// Only "T" switches on; NULL, "F" and anything else stay off.
inline bool flagOn(const QVariant& v) { return v.toString().trimmed() == QLatin1String("T"); }

}  // namespace kelvora
