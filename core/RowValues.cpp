/*
 * Copies a single database row into a hash keyed by upper-cased column name, so the values outlive
 * the query or dataset they were read from.
 */
#include "core/RowValues.h"

#include "database/Dataset.h"
#include "database/Query.h"

namespace kelvora {

RowValues ReadRowByKey(db::Connection& connection, const QString& table, int key) {
    RowValues row;
    db::Query q(connection, table + QStringLiteral("Row"));
    // The table is one of the callers' own names, never typed text.
    q.setSql(QStringLiteral("select * from %1 where AZON = :A").arg(table));
    q.setParam(QStringLiteral("A"), key);
    q.open();
    if (q.eof()) return row;
    const int count = q.fieldCount();
    // QHash keys are case-sensitive, so upper-casing here lets a caller look up AZON however the
    // database spells the column.
    for (int i = 0; i < count; ++i) row.insert(q.fields()[static_cast<size_t>(i)].name.toUpper(), q.field(i));
    return row;
}

RowValues CurrentRowValues(const db::Dataset& row) {
    RowValues values;
    if (!row.isOpen() || row.currentIndex() < 0) return values;
    for (const QString& column : row.fieldNames()) values.insert(column.toUpper(), row.field(column));
    return values;
}

}  // namespace kelvora
