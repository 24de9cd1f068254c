#pragma once
// Quick queries of the "Főmenü" tab: a saved query record (LEKERDEZES) run in place of
// the pass list or the product list, with its flagged parameters, its column titles
// and alignment, and its count and total. The stored statements run read-only: each
// is prepared first and only a plain select runs, so a saved query cannot change data.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Dataset;
class Query;
}  // namespace db

namespace kelvora {

inline const QString kQuickQueryNotSelect =
    QStringLiteral("A mentett lekérdezés csak adatokat kérdezhet le (select), ezért nem futtatható!");

// The fields of a LEKERDEZES row that a quick query uses.
struct QuickQueryRecord {
    QString select;     // SZELEKT: the rows of the grid
    QString totals;     // SZELEKT2: first row gives count and total; empty when none
    bool dateFrom = false;  // DATUMTOL: parameter Datumtol
    bool dateTo = false;    // DATUMIG: parameter Datumig
    bool operatorKey = false;  // ZOVOZA: parameter Zovoza
    bool member = false;    // TAG: parameter Tag
    bool unit = false;      // EGYSEGEK: parameter Egysegek
    QString titles;     // FEJLEC, "," separated
    QString alignment;  // IGAZITAS, one letter per column: B left, J right, K centre
};
// The current row of a query list (LekerdezesB, LekerdezesK).
QuickQueryRecord QuickQueryRecordOf(const db::Dataset& queries);

// The values the flagged parameters take.
struct QuickQueryValues {
    QDate day;            // the tab's date picker: Datumtol and Datumig
    QVariant operatorKey;  // the operator on duty
    QVariant memberKey;    // the current member
    QVariant unitKey;      // the business unit in force
};

enum class ColumnAlign { Left, Right, Centre };
struct QuickQueryColumn {
    QString title;
    std::optional<ColumnAlign> align;  // unset: the column keeps its alignment
    friend bool operator==(const QuickQueryColumn&, const QuickQueryColumn&) = default;
};
// Titles and alignment for the first columns, from FEJLEC and IGAZITAS: at least one
// entry (an empty FEJLEC titles the first column ""), none beyond `columnCount`.
std::vector<QuickQueryColumn> QuickQueryColumns(const QString& titles, const QString& alignment, int columnCount);

// Count and total as the display shows them.
struct QuickQueryTotals {
    QString count;
    QString total;
};

class QuickQueryRunner {
public:
    explicit QuickQueryRunner(db::Connection& connection);
    ~QuickQueryRunner();

    // Closes `result`, gives it the record's select and its parameters, opens it. False
    // (with kQuickQueryNotSelect shown) when the statement is not a plain select; a
    // statement the database refuses throws db::DbError and leaves `result` closed.
    bool run(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result);
    // The record's count and total: "0" and "0" when it has no totals statement; nullopt
    // when that statement returns no row or is refused (not a plain select: message).
    std::optional<QuickQueryTotals> totals(const QuickQueryRecord& record, const QuickQueryValues& values,
                                           db::Query& scratch);

private:
    bool checkedSelect(const QString& sql);
    db::Connection& conn_;
};

// The statement's first word (after blanks and comments) is "select" or "with".
bool StartsAsSelect(const QString& sql);

// Binds the five parameters: the flagged ones their values, the others null.
void BindQuickQueryParams(const QuickQueryRecord& record, const QuickQueryValues& values,
                          const std::function<void(const QString&, const QVariant&)>& set);

}  // namespace kelvora
