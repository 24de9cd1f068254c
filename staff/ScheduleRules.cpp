/*
 * Holds the schedule's rules as functions of their arguments, without database access. One group
 * builds a year's calendar: HolidayKeys prepares the set that CalendarDayKind looks each date up
 * in, and YearCalendar applies it day by day. Another reads and proposes financial years, and the
 * rest handle typed times, the cycling of day types and the colours of cells and figures.
 */
#include "staff/ScheduleRules.h"

#include <QRegularExpression>
#include <QTime>

namespace zovoza {

// Qt counts Monday as 1 to Sunday as 7; here Sunday is 1 (7 % 7 + 1), Monday 2 and Saturday 7.
int WeekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// March 5 gives "03.05.", with leading zeros and a closing point. The key has no year, so a
// holiday name in this form applies to every year.
QString HolidayKey(const QDate& date) {
    return QStringLiteral("%1.%2.").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QSet<QString> HolidayKeys(const QStringList& names) {
    QSet<QString> keys;
    for (const QString& name : names) keys.insert(name.toUpper());
    return keys;
}

// The holiday test comes first, so a holiday on a Sunday is a holiday and not a free day.
QString CalendarDayKind(const QDate& date, const QSet<QString>& holidayKeys) {
    if (holidayKeys.contains(HolidayKey(date))) return kHoliday;
    const int weekday = WeekdayNumber(date);
    return weekday == 1 || weekday == 7 ? kFreeDay : kWorkDay;
}

// Runs from January 1 until the year changes, so a leap year gives 366 entries. A year Qt has no
// dates for gives an empty list.
QList<CalendarDay> YearCalendar(int year, const QSet<QString>& holidayKeys) {
    QList<CalendarDay> days;
    for (QDate d(year, 1, 1); d.isValid() && d.year() == year; d = d.addDays(1))
        days.append({d.month(), d.day(), WeekdayNumber(d), CalendarDayKind(d, holidayKeys)});
    return days;
}

std::optional<int> FinancialYearNumber(const QString& text) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(text).hasMatch()) return std::nullopt;
    // The calendar's dates must exist ("0000" has none) and mean a year of the club.
    const int year = text.toInt();
    if (year < kFirstFinancialYear || year > kLastFinancialYear) return std::nullopt;
    return year;
}

// Tells a wrong form from a wrong range. The range is asked of FinancialYearNumber, so the message
// and the acceptance cannot disagree on it.
QString YearTextRefusal(const QString& text) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(text).hasMatch()) return QStringLiteral("Az év négy számjegyből álljon (például 2025)!");
    if (!FinancialYearNumber(text))
        return QStringLiteral("Az év %1 és %2 között legyen (például 2025)!")
            .arg(kFirstFinancialYear)
            .arg(kLastFinancialYear);
    return QString();
}

QString ProposedYear(const QVariant& largestYear, const QDate& today) {
    if (!largestYear.isNull()) {
        // The strict comparison keeps the proposal within the accepted range. A largest year that
        // is the last allowed one, or unreadable, falls back to today's year.
        if (const auto year = FinancialYearNumber(largestYear.toString().trimmed()); year && *year < kLastFinancialYear)
            return QString::number(*year + 1);
    }
    return QString::number(today.year());
}

// With types 1, 2, 3 the step goes from 2 to 3 and from 3 back to 1. A null, unreadable or
// unlisted current type gives no next type.
std::optional<int> NextDayType(const QList<int>& types, const QVariant& current) {
    if (current.isNull() || types.isEmpty()) return std::nullopt;
    bool ok = false;
    const int key = current.toInt(&ok);
    if (!ok) return std::nullopt;
    const qsizetype at = types.indexOf(key);
    if (at < 0) return std::nullopt;
    return types.at((at + 1) % types.size());
}

QString WorkDaysText(int workDays) { return QStringLiteral("%1 / %2").arg(workDays).arg(workDays * kHoursPerWorkDay); }

// Three outcomes: no value for a text that is not a time, a null variant for an empty text,
// otherwise a QTime. "0830", "8.30" and "8:30" all mean 08:30 and "8" means 08:00, while "830" and
// "8:5" match neither pattern.
std::optional<QVariant> ParseScheduleTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})$"));
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2})(?:[:.](\\d{2}))?)?$"));
    QRegularExpressionMatch m = packed.match(t);
    if (!m.hasMatch()) m = parts.match(t);
    if (!m.hasMatch()) return std::nullopt;
    // Groups that did not take part are empty and read as 0, which supplies missing minutes and
    // seconds. "24:00" fits the pattern but is refused as no valid QTime.
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid()) return std::nullopt;
    return QVariant(time);
}

QString PrintedTime(const QVariant& time) {
    if (time.isNull()) return {};
    const QTime t = time.toTime();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLightRed(0xFD, 0x87, 0x87);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

}  // namespace

// The layers are applied in order and later ones win: calendar, selection, vacation, consistency.
// A selected cell of an inconsistent row is therefore yellow with red text, outside the Day
// column.
CellStyle ScheduleCellStyle(ScheduleColumn column, const ScheduleCell& cell) {
    CellStyle style;
    if (cell.calendarKind == kWorkDay)
        style.background = kWhite;
    else if (cell.calendarKind == kHoliday)
        style.background = kRed;
    else
        style.background = kLightRed;
    style.text = kBlack;
    if (cell.selected) {
        style.background = kBlue;
        style.text = kRed;
    }
    // A null type would read as 0, so its presence is kept apart from its key.
    const bool typed = !cell.dayType.isNull();
    const int type = cell.dayType.toInt();
    if (column == ScheduleColumn::Type && typed && type == kVacationDayType) style.text = kGreen;
    const bool workDay = typed && type == kWorkDayType;
    // A work day needs both times; any other row, also one without a type, must have neither.
    const bool inconsistent = workDay ? !(cell.hasFrom && cell.hasTo) : (cell.hasFrom || cell.hasTo);
    if (inconsistent && column != ScheduleColumn::Day) style.background = kYellow;
    return style;
}

bool OvertimeIsRed(int monthOvertime) { return monthOvertime > 0; }
// Equality is not red: with 8 free days in the month, 8 taken is fine and 7 is red.
bool FreeDaysAreRed(int employeeFreeDays, int monthFreeDays) { return employeeFreeDays < monthFreeDays; }

}  // namespace zovoza
