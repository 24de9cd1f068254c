#pragma once
// Statements over a list's own select that read only a few rows through the index of the
// column the list is ordered by: the list from a value on, the first rows whose column
// begins with a text, and that column's value in the row of a key. The list's conditions
// stay; its select is split at its top level (outside brackets, quotes and comments).
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct SelectClauses {
    bool ok = false;  // false: not a single select (a union, or no FROM)
    QString list;     // what follows "select" up to "from"
    QString from;     // "from …" up to the where or what follows
    QString where;    // the condition after "where", without the word
    QString rest;     // group by / having, as written
    QString plan;     // "plan …", as written: kept only by the statements that read in the list's order
    QString order;    // "order by …" and what follows it
};

SelectClauses SplitSelect(const QString& sql);

// How a list seeks: the result field shown, the column (as the select writes it, e.g.
// "BT.Tagoknev") the list is first ordered by, and the column of the list's key.
struct SeekColumns {
    QString field;
    QString column;
    QString key;
    bool isValid() const { return !field.isEmpty() && !column.isEmpty(); }
    // From the catalogue's "seek=FIELD:column[:key column]".
    static SeekColumns parse(const QString& option);
};

// The list from :SEEK_FROM on, in its own order.
QString SeekFromStatement(const SelectClauses& s, const SeekColumns& c);
// The key and the column of the first `limit` rows whose column starts with :SEEK_TEXT.
QString SeekPrefixStatement(const SelectClauses& s, const SeekColumns& c, int limit);
// The rows before :SEEK_BEFORE, nearest first: the list's order turned round (each of its
// columns descending), so that a list opened at a value reads upwards as it is scrolled.
QString SeekBeforeStatement(const SelectClauses& s, const SeekColumns& c);
// The column in the row whose key is :SEEK_KEY.
QString SeekKeyStatement(const SelectClauses& s, const SeekColumns& c);
// The whole row of the list whose key is :SEEK_KEY (no row when it is not in the list).
QString SeekRowStatement(const SelectClauses& s, const SeekColumns& c);
// The key of the first row after the one of :SEEK_FROM and :SEEK_KEY, in a list ordered by
// its column and then its key.
QString SeekAfterStatement(const SelectClauses& s, const SeekColumns& c);
// Whether the list is ordered by its column and then its key, ascending, and by nothing else:
// then a row's place in it follows from those two values alone.
bool OrderedBySeekThenKey(const SelectClauses& s, const SeekColumns& c);
// Whether the seek column is one the list is ordered by (a list with another statement does not seek).
bool OrderedBySeekColumn(const SelectClauses& s, const SeekColumns& c);

// A list ordered by plain columns, ascending, the seek column among them and the key last: a row's
// place in it follows from its values of those columns. Its columns; empty when not so ordered.
QStringList PlaceColumns(const SelectClauses& s, const SeekColumns& c);
// The place columns of the row whose key is :SEEK_KEY (no row when it is not in the list).
QString SeekPlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns);
// The list from a row's place on, and the rows before the place, nearest first. The place's values
// go as :SEEK_P0, :SEEK_P1, … by their column's position; `nulls` marks those that are NULL, which
// the order puts before any value. The seek column's value is not NULL (a NULL one's place is at
// the top, among the rows the index puts first); the columns before it are held to one value by
// the list's own conditions. The seek column bounds the walk of its index; the rest only sort out
// the rows of the place's own name.
QString SeekFromPlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns,
                               const std::vector<bool>& nulls);
QString SeekBeforePlaceStatement(const SelectClauses& s, const SeekColumns& c, const QStringList& columns,
                                 const std::vector<bool>& nulls);

}  // namespace db
