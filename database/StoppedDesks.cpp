#include "database/StoppedDesks.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace db {

namespace {

constexpr auto kStateValidFor = std::chrono::milliseconds(100);

// "pid (program) state …" of /proc/PID/stat; the program's name may itself hold parentheses.
bool readStat(qint64 pid, QString* program, char* state) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.read(512);
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open || close + 2 >= line.size()) return false;
    if (program) *program = QString::fromLocal8Bit(line.mid(open + 1, close - open - 1));
    *state = line.at(close + 2);
    return true;
}

}  // namespace

namespace {

// isc_lock_timeout: the windows treat it as a row another desk holds, keeping the operator's input.
constexpr long kLockTimeoutCode = 335544510L;

std::mutex watchesMutex;
std::map<const Connection*, std::unique_ptr<StoppedDesks>>& watches() {
    static std::map<const Connection*, std::unique_ptr<StoppedDesks>> all;
    return all;
}

}  // namespace

DeskNotAnswering::DeskNotAnswering(const QString& desks, const QString& database)
    : DbError(QStringLiteral("Egy másik munkaállomás nem válaszol: %1").arg(desks), 0, kLockTimeoutCode, database) {
    setLockHolder(desks);
}

bool IsEmbeddedDatabase(const QString& database) {
    return database.startsWith(QLatin1Char('/')) || !database.contains(QLatin1Char(':'));
}

void WatchDesks(const Connection& connection, const QString& database) {
    const std::lock_guard lock(watchesMutex);
    if (IsEmbeddedDatabase(database))
        watches()[&connection] = std::make_unique<StoppedDesks>(database);
    else
        watches().erase(&connection);
}

void UnwatchDesks(const Connection& connection) {
    const std::lock_guard lock(watchesMutex);
    watches().erase(&connection);
}

void CheckDesksAnswer(const Connection& connection) {
    const std::lock_guard lock(watchesMutex);
    const auto it = watches().find(&connection);
    if (it != watches().end()) it->second->check();
}

bool ProcessIsStopped(qint64 pid) {
    char state = '?';
    // 'T' stopped by a signal, 't' held by a debugger.
    return readStat(pid, nullptr, &state) && (state == 'T' || state == 't');
}

QList<FilePeer> ProcessesHoldingFile(const QString& path) {
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    if (target.isEmpty()) return {};
    const qint64 self = ::getpid();
    QList<FilePeer> peers;
    DIR* proc = ::opendir("/proc");
    if (!proc) return {};
    while (const dirent* process = ::readdir(proc)) {
        char* end = nullptr;
        const qint64 pid = std::strtoll(process->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == self) continue;
        const std::string fdDir = std::string("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (!fds) continue;  // another user's process
        bool holds = false;
        while (const dirent* fd = ::readdir(fds)) {
            char link[PATH_MAX];
            const ssize_t n = ::readlink((fdDir + '/' + fd->d_name).c_str(), link, sizeof link);
            if (n == target.size() && std::memcmp(link, target.constData(), static_cast<size_t>(n)) == 0) {
                holds = true;
                break;
            }
        }
        ::closedir(fds);
        FilePeer peer;
        char state = '?';
        if (!holds || !readStat(pid, &peer.program, &state)) continue;
        // The program's whole name (the kernel's own is cut at 15 characters).
        char exe[PATH_MAX];
        const ssize_t n = ::readlink(("/proc/" + std::string(process->d_name) + "/exe").c_str(), exe, sizeof exe);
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
        watch_ = -1;
    }
}

StoppedDesks::~StoppedDesks() {
    if (watch_ >= 0) ::close(watch_);
}

bool StoppedDesks::fileOpenedOrClosed() {
    // Without a watch every look reads the processes again.
    if (watch_ < 0) return true;
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    while (::read(watch_, buffer, sizeof buffer) > 0) any = true;
    return any;
}

void StoppedDesks::check() {
    const auto now = SteadyClock::now();
    const bool changed = fileOpenedOrClosed();
    if (peersKnown_ && !changed && now - checked_ < kStateValidFor) return;
    if (!peersKnown_ || changed) {
        peers_ = ProcessesHoldingFile(path_);
        peersKnown_ = true;
    } else {
        for (FilePeer& p : peers_) p.stopped = ProcessIsStopped(p.pid);
    }
    checked_ = now;
    QList<FilePeer> stopped;
    for (const FilePeer& p : peers_)
        if (p.stopped) stopped << p;
    if (stopped.isEmpty()) return;
    throw DeskNotAnswering(PeerNames(stopped), path_);
}

}  // namespace db
