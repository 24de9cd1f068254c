/*
 * Finds an operator's latest period without a leaving date and, when a period is recorded, uses it
 * to decide between ending that row and inserting a new one, each through its own stored
 * procedure.
 */
#include "staff/EmploymentPeriods.h"

#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace zovoza {

namespace {

// The key of the latest open period; 0 when there is none.
int openPeriod(db::DataModule& dm, int operatorKey, QDate* entry) {
    db::Query q(dm.connection());
    q.setSql(
        QStringLiteral("select first 1 AZON, BELEPESDATUM from ALKKIBELEPES where ALKAZON = :A and "
                       "KILEPESDATUM is null order by BELEPESDATUM desc, AZON desc"));
    q.setParam(QStringLiteral("A"), operatorKey);
    q.open();
    const int key = q.eof() ? 0 : q.field(0).toInt();
    // No row gives key 0 and an invalid date. The query's order by date and then key settles which
    // row counts when two open periods began on the same day.
    if (entry) *entry = q.eof() ? QDate() : q.field(1).toDate();
    q.close();
    return key;
}

}  // namespace

QDate OpenPeriodEntry(db::DataModule& dm, int operatorKey) {
    QDate entry;
    openPeriod(dm, operatorKey, &entry);
    return entry;
}

void RecordEmploymentPeriod(db::DataModule& dm, int operatorKey, const QDate& entry, const QVariant& leaving) {
    QDate openEntry;
    const int open = openPeriod(dm, operatorKey, &openEntry);
    // The entry dates must match exactly: with a period open from 1 March, entry 1 March plus a
    // leaving date ends it, while entry 2 March inserts a separate period and leaves the open one
    // alone.
    if (!leaving.isNull() && open && openEntry == entry) {
        db::StoredProc& end = dm.proc(QStringLiteral("P_Alkkibelepes_Kilepes"));
        end.clearParams();
        end.setParam(QStringLiteral("MELYIK"), open);
        end.setParam(QStringLiteral("KILEPESDATUM"), leaving);
        end.execute();
        return;
    }
    db::StoredProc& add = dm.proc(QStringLiteral("P_Alkkibelepes_Beszuras"));
    add.clearParams();
    add.setParam(QStringLiteral("ALKAZON"), operatorKey);
    add.setParam(QStringLiteral("BELEPESDATUM"), entry);
    add.setParam(QStringLiteral("KILEPESDATUM"), leaving);
    add.execute();
}

}  // namespace zovoza
