#include "staff/StaffLists.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace zovoza {

StaffLists::StaffLists(db::DataModule& dm)
    : operators_(db::sessionTable(dm, db::SessionTable::Operators)),
      units_(db::sessionTable(dm, db::SessionTable::Units)),
      workstationRow_(db::sessionTable(dm, db::SessionTable::Workstations)) {}

int StaffLists::chosenOperator() const {
    return operators_.isOpen() && operators_.recNo() > 0 ? operators_.field(QStringLiteral("AZON")).toInt() : 0;
}

bool StaffLists::chooseOperator(int key) {
    return operators_.isOpen() && operators_.locate(QStringLiteral("AZON"), key);
}

QList<int> StaffLists::listedOperators() const {
    QList<int> keys;
    if (!operators_.isOpen()) return keys;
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
