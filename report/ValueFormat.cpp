/*
 * Turns field values into report text by working on decimal digit strings rather than on floating
 * point. A value is first split into sign, whole and fraction digits; a value that cannot be split
 * is not a number and falls back to its own text or to an empty one. Formatting then rounds the
 * digits, pads or trims them to the pattern, groups them and puts the literal text back around
 * them. Display text is chosen by type first, so dates and unformatted strings never reach the
 * number path.
 */
#include "report/ValueFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace report {

namespace {

struct Digits {
    bool negative = false;
    QString whole;     // at least one digit, no leading zeros beyond one
    QString fraction;  // may be empty
};

// Accepts an optional sign, digits and one point or comma: ".5" gives whole "0" and fraction "5".
// A second separator, as in "1.234,5", stays in the fraction and makes the text no number.
std::optional<Digits> parseDigits(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    Digits d;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        d.negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    const qsizetype point = t.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    d.whole = point < 0 ? t : t.left(point);
    d.fraction = point < 0 ? QString() : t.mid(point + 1);
    if (d.whole.isEmpty() && d.fraction.isEmpty()) return std::nullopt;
    // isDigit() also accepts digits of other scripts, while the rounding and zero tests compare
    // with '0' to '9', hence the ASCII limit. Exponent forms are refused here too.
    for (const QString& part : {d.whole, d.fraction})
        for (QChar c : part)
            if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    while (d.whole.size() > 1 && d.whole.startsWith(u'0')) d.whole.remove(0, 1);
    if (d.whole.isEmpty()) d.whole = QStringLiteral("0");
    return d;
}

std::optional<Digits> digitsOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    // The 'f' form never yields an exponent, which parseDigits would refuse.
    case QMetaType::Float: return parseDigits(QString::number(value.toDouble(), 'f', 10));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::QString: return parseDigits(value.toString());
    // Without these cases a byte array holding "12" would reach the default branch and count as a
    // number.
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray: return std::nullopt;
    default:
        // Own decimal types print through their registered text conversion.
        return value.canConvert<QString>() ? parseDigits(value.toString()) : std::nullopt;
    }
}

// Rounds to at most `decimals` fraction digits, half away from zero.
void roundDigits(Digits& d, int decimals) {
    if (d.fraction.size() <= decimals) return;
    // Only the first dropped digit decides, so 2.449 to one decimal is 2.4. The size check above
    // keeps the index in range.
    const bool up = d.fraction[decimals] >= u'5';
    d.fraction.truncate(decimals);
    if (!up) return;
    // The carry runs through both parts as one string: 9.995 to two decimals becomes "999", then
    // "000", gets a leading 1, and "1000" splits into 10 and 00.
    QString all = d.whole + d.fraction;
    int i = int(all.size()) - 1;
    for (; i >= 0; --i) {
        if (all[i] == u'9') {
            all[i] = u'0';
        } else {
            all[i] = QChar(all[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) all.prepend(u'1');
    d.whole = all.left(all.size() - decimals);
    d.fraction = all.right(decimals);
}

bool isZero(const Digits& d) {
    for (const QString& part : {d.whole, d.fraction})
        for (QChar c : part)
            if (c != u'0') return false;
    return true;
}

QString group(const QString& whole, QChar separator) {
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: 1234567 gets one before the 2
        // and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

QString unquote(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c != u'"' && c != u'\'') out += c;
    return out;
}

}  // namespace

QString numberText(const QVariant& value) {
    auto d = digitsOf(value);
    if (!d) return {};
    while (d->fraction.endsWith(u'0')) d->fraction.chop(1);
    QString s = d->whole;
    if (!d->fraction.isEmpty()) s += u'.' + d->fraction;
    // A negative zero such as "-0.00" loses its sign.
    return (d->negative && !isZero(*d)) ? u'-' + s : s;
}

QString formatNumber(const QVariant& value, const QString& format, const NumberStyle& style) {
    auto d = digitsOf(value);
    if (!d) return value.toString();

    // Number part: the span of placeholder characters outside quotes.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            // A comma or point before the first placeholder belongs to the prefix.
            if (first < 0) first = i;
            last = i;
        }
    }
    // A format without placeholders prints only its own text, whatever the number is.
    if (first < 0) return unquote(format);
    const QString prefix = unquote(format.left(first));
    const QString suffix = unquote(format.mid(last + 1));
    const QString pattern = format.mid(first, last - first + 1);
    const qsizetype point = pattern.indexOf(u'.');
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int minDecimals = int(fractionPattern.count(u'0'));
    const int maxDecimals = minDecimals + int(fractionPattern.count(u'#'));
    const int minWhole = int(wholePattern.count(u'0'));

    // Rounding comes before padding and trimming, as it can leave new zeros: 2.999 under "0.##"
    // becomes 3.00 and prints as 3.
    roundDigits(*d, maxDecimals);
    while (d->fraction.size() < minDecimals) d->fraction += u'0';
    while (d->fraction.size() > minDecimals && d->fraction.endsWith(u'0')) d->fraction.chop(1);
    QString whole = d->whole;
    // Under "#.##" 0.5 prints as ",5" in the default style, but a plain 0 keeps its digit so that
    // something is printed.
    if (whole == u"0" && minWhole == 0 && !d->fraction.isEmpty()) whole.clear();
    while (whole.size() < minWhole) whole.prepend(u'0');
    if (wholePattern.contains(u',')) whole = group(whole, style.thousandSeparator);
    QString number = whole;
    if (!d->fraction.isEmpty()) number += style.decimalSeparator + d->fraction;
    // The sign is tested after rounding, so -0.004 under "0.00" prints without a minus. It stands
    // between prefix and number.
    if (d->negative && !isZero(*d)) number.prepend(u'-');
    return prefix + number + suffix;
}

QString displayText(const QVariant& value, const QString& numberFormat, const QString& dateFormat,
                    const NumberStyle& style) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(dateFormat.isEmpty() ? QString::fromLatin1(kDateFormat) : dateFormat);
    case QMetaType::QTime:
        return value.toTime().toString(dateFormat.isEmpty() ? QString::fromLatin1(kTimeFormat) : dateFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(dateFormat.isEmpty() ? QString::fromLatin1(kDateTimeFormat) : dateFormat);
    case QMetaType::QString:
        // Text columns print as stored, even when they look like numbers (codes keep their zeros).
        return numberFormat.isEmpty() ? value.toString() : formatNumber(value, numberFormat, style);
    default: break;
    }
    if (!numberFormat.isEmpty()) return formatNumber(value, numberFormat, style);
    QString plain = numberText(value);
    // A number has at least one whole digit, so empty text here means the value was not one.
    if (plain.isEmpty()) return value.toString();
    return plain.replace(u'.', style.decimalSeparator);
}

}  // namespace report
