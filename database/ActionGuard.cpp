#include "database/ActionGuard.h"

namespace db {

ActionGuard::ActionGuard(Connection& connection) : conn_(connection) {
    conn_.startTransaction();
    savepoint_ = QStringLiteral("ACTION_%1").arg(++conn_.savepointCounter_);
    conn_.executeImmediate(QStringLiteral("SAVEPOINT ") + savepoint_);
    ++conn_.guardDepth_;
}

void ActionGuard::commit() {
    if (done_) return;
    done_ = true;
    --conn_.guardDepth_;
    conn_.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    if (conn_.guardDepth_ == 0) {
        conn_.commitPending_ = false;
        conn_.commitRetaining();
    }
}

ActionGuard::~ActionGuard() {
    if (done_) return;
    --conn_.guardDepth_;
    try {
        if (conn_.isAttached() && conn_.inTransaction()) {
            conn_.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            conn_.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        }
    } catch (...) {
        // The action already failed; a lost connection leaves nothing to undo here.
    }
    if (conn_.guardDepth_ == 0) conn_.commitPending_ = false;
}

}  // namespace db
