#pragma once
// One row as column name → value, for the values the session holds (the workstation's
// settings, the till day): read once, then read without a dataset standing on the row.
#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

using RowValues = QHash<QString, QVariant>;

// The row of `table` whose AZON is `key`, names upper-cased; empty when there is none.
RowValues ReadRowByKey(db::Connection& connection, const QString& table, int key);
// The dataset's current row (the edit buffer while it is edited); empty without one.
RowValues CurrentRowValues(const db::Dataset& row);

}  // namespace kelvora
