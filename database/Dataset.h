#pragma once
// Editable dataset as the windows use it: a select with ":name" parameters, a current
// row, browse/edit/insert states, and write statements generated over the first table
// of the select (keyed "AZON = :OLD_AZON" unless another key is named). Rows are read
// from the cursor as they are needed; reopening always reads the database again.
#include "database/Query.h"
#include "database/SeekSql.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// What a post that met another desk's change says.
inline const QString kRowChangedMessage = QStringLiteral(
    "Az adatot időközben egy másik munkaállomás módosította, ezért a változtatás nem került mentésre. "
    "Az új adatokat betöltöttem, kérem ismételje meg a módosítást!");

struct DatasetOptions {
    bool readOnly = false;
    bool noInsert = false;
    bool noDelete = false;
    QStringList updateColumns;  // empty: every column of the table
    // Money, counters and state that only their procedures change: no post writes them.
    QStringList ownedColumns;
    // State an edit depends on: a post is refused when another desk changed any of them.
    QStringList guardColumns;
    QString keyField = QStringLiteral("AZON");
    QString writesTable;  // a join that writes another table than its first
    // A list ordered by an indexed column: type-ahead, prefix search and locating a key
    // read from the index instead of from the top ("seek=NEV:T.nev:T.azon").
    SeekColumns seek;
    // Reads in the connection's read-only transaction (stored statements run as they are
    // written): nothing can be written through it or by it.
    bool readOnlyTransaction = false;
    // Each opening read in a snapshot transaction of its own (Query::setSnapshotTransaction):
    // for figures the database keeps summed, read whole. It lasts until the list is read to
    // its end or closed.
    bool snapshotTransaction = false;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Connection& connection, const QString& name, const QString& sql = {}, DatasetOptions options = {});
    ~Dataset() override;

    const QString& name() const { return name_; }
    Connection& connection() { return conn_; }
    const DatasetOptions& options() const { return options_; }
    void setOptions(const DatasetOptions& o) { options_ = o; }
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Table the write statements go to (first table of the select, or the "writes" table).
    QString table() const;

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames();

    void open();
    // Opens the list from the first row whose seek column is at least `from` (in the
    // database's order); rows before it are not read. open() starts from the top again.
    void openAt(const QVariant& from);
    // Opens a seeking list at the row of the key, reading a screenful from there, not the rows above
    // it; false (the list opened from its top) when the list does not hold the key.
    bool openAtKey(const QVariant& key);
    bool isPositioned() const { return positioned_; }
    // A list opened at a value reads the rows above it as it is scrolled up: up to `count`
    // of them, nearest last, go before the first row read (the current row stays the same row).
    bool canFetchBefore() const { return isOpen() && positioned_ && !allBeforeFetched_; }
    int fetchBefore(int count);
    bool canSeek() const;
    // Up to `limit` rows of the list (key, seek column) whose seek column begins with the
    // text, letter case ignored for the usual capitalisations, in the list's order.
    std::vector<std::pair<QVariant, QString>> prefixRows(const QString& text, int limit);
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    // Remember the key of the current row, close, open, locate it again.
    void reopenKeepPosition();
    // A list ordered by its seek column and then its key reads again the rows of these keys
    // alone: a changed row is replaced, a row gone is taken out, a new one goes in its place
    // among the rows read, the current row staying the same row. False when a row cannot be
    // placed for certain (beyond the rows read, where a cursor may still bring it, or the list
    // not so ordered): the caller then reads the list again whole.
    bool rereadKeys(const QVariantList& keys);

    // Navigation. bof()/eof() as the windows test them after first()/next().
    void first();
    void next();
    void prior();
    void last();
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty();
    // Rows read so far (all of them after fetchAll(), last() or a failed locate).
    int recordCount() const { return static_cast<int>(rows_.size()); }
    void fetchAll();
    // Whether the cursor still has rows to read; fetchMore reads up to `count` of them as
    // one appended block and returns how many it read.
    bool canFetchMore() const { return isOpen() && !allFetched_; }
    int fetchMore(int count);
    // Row number, 1-based; 0 when there is no current row.
    int recNo() const { return current_ < 0 ? 0 : current_ + 1; }
    void setRecNo(int recNo);
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);

    // Whole value, letter case ignored; the current row moves only on success.
    bool locate(const QString& field, const QVariant& value);
    bool locate(const QStringList& fields, const QVariantList& values);
    // First row whose field begins with the text, letter case ignored (type-ahead). On the
    // seek field of a seeking list the list reopens at that row.
    bool locatePrefix(const QString& field, const QString& prefix);

    // Fields of the result.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    // Value in the current row (the edit buffer while editing or inserting).
    QVariant field(const QString& name) const;
    QVariant value(int row, int column) const;
    void setField(const QString& name, const QVariant& value);
    // Whether the field can be written through this dataset.
    bool canModify(const QString& field) const;

    // A name from another dataset by a key column (not stored). The lookup dataset is a
    // code table: it is read whole when either dataset opens, and found through an index.
    void addLookupField(const QString& name, const QString& keyField, Dataset* lookup, const QString& lookupKey,
                        const QString& lookupResult);
    bool isLookupField(const QString& name) const;

    // Editing.
    void edit();
    void insert();  // before the current row
    void append();  // after the last row
    // An edited row writes only the columns that changed. When another desk changed one of
    // them (or a guard column) since it was read, nothing is written: the row is read again
    // and a DbError with kRowChangedMessage tells the operator.
    void post();
    void cancel();
    void remove();  // deletes the current row
    // A freshly inserted row whose fields hold nothing but the generated key.
    bool isFreshEmptyRow() const;
    // While cancel() takes an inserted row out: a view moving off it moves nothing (a move would
    // store the row being given up); the cancel puts the current row where it belongs.
    bool isGivingUpRow() const { return givingUpRow_; }

    // Hooks the data module and windows set.
    std::function<void(Dataset&)> beforePost;
    std::function<void(Dataset&)> afterPost;
    std::function<void(Dataset&)> afterDelete;

    // Master-detail: parameters come from the master's same-named fields; the detail
    // reopens whenever the master moves.
    void setMaster(Dataset* master);
    Dataset* master() const { return master_; }

    QString insertSql() const;
    // While a row is edited: the statement its post runs (the changed columns, found by the old
    // key and by their values as they were read); otherwise every column the dataset writes.
    QString updateSql() const;
    QString deleteSql() const;
    QString refreshSql() const;

