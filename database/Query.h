#pragma once
// A statement on the connection's transaction: SQL set whole or line by line (as the
// scratch queries do), ":name" parameters, a forward cursor over the result.
// Unset parameters bind null. Result fields are named as the client reports their
// aliases, upper-cased; a repeated name gets 1, 2, …; a nameless column "F_<n>".
#include "database/Connection.h"
#include "database/Decimal.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace db {

enum class FieldKind { Integer, Decimal, Double, Text, Date, Time, Timestamp, Blob, TextBlob, Boolean, Bytes };

struct FieldInfo {
    QString name;      // unique name within the result
    QString relation;  // table the column comes from ("" for expressions)
    QString column;    // column name in that table
    FieldKind kind = FieldKind::Text;
    int scale = 0;   // decimals of a Decimal field
    int length = 0;  // characters of a text field
    bool fixedChar = false;
    bool nullable = true;  // false for a column declared not null
};

class Query {
public:
    explicit Query(Connection& connection, const QString& name = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& name() const { return name_; }
    Connection& connection() { return conn_; }

    void setSql(const QString& sql);
    void clearSql();
    void addLine(const QString& line);
    const QString& sql() const { return sql_; }

    // Parameter names of the current SQL, upper-cased, first appearance order.
    QStringList paramNames();
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();

    void prepare();
    // Runs in the connection's read-only transaction instead of its one transaction: the
    // server refuses every write the statement (or a procedure it calls) would make.
    void setReadOnlyTransaction(bool on);
    bool readOnlyTransaction() const { return readOnlyTransaction_; }
    // Runs each opening in a short snapshot transaction of its own, begun at open() and ended
    // once the rows are read (or at close()): a select over rows another desk is summing sees
    // them as they stood at one moment, never the old rows and their sum both, nor neither.
    // Writable only for what the statement's procedures do in autonomous transactions (they
    // take the access of the transaction they run in); the statement itself only reads, and
    // sees nothing this connection has not committed.
    void setSnapshotTransaction(bool on);
    bool snapshotTransaction() const { return snapshotTransaction_; }
    // Prepares; true when the statement is a plain select (not "for update", no write).
    bool isPlainSelect();
    // Runs a select and stands on its first row (eof() when there is none).
    void open();
    void close();
    bool isOpen() const { return open_; }
    bool eof() const { return eof_; }
    // Moves to the next row; false (and eof) after the last one.
    bool next();
    // Runs a statement that returns no cursor; "execute procedure" outputs become the current row.
    void execSql();
    int rowsAffected();

    int fieldCount();
    const std::vector<FieldInfo>& fields();
    int fieldIndex(const QString& name);  // -1 when there is no such field
    QVariant field(int index);
    QVariant field(const QString& name);  // throws DbError when there is no such field
    bool isNull(int index);

private:
    struct Impl;
    void ensurePrepared();
    // Goes on with the cursor read ahead for the same text (Connection::keepReadAhead).
    bool adoptReadAhead();
    void bindParams();
    // Binds and runs the prepared statement, standing on its first row.
    void run();
    // The next row of an open cursor, without asking the desks first.
    bool fetch();
    QVariant readValue(int index);
    void reportFetched();
    void* transaction();
    void beginSnapshot();
    void endSnapshot();
    Connection& conn_;
    QString name_;
    QString sql_;
    std::unique_ptr<Impl> d_;
    QHash<QString, QVariant> params_;
    bool open_ = false;
    bool eof_ = true;
    bool hasRow_ = false;
    qint64 fetched_ = 0;  // rows fetched since the last report to the connection
    bool readOnlyTransaction_ = false;
    bool snapshotTransaction_ = false;
    void* snapshot_ = nullptr;    // the running snapshot's handle, while a snapshot opening is read
    bool cursorCounted_ = false;  // an open cursor of the one transaction, counted by the connection
    void uncountCursor();
};

}  // namespace db
