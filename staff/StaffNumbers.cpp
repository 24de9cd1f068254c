/*
 * Reads typed text into decimals, writes decimals as text, and words the Hungarian refusals.
 * ParseStaffNumber and FormatStaffNumber are the two directions. StaffTextRefusal works on raw
 * text and always gives a message, while StaffBoundRefusal and StaffNumberRefusal work on a value
 * already read and give an empty text when it fits.
 */
#include "staff/StaffNumbers.h"

#include <QStringList>

namespace zovoza {

namespace {

// "1.234.567" or "1.234,5": every point stands before exactly three digits, and the first
// group has one to three.
bool thousandsPoints(const QString& plain) {
    const qsizetype comma = plain.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? plain : plain.left(comma);
    const QStringList groups = whole.split(QLatin1Char('.'));
    const QString first = groups.first().startsWith(QLatin1Char('-')) || groups.first().startsWith(QLatin1Char('+'))
                              ? groups.first().mid(1)
                              : groups.first();
    // The sign is already off, so "-123.456" has a first group of three. ".500" fails with an
    // empty group and "1234.567" with four digits.
    if (first.isEmpty() || first.size() > 3) return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3) return false;
    return true;
}

}  // namespace

std::optional<db::Decimal> ParseStaffNumber(const QString& text) {
    QString plain;
    for (QChar c : text)
        if (!c.isSpace()) plain += c;
    if (plain.isEmpty()) return std::nullopt;
    const qsizetype points = plain.count(QLatin1Char('.'));
    // "1.500" passes the test and is read as 1500 below. "12.5" fails it but has a single point
    // and no comma, so its point is the decimal one. "1.2.3" and "12.5,0" give nothing.
    if (points > 0 && !thousandsPoints(plain)) {
        // One point and no comma: the decimal point typed the English way.
        if (points == 1 && !plain.contains(QLatin1Char(','))) return db::Decimal::parse(plain);
        return std::nullopt;
    }
    plain.remove(QLatin1Char('.'));
    return db::Decimal::parse(plain);
}

QString FormatStaffNumber(const db::Decimal& value, int decimals) {
    // After rescaling, units() counts in the last decimal place shown: 1234,5 at two decimals is
    // 123450 units.
    const db::Decimal rounded = value.rescaled(decimals);
    // Zeros in front then leave at least one digit before the comma: 5 units at two decimals
    // become "005", which prints as 0,05.
    QString digits = QString::number(rounded.units() < 0 ? -rounded.units() : rounded.units());
    while (digits.size() <= decimals) digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.mid(digits.size() - decimals);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    // Points go in from the right, so one insertion does not shift the next: 1234567 gets one at
    // 4, then at 1, giving 1.234.567. Stopping at 0 keeps 123 from starting with a point.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char('.'));
    // The sign is taken from the rounded value, so a small negative that rounds to zero prints as
    // 0.
    QString out = rounded.units() < 0 ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty()) out += QLatin1Char(',') + fraction;
    return out;
}

QString NotANumberMessage(const QString& caption) {
    return QStringLiteral("%1: ez nem szám! Számot írjon be (például 1.234,5).").arg(caption);
}

namespace {

// The largest whole part the column holds: INTEGER up to 2.147.483.647, NUMERIC(18, d) up to
// 18 - d whole digits.
std::int64_t MostWhole(const StaffNumberColumn& column) {
    if (column.whole) return 2147483647;
    // With 4 decimals this multiplies 14 times and gives 99.999.999.999.999. With none it reaches
    // 10 to the 18th, which still fits 64 bits.
    std::int64_t most = 1;
    for (int i = 0; i < 18 - column.decimals; ++i) most *= 10;
    return most - 1;
}

QString TooLargeMessage(const QString& caption, std::int64_t most) {
    return QStringLiteral("%1: túl nagy szám, legfeljebb %2 adható meg!")
        .arg(caption, FormatStaffNumber(db::Decimal(most, 0), 0));
}

}  // namespace

QString StaffTextRefusal(const QString& caption, const QString& text, const StaffNumberColumn& column) {
    // Digits with at most the number signs between them: a number, only too long to read.
    QString plain;
    for (QChar c : text)
        if (!c.isSpace()) plain += c;
    // Only a plus is dropped. A minus fails the digit test below, so a negative text is answered
    // as no number, whatever its length.
    if (plain.startsWith(QLatin1Char('+'))) plain.remove(0, 1);
    const QString whole = plain.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('.'));
    bool digitsOnly = !whole.isEmpty() && plain.count(QLatin1Char(',')) <= 1;
    for (QChar c : plain)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',')) digitsOnly = false;
    // Only the whole part is measured, without its points. Up to 18 digits the text is not called
    // too large, and the message is that of no number.
    if (digitsOnly && whole.size() > 18)
        return column.most ? TooLargeMessage(caption, column.most->toWhole())
                           : TooLargeMessage(caption, MostWhole(column));
    return NotANumberMessage(caption);
}

QString StaffBoundRefusal(const QString& caption, const db::Decimal& value, const db::Decimal& most) {
    // A value equal to the most is accepted.
    if (most < value) return TooLargeMessage(caption, most.toWhole());
    return QString();
}

QString StaffNumberRefusal(const QString& caption, const db::Decimal& value, const StaffNumberColumn& column) {
    // The checks run in order: sign, decimals, the field's most, the column's most. The first that
    // fails gives the message.
    if (value < db::Decimal()) return QStringLiteral("%1: nem lehet negatív!").arg(caption);
    // Trailing zeros of the typed decimals do not count.
    db::Decimal plain = value;
    while (plain.scale() > 0 && plain.units() % 10 == 0) plain = db::Decimal(plain.units() / 10, plain.scale() - 1);
    // The zeros are already off, so 12,00 passes for a whole column and 12,50 counts as one
    // decimal.
    const int decimals = column.whole ? 0 : column.decimals;
    if (plain.scale() > decimals)
        return decimals == 0 ? QStringLiteral("%1: csak egész szám lehet!").arg(caption)
                             : QStringLiteral("%1: legfeljebb %2 tizedesjegy adható meg!").arg(caption).arg(decimals);
    // The field's own most comes before the column's: it is the lower of the two.
    if (column.most) {
        if (const QString why = StaffBoundRefusal(caption, value, *column.most); !why.isEmpty()) return why;
    }
    const std::int64_t most = MostWhole({column.whole, decimals, std::nullopt});
    std::int64_t scale = 1;
    for (int i = 0; i < plain.scale(); ++i) scale *= 10;
    // Integer division cuts the decimals off: 1234,5 is 12345 units at scale 1, and 12345 / 10 is
    // 1234.
    const std::int64_t whole = plain.units() / scale;
    if (whole > most) return TooLargeMessage(caption, most);
    return QString();
}

}  // namespace zovoza
