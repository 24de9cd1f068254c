/*
 * Builds the SQL that takes a list to a searched value or to one given row. SplitSelect cuts the
 * list's select into clauses, SeekColumns::parse names the searched column and the key, and the
 * builders join the clauses again with one more condition and, where needed, another order. The
 * builders do not look at `ok`, so the caller must test it first. For an exact place, PlaceColumns
 * gives the ordering columns, SeekPlaceStatement reads one row's values in them, and the two place
 * statements compare against those values. Values are left as :SEEK_ parameters for the caller to
 * bind.
 */
#include "database/SeekSql.h"
#include "database/SeekUpper.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
namespace {

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Whether `word` (lower case, may hold one space for "order by") stands at `at`.
bool wordAt(const QString& sql, int at, const QString& word) {
    // A word character just before means a longer name: the "from" in VALID_FROM is no clause.
    if (at > 0 && wordChar(sql[at - 1])) return false;
    int i = at;
    for (int k = 0; k < word.size(); ++k) {
        // One space in `word` stands for any run of white space, so "order" and "by" on separate
        // lines still match.
        if (word[k] == QLatin1Char(' ')) {
            if (i >= sql.size() || !sql[i].isSpace()) return false;
            while (i < sql.size() && sql[i].isSpace()) ++i;
            continue;
        }
        if (i >= sql.size() || sql[i].toLower() != word[k]) return false;
        ++i;
    }
    return i >= sql.size() || !wordChar(sql[i]);
}

// The old condition goes into parentheses, or its "or" would let rows past the new one: "a = 1 or
// b = 2" gives "where (a = 1 or b = 2) and ...". `condition` gets none, so a top-level "or" in it
// must bring its own.
QString where(const SelectClauses& s, const QString& condition) {
    return s.where.isEmpty() ? QStringLiteral(" where %1").arg(condition)
                             : QStringLiteral(" where (%1) and %2").arg(s.where.trimmed(), condition);
}

}  // namespace

// Scans once for the first top-level place of each clause word, then cuts the text at those
// places. An unclosed quote, a missing select or from, or a top-level union returns before `ok` is
// set.
SelectClauses SplitSelect(const QString& sql) {
    SelectClauses out;
    // Top-level places of the clause words; -1 when absent.
    const QStringList words = {QStringLiteral("select"),   QStringLiteral("from"),   QStringLiteral("where"),
                               QStringLiteral("group by"), QStringLiteral("having"), QStringLiteral("plan"),
                               QStringLiteral("order by"), QStringLiteral("union"),  QStringLiteral("rows")};
    std::vector<int> at(words.size(), -1);
    int depth = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'it''s' is passed over as two literals
            // side by side.
            const int end = sql.indexOf(c, i + 1);
            if (end < 0) return out;
            i = end;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            // `end + 1` is the closing slash, and the loop's ++i steps past it.
            i = end < 0 ? sql.size() : end + 1;
            continue;
        }
        // Clause words count only at depth 0, so the from and where of a subselect in parentheses
        // do not cut the outer statement.
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0)
            for (qsizetype w = 0; w < words.size(); ++w)
                if (at[w] < 0 && wordAt(sql, i, words[w])) at[w] = i;
    }
    const int select = at[0], from = at[1];
    // A condition added to a union would reach only one of its selects, so a union is refused.
    if (select < 0 || from < select || at[7] >= 0) return out;
    // Each clause runs to the next clause word that follows it.
    auto endOf = [&](int start) {
        int end = sql.size();
        for (int p : at)
            if (p > start && p < end) end = p;
        return end;
    };
    // 6 is the length of "select" and the 5 below that of "where". These two parts lose their
    // word; from, rest, plan and order keep theirs, so the builders append them as they are.
    out.list = sql.mid(select + 6, from - select - 6).trimmed();
    out.from = sql.mid(from, endOf(from) - from).trimmed();
    if (at[2] > from) out.where = sql.mid(at[2] + 5, endOf(at[2]) - at[2] - 5).trimmed();
    int restStart = -1;
    for (int w : {3, 4, 5})
        if (at[w] > from && (restStart < 0 || at[w] < restStart)) restStart = at[w];
    if (restStart >= 0) {
        // "group by a plan (p) order by a" gives the rest "group by a" and the plan "plan (p)".
        // Without a plan, planAt equals restEnd and the plan comes out empty.
        const int restEnd = at[6] > restStart ? at[6] : (at[8] > restStart ? at[8] : static_cast<int>(sql.size()));
        // A plan comes after group by and having.
        const int planAt = at[5] >= restStart && at[5] < restEnd ? at[5] : restEnd;
        out.rest = sql.mid(restStart, planAt - restStart).trimmed();
        out.plan = sql.mid(planAt, restEnd - planAt).trimmed();
    }
    if (at[6] > from) out.order = sql.mid(at[6]).trimmed();
    if (out.order.endsWith(QLatin1Char(';'))) out.order.chop(1);
    if (out.order.isEmpty() && out.rest.isEmpty() && out.plan.isEmpty() && out.from.endsWith(QLatin1Char(';')))
        out.from.chop(1);
    if (out.order.isEmpty() && out.plan.endsWith(QLatin1Char(';'))) out.plan.chop(1);
    if (out.order.isEmpty() && out.plan.isEmpty() && out.rest.endsWith(QLatin1Char(';'))) out.rest.chop(1);
    out.ok = true;
    return out;
}

