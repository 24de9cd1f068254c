/*
 * Finds, ends and starts programs on Linux, and checks file names. The process functions read one
 * snapshot of /proc: IsProcessRunning matches it loosely by name, while TerminateOwnProcesses
 * demands the exact executable path and the same user before it signals. StartDetachedProgram
 * first marks the open descriptors so that the new program does not inherit them.
 */
#include "shared/ProcessUtil.h"
#include <QDeadlineTimer>
#include <QThread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace {

const QString kDeletedSuffix = QStringLiteral(" (deleted)");

struct ProcessEntry {
    qint64 pid = 0;
    QString executable;  // full path, empty when the kernel does not tell us
    QString firstArgument;
};

// A process may end while the list is being read; its entry then stays with empty fields, which
// the callers must expect.
QList<ProcessEntry> processes() {
    QList<ProcessEntry> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool numeric = false;
        const qint64 pid = e.toLongLong(&numeric);
        if (!numeric) continue;
        ProcessEntry p;
        p.pid = pid;
        const QString base = QStringLiteral("/proc/") + e;
        p.executable = QFile::symLinkTarget(base + QStringLiteral("/exe"));
        // The kernel adds this suffix once the running file has been removed or replaced; without
        // cutting it, a program still running from before an update would not match its path.
        if (p.executable.endsWith(kDeletedSuffix)) p.executable.chop(kDeletedSuffix.size());
        QFile cmdline(base + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray raw = cmdline.read(4096);
            // Arguments in cmdline are separated by zero bytes, so the first one ends at the first
            // zero.
            p.firstArgument = QString::fromLocal8Bit(raw.left(raw.indexOf('\0')));
        }
        out << p;
    }
    return out;
}

bool sameName(const QString& path, const QString& name) {
    if (path.isEmpty()) return false;
    return path.compare(name, Qt::CaseInsensitive) == 0 ||
           QFileInfo(path).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IsProcessRunning(const QString& programFileName) {
    if (programFileName.isEmpty()) return false;
    // Both spellings are looked for: "Desk.exe" also finds a process called "Desk".
    const QString linuxName = LinuxProgramName(programFileName);
    for (const ProcessEntry& p : processes()) {
        // Processes of other users hide their executable link; their first argument still names them.
        const QString path = p.executable.isEmpty() ? p.firstArgument : p.executable;
        if (sameName(path, programFileName) || sameName(path, linuxName)) return true;
    }
    return false;
}

int TerminateOwnProcesses(const QString& executablePath) {
    // The canonical path is empty when the file no longer exists; the absolute path can still
    // match a process started from it.
    const QString target = QFileInfo(executablePath).canonicalFilePath();
    const QString absolute = QFileInfo(executablePath).absoluteFilePath();
    if (target.isEmpty() && absolute.isEmpty()) return 0;
    const uid_t me = geteuid();
    int signalled = 0;
    std::vector<pid_t> asked;
    for (const ProcessEntry& p : processes()) {
        if (p.pid == getpid() || p.executable.isEmpty()) continue;
        if (p.executable != target && p.executable != absolute) continue;
        struct stat st {};
        const QByteArray procDir = QByteArray("/proc/") + QByteArray::number(p.pid);
        // The owner of the /proc folder tells whose process it is; other users' copies are left
        // alone.
        if (::stat(procDir.constData(), &st) != 0 || st.st_uid != me) continue;
        if (::kill(static_cast<pid_t>(p.pid), SIGTERM) == 0) {
            ++signalled;
            asked.push_back(static_cast<pid_t>(p.pid));
        }
    }
    // A copy that does not end when asked (an older build, or one hanging) is ended hard,
    // as the update cannot wait for it.
    QDeadlineTimer deadline(3000);
    auto running = [](pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        // The program name stands in brackets and may contain brackets itself, so the last one
        // counts: in "42 (a)b) S 1" the state S is two characters after it. A zombie (Z) has
        // already ended and counts as not running.
        const int close = line.lastIndexOf(')');
        return close > 0 && close + 2 < line.size() && line[close + 2] != 'Z';
    };
    // The three seconds are shared by all the processes, not given to each: once they are used up,
    // those still running are killed without further waiting.
    for (pid_t pid : asked) {
        while (running(pid) && !deadline.hasExpired()) QThread::msleep(20);
        if (running(pid)) ::kill(pid, SIGKILL);
    }
    return signalled;
}

void CloseDescriptorsOnExec() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", the three standard streams and the descriptor this loop is reading
        // from.
        if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == ::dirfd(dir)) continue;
        const int flags = ::fcntl(int(fd), F_GETFD);
        // The descriptors stay open and usable here; they close only in a program that replaces
        // this one through exec.
        if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    ::closedir(dir);
}

bool StartDetachedProgram(const QString& path, const QStringList& arguments, const QProcessEnvironment& environment,
                          const QString& workingFolder, qint64* pid) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return false;
    // The database engine keeps its files and locks open without closing them on exec:
    // the started program must not hold them.
    CloseDescriptorsOnExec();
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    // The started program reads end of file at once instead of sharing this program's input.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

QString LinuxProgramName(const QString& fileName) {
    static const QString exe = QStringLiteral(".exe");
    // The name must be longer than the suffix, so "Desk.EXE" gives "Desk" but ".exe" alone stays
    // whole.
    if (fileName.size() > exe.size() && fileName.endsWith(exe, Qt::CaseInsensitive))
        return fileName.chopped(exe.size());
    return fileName;
}

bool IsPlainFileName(const QString& name) {
    // The limit counts UTF-8 bytes, not characters: 128 times "á" is 256 bytes and is refused.
    if (name.isEmpty() || name.toUtf8().size() > 255) return false;
    // Refuses two dots anywhere, so "a..b" fails as well as "..".
    if (name.contains(QLatin1String(".."))) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0)) return false;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) return false;
    }
    return name != QLatin1String(".");
}
