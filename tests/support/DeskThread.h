#pragma once
// A second desk whose action runs on its own thread and connection, so that it really blocks
// on a row the test's desk holds: the test sees it waiting in the engine, commits or rolls
// back, and then reads what the desk's action did or how it failed.
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "tests/support/Wait.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace testsupport {

class DeskThread {
public:
    // The connection is the desk's own (DatabaseTest::connectAgain()); the action ends with
    // the desk's commit, which the action makes itself.
    DeskThread(std::unique_ptr<db::Connection> desk, std::function<void(db::Connection&)> action)
        : desk_(std::move(desk)), probe_(std::make_unique<db::Connection>()) {
        probe_->attach(desk_->params());
        attachment_ = attachmentOf(*desk_);
        thread_ = std::thread([this, action = std::move(action)] {
            try {
                action(*desk_);
            } catch (const db::DbError& e) {
                error_ = e;
            } catch (const std::exception& e) {
                error_ = db::DbError(QString::fromUtf8(e.what()));
            }
            done_ = true;
        });
    }
    ~DeskThread() {
        if (thread_.joinable()) thread_.join();
    }
    DeskThread(const DeskThread&) = delete;
    DeskThread& operator=(const DeskThread&) = delete;

    // True once the desk's statement is at work in the engine (waiting for a row), false when
    // the action ended before that or the time ran out.
    bool waitsInTheEngine(int timeoutMs = 10000) {
        return atWork(
            QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = :A and MON$STATE = 1"),
            timeoutMs);
    }
    // The same for work that is no statement of the desk's: its commit, waiting in the triggers
    // a commit runs. The action is then to do nothing else in the engine.
    bool waitsInItsCommit(int timeoutMs = 10000) {
        return atWork(
            QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :A and MON$STATE = 1"),
            timeoutMs);
    }
    bool done() const { return done_; }
    // Waits for the action's end; its failure, if it failed.
    std::optional<db::DbError> finish() {
        if (thread_.joinable()) thread_.join();
        return error_;
    }
    db::Connection& connection() { return *desk_; }

private:
    bool atWork(const QString& sql, int timeoutMs) {
        bool running = false;
        waitUntil(
            [&] {
                if (done_) return true;
                db::Query q(*probe_);
                q.setSql(sql);
                q.setParam(QStringLiteral("A"), attachment_);
                q.open();
                running = q.field(0).toInt() > 0;
                q.close();
                probe_->commit();  // the monitoring tables are read once per transaction
                return running;
            },
            timeoutMs);
        return running && !done_;
    }
    static qint64 attachmentOf(db::Connection& c) {
        db::Query q(c);
        q.setSql(QStringLiteral("select current_connection from RDB$DATABASE"));
        q.open();
        return q.field(0).toLongLong();
    }
    std::unique_ptr<db::Connection> desk_;
    std::unique_ptr<db::Connection> probe_;
    qint64 attachment_ = 0;
    std::atomic<bool> done_{false};
    std::optional<db::DbError> error_;
    std::thread thread_;
};

}  // namespace testsupport
