/*
 * Finds out whether another process that holds the database file open is stopped, and throws
 * DeskNotAnswering if so. An inotify watch on the file tells look() when the list of holders may
 * have changed; only then is /proc searched again. Between changes look() rereads just the states
 * of the known holders, and not on every call. Without a watch each look() searches anew.
 */
#include "database/StoppedDesks.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace db {

namespace {

// A tenth of a second: with no stopped holder seen, states read at 0 ms still serve a look at 60
// ms and are read again from 100 ms on.
constexpr qint64 kStateValidFor = 100'000'000;  // ns

// "pid (program) state …" of /proc/PID/stat; the program's name may itself hold parentheses.
bool readStat(qint64 pid, QString* program, char* state) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.read(512);
    const qsizetype open = line.indexOf('(');
    // The last parenthesis ends the name: "12 (a) b) S" gives the program "a) b" and the state S,
    // two characters after it.
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= line.size()) return false;
    if (program) *program = QString::fromLocal8Bit(line.mid(open + 1, close - open - 1));
    *state = line.at(close + 2);
    return true;
}

// isc_lock_timeout: the windows treat it as a row another desk holds, keeping the operator's input.
constexpr long kLockTimeoutCode = 335544510L;

}  // namespace

DeskNotAnswering::DeskNotAnswering(const QString& desks, const QString& database)
    : DbError(QStringLiteral("Egy másik munkaállomás nem válaszol: %1").arg(desks), 0, kLockTimeoutCode, database) {
    setLockHolder(desks);
}

// A leading slash decides first, so "/data/a:b.fdb" is embedded; "host:/data/x.fdb" is not, while
// a plain "x.fdb" is.
bool IsEmbeddedDatabase(const QString& database) {
    return database.startsWith(QLatin1Char('/')) || !database.contains(QLatin1Char(':'));
}

// A process that has ended can't be read and counts as not stopped.
bool ProcessIsStopped(qint64 pid) {
    char state = '?';
    // 'T' stopped by a signal, 't' held by a debugger.
    return readStat(pid, nullptr, &state) && (state == 'T' || state == 't');
}

QList<FilePeer> ProcessesHoldingFile(const QString& path) {
    // The links under /proc show resolved paths, so the path is made canonical first; it comes out
    // empty when the file doesn't exist, and then there are no peers.
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    if (target.isEmpty()) return {};
    const qint64 self = ::getpid();
    QList<FilePeer> peers;
    DIR* proc = ::opendir("/proc");
    if (!proc) return {};
    while (const dirent* process = ::readdir(proc)) {
        char* end = nullptr;
        const qint64 pid = std::strtoll(process->d_name, &end, 10);
        // Skips entries that aren't process numbers, such as "self", and this process itself.
        if (*end != '\0' || pid <= 0 || pid == self) continue;
        const std::string fdDir = std::string("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (!fds) continue;  // another user's process
        bool holds = false;
        while (const dirent* fd = ::readdir(fds)) {
            char link[PATH_MAX];
            const ssize_t n = ::readlink((fdDir + '/' + fd->d_name).c_str(), link, sizeof link);
            // readlink adds no closing zero, so the length is compared first and then exactly that
            // many bytes.
            if (n == target.size() && std::memcmp(link, target.constData(), static_cast<size_t>(n)) == 0) {
                holds = true;
                break;
            }
        }
        ::closedir(fds);
        FilePeer peer;
        char state = '?';
        // The process may end between the two reads; it is then left out.
        if (!holds || !readStat(pid, &peer.program, &state)) continue;
        // The program's whole name (the kernel's own is cut at 15 characters).
        char exe[PATH_MAX];
        const ssize_t n = ::readlink(("/proc/" + std::string(process->d_name) + "/exe").c_str(), exe, sizeof exe);
        // When the exe link can't be read, the name from stat stays.
        if (n > 0) peer.program = QFileInfo(QFile::decodeName(QByteArray(exe, n))).fileName();
        peer.pid = pid;
        peer.stopped = state == 'T' || state == 't';
        peers << peer;
    }
    ::closedir(proc);
    return peers;
}

QString PeerNames(const QList<FilePeer>& peers) {
    QStringList names;
    for (const FilePeer& p : peers) names << QStringLiteral("program: %1, folyamat: %2").arg(p.program).arg(p.pid);
    return names.join(QStringLiteral("; "));
}

StoppedDesks::StoppedDesks(QString databasePath) : path_(std::move(databasePath)) {
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0 && ::inotify_add_watch(watch_, QFile::encodeName(path_).constData(), IN_OPEN | IN_CLOSE) < 0) {
        ::close(watch_);
        // From here on -1 means no watch, which fileOpenedOrClosed() reports as a change every
        // time.
        watch_ = -1;
    }
}

StoppedDesks::~StoppedDesks() {
    if (watch_ >= 0) ::close(watch_);
}

bool StoppedDesks::fileOpenedOrClosed() {
    // Without a watch every look reads the processes again.
    if (watch_ < 0) return true;
    // Reads the queue empty, since events left behind would make the next look search again; the
    // non-blocking read fails once nothing is left. What the events say isn't examined.
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    while (::read(watch_, buffer, sizeof buffer) > 0) any = true;
    return any;
}

StoppedDesks::Nanoseconds StoppedDesks::CoarseNow() {
    // The tick clock (a few ms), read without entering the kernel.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return Nanoseconds{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void StoppedDesks::look() {
    const Nanoseconds now = CoarseNow();
    lookedAt_ = now;
    // The events are taken before the search, so a file opened while it runs leaves a new event
    // and the next look searches again.
    const bool changed = fileOpenedOrClosed();
    if (!peersKnown_ || changed) {
        peers_ = ProcessesHoldingFile(path_);
        peersKnown_ = true;
        statesReadAt_ = now;
    } else if (stoppedSeen_ || now - statesReadAt_ >= kStateValidFor) {
        // Once a stopped holder was seen, the states are reread at every look, so the error ends
        // as soon as that process runs again or is gone.
        for (FilePeer& p : peers_) p.stopped = ProcessIsStopped(p.pid);
        statesReadAt_ = now;
    }
    QList<FilePeer> stopped;
    for (const FilePeer& p : peers_)
        if (p.stopped) stopped << p;
    // Set before the throw, because the next look depends on it.
    stoppedSeen_ = !stopped.isEmpty();
    if (stoppedSeen_) throw DeskNotAnswering(PeerNames(stopped), path_);
}

}  // namespace db
