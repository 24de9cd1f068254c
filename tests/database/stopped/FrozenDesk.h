#pragma once
// The frozen desk of the stopped-desk tests: a child process (test_desk_holder) that runs its
// statements on the database and is stopped there (SIGSTOP), as a desk that hangs mid-work.
#include "database/Connection.h"
#include "database/StoppedDesks.h"

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>

class FrozenDesk {
public:
    FrozenDesk(const db::ConnectionParams& params, const QStringList& statements) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLUB_HOLD_DATABASE"), params.database);
        env.insert(QStringLiteral("CLUB_DB_USER"), params.user);
        env.insert(QStringLiteral("CLUB_DB_PASSWORD"), params.password);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(CLUB_DESK_HOLDER), statements);
        held_ = process_.waitForStarted(-1);
        while (held_ && !process_.readAllStandardOutput().contains("HELD")) held_ = process_.waitForReadyRead(-1);
        if (!held_) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
        // The stop lands when the kernel next schedules the holder, not when kill returns; on a
        // busy machine a write begun before then would find it still running and wait in the engine.
        while (!db::ProcessIsStopped(process_.processId())) QThread::usleep(200);
    }
    ~FrozenDesk() { end(); }
    FrozenDesk(const FrozenDesk&) = delete;
    FrozenDesk& operator=(const FrozenDesk&) = delete;
    bool held() const { return held_; }
    qint64 pid() const { return process_.processId(); }
    // Thawed and ended: its unfinished write is rolled back.
    void end() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
        process_.closeWriteChannel();
        process_.waitForFinished(-1);
    }

private:
    QProcess process_;
    bool held_ = false;
};
