#pragma once
// An operator's employment periods (ALKKIBELEPES): a new period, or the end of the open one.
#include <QDate>
#include <QVariant>

namespace db {
class DataModule;
}

namespace zovoza {

// The entry date of the operator's latest period still open (no leaving date); invalid
// when there is none.
QDate OpenPeriodEntry(db::DataModule& dm, int operatorKey);

// With a leaving date and an open period that began on `entry`, that period ends then;
// otherwise a new period from `entry` (to `leaving` when given). A leaving date before
// the entry is refused by the database. The caller holds the action.
void RecordEmploymentPeriod(db::DataModule& dm, int operatorKey, const QDate& entry, const QVariant& leaving);

}  // namespace zovoza
