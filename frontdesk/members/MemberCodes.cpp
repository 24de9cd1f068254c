#include "frontdesk/members/MemberCodes.h"

#include "core/CodeRouting.h"
#include "database/Query.h"

#include <QRegularExpression>

namespace kelvora {

GeneratedCode MemberCodeAfter(std::optional<qint64> greatest) {
    if (!greatest) return {QStringLiteral("00001"), {}};
    const qint64 next = *greatest + 1;
    const QString code =
        next <= 99999 ? QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0')) : QString::number(next);
    if (RouteForCode(code) != CodeRoute::MemberCode)
        return {{},
                QStringLiteral("A következő generált vonalkód (%1) nem tagkód hosszúságú, a belépésnél nem "
                               "találnám meg vele a tagot! Add meg a vonalkódot kézzel.")
                    .arg(code)};
    return {code, {}};
}

std::optional<qint64> GreatestNumericMemberCode(db::Connection& connection) {
    db::Query q(connection, QStringLiteral("Query1"));
    // Codes are text: the greatest is taken as a number, so "100000" comes after "99999". The
    // expression is that of the descending index IX_TAGOK_KODSZAM_D, so the first row is read
    // from the index instead of every member's.
    q.setSql(
        QStringLiteral("select first 1 IIF(TRIM(EAN) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(EAN) AS BIGINT), NULL) "
                       "from TAGOK order by IIF(TRIM(EAN) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(EAN) AS BIGINT), NULL) "
                       "desc"));
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0);
    q.close();
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

QString FormatMobileNumber(const QString& typed) {
    if (typed.isEmpty()) return typed;
    QString digits = typed.startsWith(QLatin1String("06")) ? typed.mid(2) : typed;
    // Brackets go too, so leaving the field twice keeps a number already regrouped.
    digits.remove(QRegularExpression(QStringLiteral("[ \\-/\\\\()]")));
    // Positions 1-2 in brackets, then 3-5, 6-7 and 8-9 after dashes.
    static const char* const kSeparators[] = {"(", "", ")", "", "", "-", "", "-", ""};
    QString out;
    for (int i = 0; i < 9; ++i) {
        if (i == 0 || i < digits.size()) out += QLatin1String(kSeparators[i]);
        if (i < digits.size()) out += digits.at(i);
    }
    return out;
}

}  // namespace kelvora
