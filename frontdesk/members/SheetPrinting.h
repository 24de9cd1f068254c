#pragma once
// What a member sheet printed on A4 (the health history, the PE certificates) reads beside
// its own data: the name of the operator who signs it and the workstation's A4 printer.
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace kelvora {

// ALK.NEV of the operator; empty when there is none.
QString SigningOperatorName(db::Connection& connection, const QVariant& operatorKey);
// IBINI.PRINTERA4 of the workstation, trimmed; empty when there is none.
QString A4PrinterOf(db::Connection& connection, const QVariant& workstation);

}  // namespace kelvora
