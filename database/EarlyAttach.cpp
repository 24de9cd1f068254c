#include "database/EarlyAttach.h"

#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoppedDesks.h"

#include <QCoreApplication>

namespace db {

EarlyAttach::EarlyAttach(Connection& connection, const ConnectionParams& params, const QStringList& statements,
                         const QStringList& readAhead)
    : connection_(connection), params_(params) {
    // The attach names the program from the application's path: Qt caches it on first use,
    // and that first use must not race with the main thread's.
    if (QCoreApplication::instance()) (void)QCoreApplication::applicationFilePath();
    worker_ = std::thread([this, statements, readAhead] { run(statements, readAhead); });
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

bool EarlyAttach::handOver(const QString& sql, bool readAhead) {
    try {
        // Each call first asks whether every desk on the file answers: a stopped one ends
        // the work here, and the program's own first call reports it.
        auto q = std::make_unique<Query>(connection_, QStringLiteral("EarlyAttach"));
        q->setReadOnlyTransaction(true);
        q->setSql(sql);
        if (readAhead) {
            q->open();
            connection_.keepReadAhead(std::move(q));
            ++readAhead_;
        } else {
            q->prepare();
            connection_.keepPreparedAhead(std::move(q));
        }
        ++prepared_;
    } catch (const DeskNotAnswering&) {
        return false;
    } catch (const std::exception&) {
        // A statement the engine refuses: the program's own call reports it.
    }
    return true;
}

void EarlyAttach::run(const QStringList& statements, const QStringList& readAhead) {
    try {
        connection_.attach(params_);
    } catch (...) {
        attachError_ = std::current_exception();
        return;
    }
    // The selects read ahead first: their first rows are what the loading waits for most.
    for (const QString& sql : readAhead)
        if (stop_ || !handOver(sql, true)) return;
    for (const QString& sql : statements)
        if (!readAhead.contains(sql) && (stop_ || !handOver(sql, false))) return;
}

}  // namespace db
