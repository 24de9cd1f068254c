/*
 * Takes three datasets from the data module and keeps references to them, so they must live as
 * long as this object. The operator dataset's current row is itself the choice: nothing else
 * stores it, and moving that dataset chooses someone else.
 */
#include "staff/StaffLists.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace zovoza {
namespace {

db::Dataset& list(db::DataModule& dm, db::SessionTable table) { return dm.dataset(db::sessionTableName(table)); }

}  // namespace

// The staff program's own lists of these tables: the employees' editor list (the master of
// their detail lists), the unit picker's list and the workstation row the year dialog edits.
StaffLists::StaffLists(db::DataModule& dm)
    : operators_(list(dm, db::SessionTable::Operators)), units_(list(dm, db::SessionTable::Units)),
      workstationRow_(list(dm, db::SessionTable::Workstations)) {}

int StaffLists::chosenOperator() const {
    return operators_.isOpen() && operators_.recNo() > 0 ? operators_.field(QStringLiteral("AZON")).toInt() : 0;
}

bool StaffLists::chooseOperator(int key) {
    return operators_.isOpen() && operators_.locate(QStringLiteral("AZON"), key);
}

// The join drops an operator whose Egysegazon matches no unit, and A.Azon>1 leaves out key 1.
QString OperatorListSql(bool active) {
    return QStringLiteral(
               "select * from ALK A, EGYSEG E where A.Aktiv='%1' and A.Egysegazon=E.Azon and A.Azon>1 "
               "order by A.Nev")
        .arg(active ? QLatin1Char('T') : QLatin1Char('F'));
}

void StaffLists::listOperators(bool active) {
    // The statement is replaced while the list is closed. Whoever was chosen before is not looked
    // up again.
    operators_.close();
    operators_.setSql(OperatorListSql(active));
    operators_.open();
    operators_.fetchAll();
    operators_.first();
}

QList<int> StaffLists::listedOperators() const {
    QList<int> keys;
    if (!operators_.isOpen()) return keys;
    // Fetching comes first so that recordCount covers the rows not read until now.
    operators_.fetchAll();
    const int column = operators_.fieldIndex(QStringLiteral("AZON"));
    for (int row = 0; row < operators_.recordCount(); ++row) keys << operators_.value(row, column).toInt();
    return keys;
}

QVariant StaffLists::workstationValue(const QString& column) const {
    if (!workstationRow_.isOpen() || workstationRow_.recNo() == 0) return {};
    return workstationRow_.field(column);
}

db::Dataset& OpenedList(db::Dataset& list) {
    if (!list.isOpen()) list.open();
    return list;
}

}  // namespace zovoza
