/*
 * Looks up two single text values for a printed sheet, one by operator key and one by workstation
 * key, each through FirstRow with the key passed as the parameter.
 */
#include "frontdesk/members/SheetPrinting.h"

#include "core/ReportRows.h"

namespace kelvora {

QString SigningOperatorName(db::Connection& connection, const QVariant& operatorKey) {
    return FirstRow(connection, QStringLiteral("select NEV from ALK where AZON = :A"), operatorKey)
        .value(QStringLiteral("NEV"))
        .toString();
}

QString A4PrinterOf(db::Connection& connection, const QVariant& workstation) {
    return FirstRow(connection, QStringLiteral("select PRINTERA4 from IBINI where AZON = :A"), workstation)
        .value(QStringLiteral("PRINTERA4"))
        .toString()
        .trimmed();
}

}  // namespace kelvora
