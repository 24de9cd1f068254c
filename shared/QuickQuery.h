#pragma once
// Saved query records (LEKERDEZES): the "Főmenü" tab's quick queries run them in place of
// the pass list or the product list, the query program runs them into its result grid;
// both with the flagged parameters, the column titles and alignment, the front desk also
// with the count and total. The stored statements run read-only: each is prepared first
// and only a plain select runs, in a read-only transaction of an attachment whose role
// may only read the club's data, so a saved query changes nothing, generators included.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
struct ConnectionParams;
class Connection;
class Dataset;
class Query;
}  // namespace db
namespace ui {
class DatasetModel;
}  // namespace ui

namespace kelvora {

inline const QString kQuickQueryNotSelect =
    QStringLiteral("A mentett lekérdezés csak adatokat kérdezhet le (select), ezért nem futtatható!");

// The fields of a LEKERDEZES row that a quick query uses.
struct QuickQueryRecord {
    QString select;             // SZELEKT: the rows of the grid
    QString totals;             // SZELEKT2: first row gives count and total; empty when none
    bool dateFrom = false;      // DATUMTOL: parameter Datumtol
    bool dateTo = false;        // DATUMIG: parameter Datumig
    bool operatorKey = false;   // ZOVOZA: parameter Zovoza
    bool member = false;        // TAG: parameter Tag
    bool instructor = false;    // OKTATO: parameter Oktato
    bool product = false;       // KAJAK: parameter Kaja
    bool supplier = false;      // BESZALLITOK: parameter Beszallito
    bool unit = false;          // EGYSEGEK: parameter Egysegek
    bool unitGroup = false;     // EGYSEGCSOPOK: parameter Egysegcsopok
    bool store = false;         // RAKTAR: parameter Raktar
    bool productGroup = false;  // KAJACSOPOK: parameter Kajacsopok
    bool paymentMode = false;   // FIZETESMODOK: parameter Fizetesmodok
    QString titles;             // FEJLEC, "," separated
    QString alignment;          // IGAZITAS, one letter per column: B left, J right, K centre
};
// The current row of a query list (LekerdezesB, LekerdezesK).
QuickQueryRecord QuickQueryRecordOf(const db::Dataset& queries);

// The values the flagged parameters take.
struct QuickQueryValues {
    QDate day;             // the tab's date picker: Datumtol, and Datumig unless dayTo is set
    QDate dayTo;           // the query program's second picker: Datumig
    QVariant operatorKey;  // the operator on duty (front desk) or the chosen one
    QVariant memberKey;    // the current member
    QVariant instructorKey;
    QVariant productKey;
    QVariant supplierKey;
    QVariant unitKey;  // the business unit in force
    QVariant unitGroupKey;
    QVariant storeKey;
    QVariant productGroupKey;
    QVariant paymentModeKey;
};

// The parameters the record's flags ask for, in binding order.
QStringList FlaggedParameters(const QuickQueryRecord& record);

enum class ColumnAlign { Left, Right, Centre };
struct QuickQueryColumn {
    QString title;
    std::optional<ColumnAlign> align;  // unset: the column keeps its alignment
    friend bool operator==(const QuickQueryColumn&, const QuickQueryColumn&) = default;
};
// Titles and alignment for the first columns, from FEJLEC and IGAZITAS walked together
// item by item: at least one entry (an empty FEJLEC titles the first column ""), none
// beyond `columnCount`, none for a trailing comma. Titles keep their blanks; a letter
// counts upper-cased but untrimmed (" K" leaves its column as it is).
std::vector<QuickQueryColumn> QuickQueryColumns(const QString& titles, const QString& alignment, int columnCount);
// The record's titles and alignment on the grid's model, which its cells are drawn by (an
// empty title leaves the field's own name in the header).
void ShowQuickQueryColumns(ui::DatasetModel& model, const QuickQueryRecord& record);

// Count and total as the display shows them.
struct QuickQueryTotals {
    QString count;
    QString total;
};

// The user and role saved queries run as: the role may select the club's data and nothing
// else (no generator, procedure or writing, not the operators' code hashes nor the mail
// password).
inline const QString kQueryReaderUser = QStringLiteral("KLUB_LEKERDEZO");
inline const QString kQueryReaderRole = QStringLiteral("KLUB_LEKERDEZES");
// The attachment for saved queries: the program's database as the reader in its role.
db::ConnectionParams QueryReaderParams(const db::ConnectionParams& program);

class QuickQueryRunner {
public:
    explicit QuickQueryRunner(db::Connection& connection);
    ~QuickQueryRunner();

    // The attachment saved queries run in, made from the program's connection on first
    // use; the datasets that show their results are made on it.
    db::Connection& readerConnection() { return *reader_; }

    // Closes `result` (a dataset on readerConnection()), gives it the record's select and
    // its parameters, opens it. False (with kQuickQueryNotSelect shown) when the statement
    // is not a plain select; a statement the database refuses throws db::DbError and
    // leaves `result` closed.
    bool run(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result);
    // run() without the opening: `result` is left ready to open (true), or refused as
    // run() refuses. The opening, the slow part, may then run on another thread.
    bool prepare(const QuickQueryRecord& record, const QuickQueryValues& values, db::Dataset& result);
    // The record's count and total: "0" and "0" when it has no totals statement; nullopt
    // when that statement returns no row or is refused (not a plain select: message).
    std::optional<QuickQueryTotals> totals(const QuickQueryRecord& record, const QuickQueryValues& values);
    // Ends the reader's attachment (the program's own ends).
    void detach();

private:
    void attachReader();
    bool checkedSelect(const QString& sql);
    db::Connection& conn_;
    std::unique_ptr<db::Connection> reader_;
    int programAttachment_ = 0;  // the program's attachment the reader was made beside
};

// The statement's first word (after blanks and comments) is "select" or "with".
bool StartsAsSelect(const QString& sql);

// Binds the twelve parameters: the flagged ones their values, the others null.
void BindQuickQueryParams(const QuickQueryRecord& record, const QuickQueryValues& values,
                          const std::function<void(const QString&, const QVariant&)>& set);

}  // namespace kelvora