signals:
    void opened();
    void closed();
    void rowsReset();
    // "About to" comes before the row list changes, the other after (as item models need).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);
    // Rows 0 … count-1 come before the rows read so far (fetchBefore).
    void rowsAboutToBePrepended(int count);
    void rowsPrepended(int count);
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    using Row = std::vector<QVariant>;
    // Where a positioned list reads from: the list from the place on, the rows above it nearest
    // first, and the place's values as their parameters.
    struct SeekStart {
        QString fromSql;
        QString beforeSql;
        QVariantMap params;
    };
    bool readRow(Row& row);
    void openCursor(const SeekStart* start);
    bool seekPlace(const QVariant& key, const QStringList& columns);
    bool moveToKey(const QVariant& key);
    void readNullsAbove(std::vector<Row>& block);
    Query& helperQuery(const QString& sql);
    bool seekKey(const QVariant& key);
    bool seekPrefix(const QString& prefix);
    void bindListParams(Query& q);
    bool fetchOne();
    bool rereadKey(const QVariant& key);
    // A statement over the list's own select, made once, in the list's transaction and parameters.
    Query& listQuery(std::unique_ptr<Query>& slot, const QString& role, const QString& sql);
    void insertReadRow(int at, Row row);
    void removeReadRow(int at);
    void startNewRow(int at);
    bool ensureRow(int index);
    void moveTo(int index);
    QVariant lookupValue(int lookupIndex, const Row& row) const;
    QString generatorName() const;
    void requireBrowse();
    bool writesRefused() const { return options_.readOnly || options_.readOnlyTransaction; }
    void bindRow(Query& q, const Row& values, const Row* old) const;
    bool refreshRow(Row& row);
    void masterMoved(bool force);
    QVariant masterValue(const QString& field) const;
    QStringList tableColumns() const;
    bool writesColumn(const QString& column) const;
    QStringList changedColumns() const;
    bool listed(const QStringList& columns, const QString& column) const;

    struct Lookup {
        QString name, keyField, lookupKey, lookupResult;
        QPointer<Dataset> dataset;
        // Key text to result, built from the lookup's rows on first use after a change.
        mutable QHash<QString, QVariant> index;
        mutable bool indexed = false;
    };
    void readLookups();

    Connection& conn_;
    QString name_;
    QString sql_;
    DatasetOptions options_;
    std::unique_ptr<Query> cursor_;
    std::unique_ptr<Query> seekCursor_;    // the list from a value on
    std::unique_ptr<Query> helper_;        // prefix and key look-ups of a seeking list
    std::unique_ptr<Query> beforeCursor_;  // the rows above the position, upwards
    std::unique_ptr<Query> rowQuery_;      // one row by its key (rereadKeys)
    std::unique_ptr<Query> afterQuery_;    // the key of the row after a place (rereadKeys)
    std::unique_ptr<Query> topQuery_;      // the rows of a NULL seek column, at the list's top
    Query* active_ = nullptr;
    bool positioned_ = false;
    QString beforeSql_;
    QVariantMap seekParams_;
    bool aboveRead_ = true;  // the rows above the place read, but those of a NULL seek column
    bool allBeforeFetched_ = true;
    mutable SelectClauses clauses_;
    mutable bool clausesRead_ = false;
    QHash<QString, QVariant> params_;
    std::vector<FieldInfo> fields_;
    QHash<QString, int> fieldIndex_;
    std::vector<std::unique_ptr<Lookup>> lookups_;
    std::vector<Row> rows_;
    bool allFetched_ = true;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    Row buffer_;
    Row original_;
    bool modified_ = false;
    Dataset* master_ = nullptr;
    QMetaObject::Connection masterConn_[3];
    int commitListener_ = 0;
    // A hard commit ends the cursors of the one transaction: a list not read through parks, and
    // goes on later with the statement run again past the rows it had taken.
    void parkCursors();
    void resumeCursor();
    bool parked_ = false;
    int takenFromCursor_ = 0;
    QVariant lastTakenKey_;
    int takenAbove_ = 0;
    bool quiet_ = false;  // no row signals while open() reads the first row
    bool givingUpRow_ = false;
};

}  // namespace db
