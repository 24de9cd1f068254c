#pragma once
// The T/F columns of the database, read as a switch and written from one.
#include <QLatin1String>
#include <QString>
#include <QVariant>

namespace db {

// Only "T" switches on; NULL, "F" and anything else stay off.
inline bool flagOn(const QVariant& v) { return v.toString().trimmed() == QLatin1String("T"); }
// What a switch stores: "T" or "F".
inline QString flagText(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

}  // namespace db

namespace kelvora {
using db::flagOn;
using db::flagText;
}  // namespace kelvora
