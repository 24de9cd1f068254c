#pragma once
// The small statements benchmarks prepare and look at their data with.
#include "database/Connection.h"
#include "database/Query.h"

#include <QString>
#include <QVariantMap>

namespace benchsupport {

// The first field of the first row as a whole number; 0 when there is no row.
inline int scalar(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.open();
    return q.eof() ? 0 : q.field(0).toInt();
}

// A statement run for what it writes, its named parameters from `params`.
inline void run(db::Connection& c, const QString& sql, const QVariantMap& params = {}) {
    db::Query q(c);
    q.setSql(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.setParam(it.key(), it.value());
    q.execSql();
}

}  // namespace benchsupport
