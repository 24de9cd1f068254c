#pragma once
// ":name" parameters in SQL text: replaced by "?" outside string literals, quoted
// names and comments; names are case-insensitive and may repeat.
#include <QString>
#include <QStringList>

namespace db {

struct ParsedSql {
    QString sql;            // with "?" in place of each parameter
    QStringList positions;  // upper-cased name for each "?", in order
    QStringList names;      // distinct upper-cased names, first appearance order
};

ParsedSql parseSqlParams(const QString& sql);

}  // namespace db
