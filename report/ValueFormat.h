#pragma once
// How field values become report text: display formats of the "#,##0.00 €" kind for
// numbers, fixed Hungarian forms for dates, the shortest plain form otherwise.
#include <QChar>
#include <QString>
#include <QVariant>

namespace report {

inline constexpr const char* kDateFormat = "yyyy.MM.dd.";
inline constexpr const char* kTimeFormat = "HH:mm:ss";
inline constexpr const char* kDateTimeFormat = "yyyy.MM.dd. HH:mm:ss";

struct NumberStyle {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u' ';
};

// A number as plain decimal text ("-12.5"), or an empty text when the value is not a number.
// Strings holding a number count; doubles are taken to 10 decimals, enough for 18.4 money.
QString numberText(const QVariant& value);

// Formats a number with a display format: '0' a digit always shown, '#' a digit shown when
// significant, ',' thousands grouping, '.' the decimal point; text around the number part is
// kept, quoted or not ("#,##0 Ft", "#,##0.00 €"). Halves are rounded away from zero.
// A value that is not a number is returned as its text.
QString formatNumber(const QVariant& value, const QString& format, const NumberStyle& style = {});

// The text a field value prints as when the object has no format of its own: numbers in the
// shortest form with the style's decimal separator, dates in the Hungarian short form.
// dateFormat, when given, replaces the date, time and date-time forms.
QString displayText(const QVariant& value, const QString& numberFormat, const QString& dateFormat,
                    const NumberStyle& style = {});

}  // namespace report
