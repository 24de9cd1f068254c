#pragma once
// The program's one database connection and its one transaction, over the Firebird
// client's ISC API (ibase.h). A local path attaches embedded; "host:path" and
// "host/port:path" go to a server, as the client library decides.
#include "database/Charset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace db {

struct ConnectionParams {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1250");
    // The SQL role the attachment works in; empty: none.
    QString role = QString();
};

class Query;
class StoppedDesks;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void attach(const ConnectionParams& params);
    void detach();
    bool isAttached() const;
    // One round trip to the server: false when detached or when the attachment is gone.
    bool answers();
    const ConnectionParams& params() const { return params_; }
    // Before an engine call that may wait for another process of an embedded file: throws
    // DeskNotAnswering while one of them is stopped (StoppedDesks). Nothing on a server.
    void checkDesksAnswer();
    // From another thread: the statement running on this attachment ends with an error.
    void cancelOperation();
    const Charset& charset() const { return *charset_; }

    // Number of connections attached to the database (all workstations and processes).
    int attachedUserCount();

    // The transaction: read committed, record versions. A write meeting a row another desk
    // holds waits at most the lock time-out, then fails (DbError::isLockConflict). It starts on
    // first use; a changed time-out holds from the next transaction.
    void startTransaction();
    static constexpr int kDefaultLockTimeoutSeconds = 5;
    void setLockTimeout(int seconds);  // 0: no wait at all
    int lockTimeout() const { return lockTimeout_; }
    // Which desk holds a transaction (the number a lock conflict names), from the monitoring
    // tables; empty when it cannot be known.
    QString lockHolder(qint64 transaction) const;
    bool inTransaction() const;
    // An action's end: inside an action guard it waits for the guard's end. It commits (the
    // lists park), so the next action begins a new transaction; only while a cursor outside the
    // lists has rows left to read it commits retaining, which keeps that cursor. A retained chain
    // holds the oldest snapshot of every desk where it began: while it lasts, no record version
    // left behind since then is collected, and every read walks more of them.
    void commitRetaining();
    void commit();
    void rollback();
    void rollbackRetaining();

    // Runs a statement without parameters or results (DDL, savepoints).
    void executeImmediate(const QString& sql);
    // The same for a statement run again and again (an action's savepoints): prepared once
    // per attachment and kept.
    void executeKept(const QString& sql);
    // A statement prepared ahead of its use (EarlyAttach): the first query of the same text
    // on this attachment takes its handle over instead of preparing again.
    void keepPreparedAhead(std::unique_ptr<Query> query);
    std::unique_ptr<Query> takePreparedAhead(const QString& sql);
    // A select read ahead up to its first row (EarlyAttach), in the read-only transaction:
    // the first query of the same text that opens without parameters goes on with that
    // cursor, until this attachment first writes (a cursor read before would not show it).
    void keepReadAhead(std::unique_ptr<Query> query);
    std::unique_ptr<Query> takeReadAhead(const QString& sql);
    void dropReadAhead();
    // Next value of a generator (GEN_ID(name, step)).
    qint64 generatorNext(const QString& generator, int step = 1);

    bool generatorExists(const QString& generator);
    // Called before a hard commit ends the cursors of the one transaction (a list not read
    // through parks its cursor, to go on later).
    int addCommitListener(std::function<void()> beforeCommit);
    void removeCommitListener(int id);

    // Input parameter names of a stored procedure in declaration order (cached).
    QStringList procedureInputs(const QString& procedure);

    // A cursor of the one transaction is open with rows left to read, or was read to its end or
    // closed (Query keeps the count: a hard commit would end the cursor under its reader).
    void noteCursorOpened(const void* cursor);
    void noteCursorEnded(const void* cursor);

    // Raw handles for the statement classes of this layer.
    void* dbHandlePtr();
    void* trHandlePtr();
    // A second, read-only transaction (read committed) for statements that must never
    // write; it starts on first use and lasts until detach.
    void* readOnlyTrHandlePtr();
    // A short snapshot transaction of its own (Query::setSnapshotTransaction): begun here,
    // its handle given back, ended (committed) by endSnapshot(). It waits for rows as the
    // one transaction does, which the autonomous transactions its procedures run take over.
    void* startSnapshot();
    void endSnapshot(void* snapshot);

    // Changes at every attach: statements prepared on an earlier attachment prepare again.
    int attachment() const { return attachment_; }

    // Action guards nest; commit-retaining is deferred while one is active.
    int guardDepth() const { return guardDepth_; }

    // Rows the statements of this connection have fetched from the server since it was
    // made (or since the count was reset), in all and by statement (its name, or its SQL).
    qint64 rowsFetched() const { return rowsFetched_; }
    QHash<QString, qint64> rowsFetchedByStatement() const { return rowsByStatement_; }
    void resetRowsFetched();
    void countFetchedRows(const QString& statement, qint64 rows);
    void countFetchedRow() { ++rowsFetched_; }

private:
    friend class ActionGuard;
    ConnectionParams params_;
    std::unique_ptr<Charset> charset_;
    struct Handles;
    std::unique_ptr<Handles> h_;
    QHash<QString, QStringList> procInputs_;
    QHash<QString, bool> generators_;
    std::map<int, std::function<void()>> commitListeners_;
    void runCommitListeners();
    std::set<const void*> openCursors_;  // of the one transaction, with rows left to read
    int nextListener_ = 0;
    int guardDepth_ = 0;
    int lockTimeout_ = kDefaultLockTimeoutSeconds;
    int attachment_ = 0;
    bool commitPending_ = false;
    qint64 rowsFetched_ = 0;
    QHash<QString, qint64> rowsByStatement_;
    bool outerActionLost_ = false;  // an inner action's undo failed: the whole transaction was rolled back
    std::map<QString, std::unique_ptr<Query>> kept_;           // freed at detach, while the handles live
    std::map<QString, std::unique_ptr<Query>> preparedAhead_;  // the same
    std::map<QString, std::unique_ptr<Query>> readAhead_;      // the same
    std::unique_ptr<StoppedDesks> desks_;                      // from attach to detach, on an embedded file
};

// The Firebird root folder of our programs: our firebird.conf, in which several local
// processes share an embedded database file, beside the engine files of the system.
// Looked for as "firebird" in the program's folder, then in the folder above it (the
// programs of a section), then in the build tree. Empty when there is none.
QString EmbeddedEngineRoot(const QString& programFolder);
// Names that folder in FIREBIRD for this process and the programs it starts. It must run
// before the first database call; attach() runs it when the program has not. Returns the
// folder (empty: the engine keeps its own configuration).
QString UseSharedEmbeddedEngine(const QString& programFolder = {});

// The desk a monitoring row names: "gép: …, program: …, folyamat: …, felhasználó: …".
QString LockHolderText(const QString& host, const QString& address, const QString& process, qint64 pid,
                       const QString& user);

// Throws DbError built from a Firebird status vector when it holds an error. The server
// sends the texts of the database's own exceptions in the connection's character set.
void checkStatus(const long* status, const QString& context, const Charset* charset = nullptr);

}  // namespace db
