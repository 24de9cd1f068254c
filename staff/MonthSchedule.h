#pragma once
// What the "Munkaidő" page and its printed schedule read of a month: the calendar kind of
// each day, an employee's schedule days with their day types, his working-time and
// vacation figures, and the printed schedule itself (A4 landscape) filled from a sheet.
#include "staff/StaffReports.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

namespace db {
class DataModule;
}

namespace zovoza {

// The figures above a schedule column, as whole numbers.
struct ScheduleFigures {
    int vacationLeft = 0;  // "És": vacation days still to be given this year
    int overtimeLeft = 0;  // "Ét": MARADTULORA
    int workedHours = 0;   // "Ló", second row: LHAVILEDOLGOZOTTORA
    int freeDays = 0;      // "Hs": HAVISZABADNAP
    int bookedHours = 0;   // "Ló", third row: HAVILEDOLGOZOTTORA
    int workedDays = 0;    // "Ln": HAVILEDOLGOZOTTNAP
    int overtime = 0;      // "Tó": HAVITULORA
    bool operator==(const ScheduleFigures&) const = default;
};

// The employee's figures of the chosen month. The working-time procedure runs as one
// action, which also stores the schedule edits posted so far.
ScheduleFigures ReadScheduleFigures(db::DataModule& dm, const ReportPeriod& period, int employee, const QDateTime& now);
// The same without the vacation figure (left 0): the hours, days and overtime alone.
ScheduleFigures ReadMonthHours(db::DataModule& dm, const ReportPeriod& period, int employee);

// Day of the month to the calendar's kind of that day ("Munkanap", "Szabadnap", "Ünnepnap").
QHash<int, QString> MonthCalendarKinds(db::DataModule& dm, const QVariant& yearKey, const QVariant& month);

// The operators employed in the period are marked as such (AKTIVM), as the employee lists
// of the page and of the payroll page select them. One action.
void MarkEmployedInPeriod(db::DataModule& dm, const QDate& first, const QDate& last);

// One day of a printed schedule column.
struct ScheduleDay {
    int day = 0;
    QVariant from;
    QVariant to;
    QVariant type;      // NAPTIPUSAZON
    QString typeShort;  // its ROVIDMEGNEV
    QString calendarKind;
};

// The employee's schedule days of the month, by day.
QList<ScheduleDay> ReadScheduleDays(db::DataModule& dm, const QVariant& yearKey, const QVariant& month,
                                    const QVariant& employee);

struct ScheduleSheetColumn {
    bool shown = false;
    QString name;
    ScheduleFigures figures;
    QList<ScheduleDay> days;
};

// What the printed monthly schedule shows: the page as it stands.
struct ScheduleSheet {
    QString group;
    QString yearName;
    QString monthName;
    QString site;
    int workDays = 0;
    int otherDays = 0;
    std::array<ScheduleSheetColumn, 8> columns;
};

// The monthly schedule of a group on A4 landscape: a hidden column leaves its area empty;
// each row is coloured as the page colours it; rows after the month's last day are left out.
std::unique_ptr<StaffReport> MonthScheduleReport(const ScheduleSheet& sheet);

}  // namespace zovoza
