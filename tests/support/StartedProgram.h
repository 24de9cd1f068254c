#pragma once
// Tests that start a real program: its standard error kept in a file, whether it still
// runs, and an orderly end asked for (hard after the time).
#include "tests/support/Wait.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cstdio>

namespace testsupport {

// The standard error of this process goes to a file while it lives, so a program started
// detached meanwhile writes there (it keeps the file after the redirection ends).
class StderrToFile {
public:
    explicit StderrToFile(const QString& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QByteArray text() const {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString path_;
    int saved_ = -1;
};

inline bool isRunning(qint64 pid) {
    if (pid <= 0) return false;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray stat = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const int close = stat.lastIndexOf(')');
    return close > 0 && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Ends a started program: asked first, hard after the time. False when it had to be killed.
inline bool endStartedProgram(qint64 pid, int timeoutMs) {
    if (!isRunning(pid)) return true;
    ::kill(pid_t(pid), SIGTERM);
    if (waitUntil([&] { return !isRunning(pid); }, timeoutMs)) return true;
    ::kill(pid_t(pid), SIGKILL);
    return false;
}

}  // namespace testsupport
