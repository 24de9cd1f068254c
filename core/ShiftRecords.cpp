/*
 * Writes shift and timetable records through stored procedures and works out the time worked.
 * Log-in and log-out share one procedure, told apart by BELEPES, "T" or "F", so clearParams runs
 * before each use.
 */
#include "core/ShiftRecords.h"

#include "database/DataModule.h"

#include <algorithm>

namespace kelvora {

// Qt counts Monday 1 to Sunday 7; this gives Sunday 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
int WeekdayNumber(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

int WriteLoginShiftRow(db::DataModule& dm, int operatorKey, const QVariant& currency) {
    db::StoredProc& p = dm.proc(QStringLiteral("Proc_Astat_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("IDO"), QTime(0, 0));
    p.setParam(QStringLiteral("BELEPES"), QStringLiteral("T"));
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.setParam(QStringLiteral("VALUTAAZON"), currency);
    p.execute();
    // The new row's key is fetched from the procedure before the commit.
    const QVariant key = p.output(QStringLiteral("AZONOSITO"));
    dm.commitRetaining();
    return key.toInt();
}

void WriteLogoutShiftRow(db::DataModule& dm, int operatorKey, const QTime& worked, const QVariant& currency) {
    db::StoredProc& p = dm.proc(QStringLiteral("Proc_Astat_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("IDO"), worked);
    p.setParam(QStringLiteral("BELEPES"), QStringLiteral("F"));
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.setParam(QStringLiteral("VALUTAAZON"), currency);
    p.execute();
}

// Adds the running session to the time recorded: 02:30 and 75 minutes give 03:45. An invalid
// recorded time counts as zero, and so does a session start later than now.
QTime TimeWorked(const QVariant& recorded, const QDateTime& sessionStart, const QDateTime& now) {
    const QTime before = recorded.toTime().isValid() ? recorded.toTime() : QTime(0, 0);
    const qint64 total = QTime(0, 0).secsTo(before) + std::max<qint64>(0, sessionStart.secsTo(now));
    // A shift past a whole day stays at the last second of the day instead of wrapping.
    return QTime(0, 0).addSecs(static_cast<int>(std::min<qint64>(total, 86399)));
}

void FreezeTimetable(db::DataModule& dm, int operatorKey, const QDate& day) {
    db::StoredProc& p = dm.proc(QStringLiteral("Proc_Orarendzar_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("NAPOKAZON"), WeekdayNumber(day));
    p.setParam(QStringLiteral("ERVDATUM"), day);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
}

}  // namespace kelvora
