#pragma once
// The operator's shift rows (PROC_ASTAT_BESZURAS) and the freeze of a day's
// timetables (PROC_ORARENDZAR_BESZURAS), as the start-up, the operator switch and the
// exit write them.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

// Weekday as the database numbers it: 1 Sunday, 2 Monday … 7 Saturday.
int WeekdayNumber(const QDate& day);

// Log-in row of the operator (time worked 00:00); commits. Returns the row's key, the till
// day the session reads from now on.
int WriteLoginShiftRow(db::DataModule& dm, int operatorKey, const QVariant& currency);

// Log-out row with the time worked. Not committed here: the exit commits it together
// with the timetable freeze.
void WriteLogoutShiftRow(db::DataModule& dm, int operatorKey, const QTime& worked, const QVariant& currency);

// Time worked: what the shift row holds already plus the time since the shift began,
// as a time of day, at most 23:59:59.
QTime TimeWorked(const QVariant& recorded, const QDateTime& sessionStart, const QDateTime& now);

// Freezes the weekly timetables of the day's weekday for that day. Not committed here.
void FreezeTimetable(db::DataModule& dm, int operatorKey, const QDate& day);

}  // namespace kelvora
