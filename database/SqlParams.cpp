/*
 * Copies the SQL in one pass, swapping each ":name" for "?" and noting its name, so that the nth
 * entry of positions belongs to the nth "?" it wrote. Quoted text and comments are copied whole,
 * which keeps a colon inside them from being taken for a parameter.
 */
#include "database/SqlParams.h"

namespace db {
namespace {

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

}  // namespace

ParsedSql parseSqlParams(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Literal or quoted identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            // Without a closing quote j is n, so the rest is copied and the loop ends.
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && identStart(sql[i + 1])) {
            // A colon followed by a digit or a space is left as it stands.
            int j = i + 1;
            while (j < n && identPart(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            // "a = :x or b = :X" gives positions X, X but names X: a repeated name is bound at
            // each place yet listed once.
            out.positions << name;
            if (!out.names.contains(name)) out.names << name;
            out.sql += u'?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace db
