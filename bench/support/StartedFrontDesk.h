#pragma once
// The front desk started in this process as the launcher starts it (its own wiring, log-in and
// main window, offscreen) on a copy of a large database, for the benchmarks that measure the
// running program: operator 2 at workstation 1.
#include "database/DbError.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/LauncherArguments.h"
#include "tests/frontdesk/app/WhenShown.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace benchsupport {

inline double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The process's memory now (resident pages).
inline double rssMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024.0 * 1024.0) : -1;
}

inline double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

class StartedFrontDesk {
public:
    explicit StartedFrontDesk(int scale) : scale_(scale) {}

    int scale() const { return scale_; }
    const QString& path() const { return path_; }

    // The copy of `source` made and flushed to the disk before any clock starts (the kernel
    // writing back a fresh copy of gigabytes slows every page the program reads meanwhile),
    // `prepare` run on its path, and the program started; `whenShown` runs once its main window is up, inside the
    // main window's own loop (the program runs it modally).
    bool start(const QString& source, const std::function<bool(const QString&)>& prepare,
               std::function<void()> whenShown) {
        path_ = folder_.filePath(QStringLiteral("desk%1.fdb").arg(scale_));
        std::fprintf(stderr, "Copying %s ...\n", qPrintable(source));
        if (!QFile::copy(source, path_)) return false;
        QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), path_});
        // A copy the engine cannot attach (a database of another engine, a disk full) is said
        // so; the callers remove it before they end.
        try {
            if (prepare && !prepare(path_)) return false;
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "The copy of %s could not be attached (%s): %s; the copy is removed.\n",
                         qPrintable(source), qPrintable(path_), qPrintable(e.message()));
            return false;
        }
        program_ = std::make_unique<kelvora::KelvoraProgram>();
        program_->create();
        QDir(folder_.path()).mkpath(QStringLiteral("Club/Main"));
        program_->loader().setProgramFile(folder_.filePath(QStringLiteral("Club/Main/Kelvora")));
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kDatabasePasswordVariable), QStringLiteral("masterkey"));
        program_->loader().setArguments({"SYSDBA", "*", "WIN1250", "1", "0", "2", path_}, env);
        form_ = program_->windows().get<kelvora::MainWindow>(QStringLiteral("Form1"));
        shown_ = std::make_unique<kelvoratest::WhenShown>(form_, [this, whenShown] {
            form_->resize(1366, 768);
            form_->grab();
            QCoreApplication::processEvents();
            whenShown();
        });
        program_->loader().show();
        return true;
    }
    // The copy removed (the process ends without unwinding the programs' modal loops).
    void removeCopy() { folder_.remove(); }

    template <class T>
    T* window(const char* name) {
        return program_->windows().get<T>(QString::fromLatin1(name));
    }
    kelvora::MainWindow* form() const { return form_; }
    kelvora::KelvoraProgram& program() { return *program_; }

private:
    int scale_;
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<kelvora::KelvoraProgram> program_;
    kelvora::MainWindow* form_ = nullptr;
    std::unique_ptr<kelvoratest::WhenShown> shown_;
};

}  // namespace benchsupport
