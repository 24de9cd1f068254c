#include "database/RunAgain.h"

#include "database/Connection.h"
#include "database/DbError.h"

namespace db {

namespace {

// Nested writes (a post inside a procedure's run) take savepoints of distinct names: a savepoint
// taken again under the same name would release the outer one.
thread_local int depth = 0;

}  // namespace

bool metADeskThatCommitted(const DbError& e) {
    constexpr long kLockTimeout = 335544510L;  // isc_lock_timeout: the wait ran out
    return e.isLockConflict() && e.gdsCode() != kLockTimeout && e.concurrentTransaction() > 0 &&
           e.lockHolder().isEmpty() && e.exceptionName().isEmpty();
}

void runAgainWhenADeskCommitted(Connection& conn, const std::function<void()>& work) {
    // Without a wait a conflict is refused at once, as the connection was told.
    if (conn.lockTimeout() == 0) {
        work();
        return;
    }
    const QString savepoint = QStringLiteral("RUN_AGAIN_%1").arg(depth + 1);
    ++depth;
    struct Leave {
        ~Leave() { --depth; }
    } leave;
    // Each run again follows another desk's commit; the bound is for what cannot be told apart.
    constexpr int kRuns = 16;
    // False when the connection is gone: the caller's action then undoes the rest.
    const auto undo = [&] {
        try {
            conn.executeKept(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
            conn.executeKept(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
            return true;
        } catch (const DbError&) {
            return false;
        }
    };
    for (int run = 1;; ++run) {
        conn.executeKept(QStringLiteral("SAVEPOINT ") + savepoint);
        try {
            work();
        } catch (const DbError& e) {
            if (!undo() || run == kRuns || !metADeskThatCommitted(e)) throw;
            continue;
        } catch (...) {
            undo();
            throw;
        }
        conn.executeKept(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        return;
    }
}

}  // namespace db
