#pragma once
// The rules of the financial-year calendar and of the monthly schedule, free of the
// database and of widgets: what kind a calendar day is, the next day type of a
// double click, the month's work-day figures, the colours of a schedule cell and
// the column layout of the schedule page.
#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace zovoza {

inline const QString kWorkDay = QStringLiteral("Munkanap");
inline const QString kFreeDay = QStringLiteral("Szabadnap");
inline const QString kHoliday = QStringLiteral("Ünnepnap");

// Day types the program gives meaning to.
inline constexpr int kWorkDayType = 1;
inline constexpr int kVacationDayType = 3;

// Hours of a work day in the month's figures.
inline constexpr int kHoursPerWorkDay = 8;

// 1 Sunday, 2 Monday ... 7 Saturday, as the calendar and the weekday rows count.
int WeekdayNumber(const QDate& date);

// "MM.DD.": how a public holiday row names its date.
QString HolidayKey(const QDate& date);

// The holiday names as the calendar compares them (upper-cased; a name with a blank
// where a digit belongs never matches a date).
QSet<QString> HolidayKeys(const QStringList& names);

// "Ünnepnap" on a holiday, "Szabadnap" on Saturday and Sunday, else "Munkanap".
QString CalendarDayKind(const QDate& date, const QSet<QString>& holidayKeys);

struct CalendarDay {
    int month = 0;
    int day = 0;
    int weekday = 0;
    QString kind;
    bool operator==(const CalendarDay&) const = default;
};

// Every day of a year in order: 365 or 366 days.
QList<CalendarDay> YearCalendar(int year, const QSet<QString>& holidayKeys);

// A financial year is named by exactly four digits.
std::optional<int> FinancialYearNumber(const QString& text);
// The years a financial year may be.
constexpr int kFirstFinancialYear = 1900;
constexpr int kLastFinancialYear = 2999;
// Why the text names no financial year (a Hungarian message), or empty when it does.
QString YearTextRefusal(const QString& text);

// The year the year dialog proposes: the largest existing one plus one, or the
// current calendar year when there is none (or the largest is not a year).
QString ProposedYear(const QVariant& largestYear, const QDate& today);

// The day type a double click moves to: the one after `current` in `types` (their
// database order), the first after the last; nothing when `current` is not listed.
std::optional<int> NextDayType(const QList<int>& types, const QVariant& current);

// "21 / 168": the month's work days and their hours.
QString WorkDaysText(int workDays);

// A time typed into a schedule cell: "8", "8:30", "8.30", "0830", "08:30:00"; an empty
// text clears the cell (a null value). Nothing when the text is no time of day.
std::optional<QVariant> ParseScheduleTime(const QString& text);

// A time as the printed schedule shows it: hours and minutes ("07:00"); empty when unset.
QString PrintedTime(const QVariant& time);

// Columns of a schedule grid.
enum class ScheduleColumn { Day, From, Type, To };

struct CellStyle {
    QColor background;
    QColor text;
    bool operator==(const CellStyle&) const = default;
};

// What a schedule cell's colours are decided from.
struct ScheduleCell {
    QString calendarKind;  // the calendar day's MEGJEGY
    QVariant dayType;      // NAPTIPUSAZON, null when not set
    bool hasFrom = false;
    bool hasTo = false;
    bool selected = false;
};

CellStyle ScheduleCellStyle(ScheduleColumn column, const ScheduleCell& cell);

// Figure colours: overtime above 0 and fewer free days than the month has are red.
bool OvertimeIsRed(int monthOvertime);
bool FreeDaysAreRed(int employeeFreeDays, int monthFreeDays);

}  // namespace zovoza
