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

namespace db {

// The refusal: a lock time-out (DbError::isLockTimeout) whose lockHolder() names the stopped desks.
class DeskNotAnswering : public DbError {
public:
    DeskNotAnswering(const QString& desks, const QString& database);
};

// A path alone names the shared embedded file; "host:path" and "host/port:path" a server.
bool IsEmbeddedDatabase(const QString& database);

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

// A connection's watch over its embedded file, from its attach to its detach; used by the
// thread that uses the connection.
class StoppedDesks {
public:
    explicit StoppedDesks(QString databasePath);
    ~StoppedDesks();
    StoppedDesks(const StoppedDesks&) = delete;
    StoppedDesks& operator=(const StoppedDesks&) = delete;
    // Throws DeskNotAnswering when another process holding the file is stopped. The processes
    // are looked up again when one opened or closed the file (noticed at the first check of the
    // next clock tick, within 4 ms), their state at most every 100 ms, and at every check while
    // one is stopped: a desk refused once is refused until the stopped one goes on or is gone.
    void check() {
        // Most calls come in the tick of the last look: a clock read, no system call.
        if (!stoppedSeen_ && CoarseNow() == lookedAt_) return;
        look();
    }

private:
    using Nanoseconds = qint64;
    static Nanoseconds CoarseNow();
    void look();
    bool fileOpenedOrClosed();
    QString path_;
    int watch_ = -1;  // inotify on the file
    QList<FilePeer> peers_;
    Nanoseconds lookedAt_ = -1;
    Nanoseconds statesReadAt_ = 0;
    bool peersKnown_ = false;
    bool stoppedSeen_ = false;
};

}  // namespace db
