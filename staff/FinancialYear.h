#pragma once
// What the year dialog, the yearly schedule rows dialog and the schedule fill dialog
// write: a financial year with its calendar, revenue-book rows and schedule rows; the
// public holidays; a month's schedule filled or cleared. Each call is one operator
// action: it lands whole or not at all.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class DataModule;
}

namespace zovoza {

// Key of the year named so (case-insensitive); null when there is none.
QVariant FindYear(db::DataModule& dm, const QString& name);
// The year the year dialog proposes.
QString ProposeYear(db::DataModule& dm, const QDate& today);

// Who runs the step and from which workstation.
struct StaffActor {
    int operatorKey = 0;
    int workstation = 1;
};

// Each operator whose schedule rows are made: running number from 1, the total, the name.
using OperatorProgress = std::function<void(int done, int total, const QString& name)>;

// Makes the missing schedule days and wage rows of the year for every operator, active
// or not, in name order; existing ones stay as they are. Returns the number of operators.
int CreateYearScheduleRows(db::DataModule& dm, const QVariant& yearKey, const OperatorProgress& progress = {});
// Every operator, active or not.
int OperatorCount(db::DataModule& dm);

// Adds the calendar days the year lacks (a day that exists is left alone); returns
// how many were added.
int CompleteYearCalendar(db::DataModule& dm, const QVariant& yearKey, int year, int operatorKey);

struct YearStepResult {
    QVariant yearKey;
    bool created = false;  // the year row is new
    int daysAdded = 0;
};

// Creates the year named `name` (exactly four digits; anything else is refused by the
// database before any write) or completes it: the year row, its calendar, its
// revenue-book rows and every operator's schedule rows. `step` gets 1 to 4 as the
// stages end. Running it again for a year changes nothing.
YearStepResult CreateOrCompleteYear(db::DataModule& dm, const QString& name, const QString& remark,
                                    const StaffActor& actor, const std::function<void(int)>& step = {},
                                    const OperatorProgress& progress = {});

// The revenue-book rows of the year from `from` on take the workstation's VAT choices.
void ChangeRevenueVatFrom(db::DataModule& dm, const QVariant& yearKey, const QDate& from, const StaffActor& actor);

// A holiday's day as the calendar names it ("05.01."), from what was typed ("5.1.",
// "05.01."); nothing for a day no year has ("13.45.", "02.30.", "5 .  .").
std::optional<QString> HolidayName(const QString& typed);
// The message for a typed text that names no day.
QString HolidayRefusal(const QString& typed);
// Public holidays: `name` is the "MM.DD." text as typed; a day no year has is refused
// (HolidayRefusal, as a db::DbError) before anything is written.
void AddHoliday(db::DataModule& dm, const QString& name, const QString& remark, int operatorKey);
void DeleteHoliday(db::DataModule& dm, const QVariant& key);

// A month's schedule for a group's members or for one operator.
enum class FillMode { Fill = 0, Clear = 1 };
struct FillTarget {
    bool wholeGroup = true;
    QVariant group;
    QVariant employee;
};
void FillScheduleMonth(db::DataModule& dm, FillMode mode, const QVariant& yearKey, const QVariant& month,
                       const FillTarget& target);

// The month's calendar days: work days and the others.
struct MonthDayCounts {
    int workDays = 0;
    int otherDays = 0;
};
MonthDayCounts CountMonthDays(db::DataModule& dm, const QVariant& yearKey, const QVariant& month);

}  // namespace zovoza