// "nev:a.NEV:a.ID" gives the field NEV, the column a.NEV and the key a.ID. The key may be left
// out; without a colon nothing is set. Column and key go into the SQL as written, so they must be
// valid there.
SeekColumns SeekColumns::parse(const QString& option) {
    SeekColumns c;
    const QStringList parts = option.split(QLatin1Char(':'));
    if (parts.size() < 2) return c;
    c.field = parts[0].trimmed().toUpper();
    c.column = parts[1].trimmed();
    if (parts.size() > 2) c.key = parts[2].trimmed();
    return c;
}

// Keeps the list's own columns, plan and order and starts it at the searched value. Rows with a
// null in the column fail ">=" and are left out.
QString SeekFromStatement(const SelectClauses& s, const SeekColumns& c) {
    QString sql =
        QStringLiteral("select %1 %2").arg(s.list, s.from) + where(s, c.column + QLatin1String(" >= :SEEK_FROM"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    if (!s.plan.isEmpty()) sql += QLatin1Char(' ') + s.plan;
    if (!s.order.isEmpty()) sql += QLatin1Char(' ') + s.order;
    return sql;
}

// Reads at most `limit` matches as two fields, the key and the searched column; without a key the
// column stands in both.
QString SeekPrefixStatement(const SelectClauses& s, const SeekColumns& c, int limit) {
    const QString key = c.key.isEmpty() ? c.column : c.key;
    QString sql = QStringLiteral("select first %1 %2, %3 %4").arg(limit).arg(key, c.column, s.from) +
                  where(s, c.column + QLatin1String(" starting with :SEEK_TEXT"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    // The plan was written for the statement's own order, so it is kept only together with that
    // order.
    if (!s.plan.isEmpty() && !s.order.isEmpty()) sql += QLatin1Char(' ') + s.plan;
    sql += QLatin1Char(' ') + (s.order.isEmpty() ? QStringLiteral("order by %1").arg(c.column) : s.order);
    return sql;
}

// The column is upper-cased in the comparison, so :SEEK_TEXT must be bound in upper case or
// nothing matches. The statement's own plan and order are both left out.
QString SeekUpperPrefixStatement(const SelectClauses& s, const SeekColumns& c, int limit) {
    const QString key = c.key.isEmpty() ? c.column : c.key;
    QString sql = QStringLiteral("select first %1 %2, %3 %4").arg(limit).arg(key, c.column, s.from) +
                  where(s, QStringLiteral("upper(%1) starting with :SEEK_TEXT").arg(c.column));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    // "|| ''": an order the name index cannot give, so the matches are sorted.
    return sql + QStringLiteral(" order by %1 || ''").arg(c.column);
}

namespace {

// The items of "order by a, b desc", each as written.
QStringList orderItems(const QString& order) {
    static const QRegularExpression head(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(order);
    QStringList items;
    if (!m.hasMatch()) return items;
    int depth = 0, start = static_cast<int>(m.capturedEnd());
    // Runs one step past the end, where a made-up comma closes the last item. In "order by a,
    // coalesce(b, 0) desc" the inner comma is at depth 1, so the items are "a" and "coalesce(b, 0)
    // desc".
    for (int i = start; i <= order.size(); ++i) {
        const QChar c = i < order.size() ? order[i] : QLatin1Char(',');
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            items << order.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return items;
}

// "order by a, b desc" -> "order by a desc, b": each column the other way round.
QString reversedOrder(const QString& order, const QString& column) {
    if (order.isEmpty()) return QStringLiteral("order by %1 desc").arg(column);
    QStringList items = orderItems(order);
    static const QRegularExpression direction(QStringLiteral("\\s+(asc|ascending|desc|descending)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (QString& item : items) {
        const QRegularExpressionMatch d = direction.match(item);
        if (!d.hasMatch()) {
            item += QLatin1String(" desc");
            continue;
        }
        const bool descending = d.captured(1).startsWith(QLatin1String("desc"), Qt::CaseInsensitive);
        // The match includes the blanks before the direction word, so the cut leaves the bare
        // column; without a direction it sorts ascending.
        item = item.left(d.capturedStart()) + (descending ? QString() : QStringLiteral(" desc"));
    }
    return QStringLiteral("order by ") + items.join(QLatin1String(", "));
}

}  // namespace

// The order is turned round, so the rows nearest to the searched value come first and the caller
// receives them from the bottom up. The plan is dropped because it was made for the other
// direction.
QString SeekBeforeStatement(const SelectClauses& s, const SeekColumns& c) {
    QString sql =
        QStringLiteral("select %1 %2").arg(s.list, s.from) + where(s, c.column + QLatin1String(" < :SEEK_BEFORE"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    return sql + QLatin1Char(' ') + reversedOrder(s.order, c.column);
}

// Finds the searched column's value for a known key. It needs a key in `c`; plan and order are of
// no use for one row and are left out.
QString SeekKeyStatement(const SelectClauses& s, const SeekColumns& c) {
    QString sql =
        QStringLiteral("select first 1 %1 %2").arg(c.column, s.from) + where(s, c.key + QLatin1String(" = :SEEK_KEY"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    return sql;
}

// The same lookup by key, but with the list's full columns, so one row can be read again in the
// form the list shows.
QString SeekRowStatement(const SelectClauses& s, const SeekColumns& c) {
    QString sql = QStringLiteral("select %1 %2").arg(s.list, s.from) + where(s, c.key + QLatin1String(" = :SEEK_KEY"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    return sql;
}

// Gives the key of the next row after the one at :SEEK_FROM and :SEEK_KEY. With rows (10, 5), (10,
// 7) and (20, 1), the place 10 and 5 gives key 7, and 10 and 7 gives key 1. This holds only for
// the order that OrderedBySeekThenKey accepts.
QString SeekAfterStatement(const SelectClauses& s, const SeekColumns& c) {
    // The ">=" bounds the walk of the column's index; the rest only filters the first rows it meets.
    QString sql =
        QStringLiteral("select first 1 %1 %2").arg(c.key, s.from) +
        where(s, QStringLiteral("%1 >= :SEEK_FROM and (%1 > :SEEK_FROM or %2 > :SEEK_KEY)").arg(c.column, c.key));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    if (!s.plan.isEmpty()) sql += QLatin1Char(' ') + s.plan;
    return sql + QLatin1Char(' ') + s.order;
}

// True only for exactly two ascending items, the searched column and then the key. Names are
// compared as text without regard to case, so "NEV" does not match "a.NEV"; a descending item
// keeps its direction word and fails too.
bool OrderedBySeekThenKey(const SelectClauses& s, const SeekColumns& c) {
    if (c.key.isEmpty()) return false;
    const QStringList items = orderItems(s.order);
    const auto same = [](const QString& item, const QString& column) {
        static const QRegularExpression ascending(QStringLiteral("\\s+(asc|ascending)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        return QString(item).remove(ascending).compare(column, Qt::CaseInsensitive) == 0;
    };
    return items.size() == 2 && same(items[0], c.column) && same(items[1], c.key);
}

// Looser than the test above: the column may stand at any position and in either direction.
// Without an order the answer is false.
bool OrderedBySeekColumn(const SelectClauses& s, const SeekColumns& c) {
    static const QRegularExpression direction(QStringLiteral("\\s+(asc|ascending|desc|descending)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& item : orderItems(s.order))
        if (QString(item).remove(direction).compare(c.column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// The number is the column's index in the list from PlaceColumns, not a running count: with the
// searched column at index 1, the first parameter used is :SEEK_P1.
QString placeParam(int i) { return QStringLiteral(":SEEK_P%1").arg(i); }

// The rows whose place comes after the given one, compared from column i on (`orAt`: or at it);
// an empty text: every row. NULL comes before any value, as an ascending order puts it.
QString placeAfter(const QStringList& cols, const std::vector<bool>& nulls, int i, bool orAt) {
    const QString& c = cols[i];
    const QString p = placeParam(i);
    // Null sorts first, so after a null comes every row that has a value. A null place is written
    // with "is null" tests because "=" and ">" against null hold for no row.
    const QString greater = nulls[i] ? c + QLatin1String(" is not null") : QStringLiteral("%1 > %2").arg(c, p);
    if (i + 1 == cols.size()) {
        if (!orAt) return greater;
        // The last column's null is the very first place among equal rows, so all of them are at
        // or after it and no condition is needed.
        return nulls[i] ? QString() : QStringLiteral("%1 >= %2").arg(c, p);
    }
    const QString equal = nulls[i] ? c + QLatin1String(" is null") : QStringLiteral("%1 = %2").arg(c, p);
    const QString rest = placeAfter(cols, nulls, i + 1, orAt);
    const QString tie = rest.isEmpty() ? equal : QStringLiteral("%1 and %2").arg(equal, rest);
    // Columns A and K with values give "(A > :SEEK_P0 or (A = :SEEK_P0 and K >= :SEEK_P1))": a
    // later column decides only while the earlier ones are equal. The outer parentheses let the
    // caller join it with "and".
    return QStringLiteral("(%1 or (%2))").arg(greater, tie);
}

// The rows whose place comes before the given one, from column i on; none: no row.
std::optional<QString> placeBefore(const QStringList& cols, const std::vector<bool>& nulls, int i) {
    const QString& c = cols[i];
    const QString p = placeParam(i);
    std::optional<QString> less;
    // Nothing sorts before a null, so `less` stays unset for one; before a value come the smaller
    // values and the nulls.
    if (!nulls[i]) less = QStringLiteral("(%1 < %2 or %1 is null)").arg(c, p);
    if (i + 1 == cols.size()) return less;
    const QString equal = nulls[i] ? c + QLatin1String(" is null") : QStringLiteral("%1 = %2").arg(c, p);
    std::optional<QString> tie;
    if (const auto rest = placeBefore(cols, nulls, i + 1)) tie = QStringLiteral("%1 and %2").arg(equal, *rest);
    // With A null and K given, only the tie is left: "A is null and (K < :SEEK_P1 or K is null)".
    // When both are unset, as for nulls throughout, none is returned.
    if (!less) return tie;
    if (!tie) return less;
    return QStringLiteral("(%1 or (%2))").arg(*less, *tie);
}

int seekIndex(const QStringList& columns, const SeekColumns& c) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(c.column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

// Returns the ordering columns when a row's place can be told from them, otherwise an empty list.
// The searched column must be among them and the key must come last, where it settles ties between
// equal rows.
QStringList PlaceColumns(const SelectClauses& s, const SeekColumns& c) {
    if (c.key.isEmpty()) return {};
    static const QRegularExpression ascending(QStringLiteral("\\s+(asc|ascending)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    QStringList columns;
    for (const QString& item : orderItems(s.order)) {
        const QString column = QString(item).remove(ascending).trimmed();
        // Only "asc" was removed, so "b desc" still holds a blank and fails the pattern. A
        // position such as "order by 1" fails too, as in a condition it would be the number 1.
        if (!plain.match(column).hasMatch()) return {};
        columns << column;
    }
    if (columns.isEmpty() || columns.last().compare(c.key, Qt::CaseInsensitive) != 0 || seekIndex(columns, c) < 0)
        return {};
    return columns;
}

// The fields come back in the order of `columns`: field i is the value for :SEEK_P<i>, and whether
// it is null is nulls[i] in the two statements below.
QString SeekPlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns) {
    QString sql = QStringLiteral("select first 1 %1 %2").arg(columns.join(QLatin1String(", ")), s.from) +
                  where(s, c.key + QLatin1String(" = :SEEK_KEY"));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    return sql;
}

QString SeekFromPlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns,
                               const std::vector<bool>& nulls) {
    // `columns` must be a non-empty result of PlaceColumns, which makes sure the searched column
    // is in it; otherwise the index would be -1. `nulls` needs an entry for each column.
    const int at = seekIndex(columns, c);
    // Looks redundant beside the place condition, but a plain ">=" on one column gives an index a
    // starting point, which the "or" chain does not. It holds for no row when the searched value
    // is null.
    const QString bound = QStringLiteral("%1 >= %2").arg(columns[at], placeParam(at));
    const QString place = placeAfter(columns, nulls, at, true);
    QString sql = QStringLiteral("select %1 %2").arg(s.list, s.from) +
                  where(s, place.isEmpty() ? bound : QStringLiteral("%1 and %2").arg(bound, place));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    if (!s.plan.isEmpty()) sql += QLatin1Char(' ') + s.plan;
    return sql + QLatin1Char(' ') + s.order;
}

// The counterpart of SeekFromPlaceStatement: that one includes the given row, this one stops short
// of it, so together they neither repeat nor skip it. The order is reversed, nearest row first,
// and the plan is left out with it.
QString SeekBeforePlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns,
                                 const std::vector<bool>& nulls) {
    const int at = seekIndex(columns, c);
    // The rows of a NULL seek column are read from the top of the list, where the index has them.
    const QString bound = QStringLiteral("%1 <= %2").arg(columns[at], placeParam(at));
    const std::optional<QString> place = placeBefore(columns, nulls, at);
    // No place before the given one becomes "1 = 0", a valid statement that returns no rows, so
    // the caller needs no special case.
    QString sql = QStringLiteral("select %1 %2").arg(s.list, s.from) +
                  where(s, QStringLiteral("%1 and %2").arg(bound, place.value_or(QStringLiteral("1 = 0"))));
    if (!s.rest.isEmpty()) sql += QLatin1Char(' ') + s.rest;
    return sql + QLatin1Char(' ') + reversedOrder(s.order, c.column);
}

}  // namespace db
