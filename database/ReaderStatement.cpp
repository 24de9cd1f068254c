/*
 * Rewrites a saved SQL text so that names of the operators' table become names of the public view.
 * ReaderStatement walks the text once from left to right and copies it piece by piece: a literal,
 * a comment, a quoted name, a plain word or a single character. Only a name can be exchanged on
 * the way. There is no SQL parser behind it; what a name means is judged by looking back for a dot
 * or a colon.
 */
#include "database/ReaderStatement.h"

namespace db {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The previous character that is not blank is a dot: the name is a column of something.
bool afterDot(const QString& sql, qsizetype at) {
    // Blanks are skipped, so "T . ALK" still counts as a column.
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (sql[i].isSpace()) continue;
        return sql[i] == QLatin1Char('.');
    }
    return false;
}

}  // namespace

QString ReaderStatement(const QString& sql) {
    QString out;
    // Room for one replacement, which adds ten characters; with more of them the string just
    // grows.
    out.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {  // a literal; '' is a quote inside it
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('"')) {  // a quoted name, exact case; "" is a quote inside it
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == QLatin1Char('"') && !(j + 1 < n && sql[j + 1] == QLatin1Char('"'))))
                j += sql[j] == QLatin1Char('"') ? 2 : 1;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (name == kOperatorTable && !afterDot(sql, i))
                out += QLatin1Char('"') + kPublicOperatorView + QLatin1Char('"');
            else
                out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (isNameChar(c)) {
            // The whole run is taken before it is compared, so ALK2 or ALK_X stays as it is.
            qsizetype j = i;
            while (j < n && isNameChar(sql[j])) ++j;
            const QString word = sql.mid(i, j - i);
            const bool parameter = i > 0 && sql[i - 1] == QLatin1Char(':');
            const bool operators = !c.isDigit() && !parameter && word.compare(kOperatorTable, Qt::CaseInsensitive) == 0;
            // "ALK.NEV" becomes "ALK_NYILVANOS.NEV", so a column qualified by the table name
            // follows it to the view, while "T.ALK" stays.
            out += operators && !afterDot(sql, i) ? kPublicOperatorView : word;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace db
