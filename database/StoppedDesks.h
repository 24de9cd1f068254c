#pragma once
// The desks of a shared embedded file that do not answer. Every process there takes part in the
// engine's locking and must answer the others' requests for the pages it holds; a process that is
// stopped (SIGSTOP, a debugger) keeps every call that needs one of its pages waiting inside the
// engine for as long as it hangs, a wait that neither the lock time-out nor a cancel request
// reaches. So a call is not begun while another process holding the file is stopped: it fails at
// once naming that desk, and may be retried once the desk goes on or is closed.
#include "database/DbError.h"

#include <QString>
#include <QStringList>
#include <chrono>

namespace db {

class Connection;

// The refusal: a lock time-out (DbError::isLockTimeout) whose lockHolder() names the stopped desks.
class DeskNotAnswering : public DbError {
public:
    DeskNotAnswering(const QString& desks, const QString& database);
};

// A path alone names the shared embedded file; "host:path" and "host/port:path" a server.
bool IsEmbeddedDatabase(const QString& database);

// The connection's watch over its embedded file, from its attach to its detach (none on a server).
void WatchDesks(const Connection& connection, const QString& database);
void UnwatchDesks(const Connection& connection);
// Before an engine call that may wait for another process of the connection's embedded file:
// throws DeskNotAnswering while one of them is stopped.
void CheckDesksAnswer(const Connection& connection);

// Another process holding a file: its program's name and process number; stopped or not.
struct FilePeer {
    QString program;
    qint64 pid = 0;
    bool stopped = false;
};

// The processes of this machine besides this one that have `path` open, read from /proc (never
// from the engine, which a stopped desk blocks). Processes of other users stay unseen.
QList<FilePeer> ProcessesHoldingFile(const QString& path);
bool ProcessIsStopped(qint64 pid);
// "program: …, folyamat: …" of the peers, joined by "; ".
QString PeerNames(const QList<FilePeer>& peers);

class StoppedDesks {
public:
    explicit StoppedDesks(QString databasePath);
    ~StoppedDesks();
    StoppedDesks(const StoppedDesks&) = delete;
    StoppedDesks& operator=(const StoppedDesks&) = delete;
    // Throws DeskNotAnswering when another process holding the file is stopped. The
    // processes are looked up again whenever one opened or closed the file, their state at most
    // every 100 ms.
    void check();

private:
    bool fileOpenedOrClosed();
    using SteadyClock = std::chrono::steady_clock;
    QString path_;
    int watch_ = -1;  // inotify on the file
    QList<FilePeer> peers_;
    SteadyClock::time_point checked_{};
    bool peersKnown_ = false;
};

}  // namespace db
