#include "database/EarlyAttach.h"

#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoppedDesks.h"

#include <QCoreApplication>

namespace db {

EarlyAttach::EarlyAttach(Connection& connection, const ConnectionParams& params, const QStringList& statements)
    : connection_(connection), params_(params) {
    // The attach names the program from the application's path: Qt caches it on first use,
    // and that first use must not race with the main thread's.
    if (QCoreApplication::instance()) (void)QCoreApplication::applicationFilePath();
    worker_ = std::thread([this, statements] { run(statements); });
}

EarlyAttach::~EarlyAttach() {
    stop_ = true;
    finish();
}

void EarlyAttach::finish() {
    if (worker_.joinable()) worker_.join();
}

void EarlyAttach::rethrowAttachError() const {
    if (attachError_) std::rethrow_exception(attachError_);
}

void EarlyAttach::run(const QStringList& statements) {
    try {
        connection_.attach(params_);
    } catch (...) {
        attachError_ = std::current_exception();
        return;
    }
    for (const QString& sql : statements) {
        if (stop_) return;
        try {
            // Each prepare first asks whether every desk on the file answers: a stopped one
            // ends the warming here, and the program's own first call reports it.
            Query q(connection_, QStringLiteral("EarlyAttach"));
            q.setReadOnlyTransaction(true);
            q.setSql(sql);
            q.prepare();
            ++prepared_;
        } catch (const DeskNotAnswering&) {
            return;
        } catch (const std::exception&) {
            // A statement the engine refuses: the program's own preparation reports it.
        }
    }
}

}  // namespace db
