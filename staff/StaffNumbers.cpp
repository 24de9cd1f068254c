#include "staff/StaffNumbers.h"

namespace zovoza {

std::optional<db::Decimal> ParseStaffNumber(const QString& text) {
    QString plain;
    for (QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('.')) plain += c;
    if (plain.isEmpty()) return std::nullopt;
    return db::Decimal::parse(plain);
}

QString FormatStaffNumber(const db::Decimal& value, int decimals) {
    const db::Decimal rounded = value.rescaled(decimals);
    QString digits = QString::number(rounded.units() < 0 ? -rounded.units() : rounded.units());
    while (digits.size() <= decimals) digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.mid(digits.size() - decimals);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char('.'));
    QString out = rounded.units() < 0 ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty()) out += QLatin1Char(',') + fraction;
    return out;
}

}  // namespace zovoza
