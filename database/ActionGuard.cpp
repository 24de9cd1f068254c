#include "database/ActionGuard.h"

#include "database/DbError.h"

namespace db {

ActionGuard::ActionGuard(Connection& connection) : conn_(connection) {
    conn_.startTransaction();
    // Named by depth, so each name is the same statement prepared once: the open guards'
    // names differ, and a released one's name is free again.
    savepoint_ = QStringLiteral("ACTION_%1").arg(conn_.guardDepth_ + 1);
    conn_.executeKept(QStringLiteral("SAVEPOINT ") + savepoint_);
    ++conn_.guardDepth_;
}

void ActionGuard::commit() {
    if (done_) return;
    done_ = true;
    if (conn_.outerActionLost_) {
        done_ = false;  // the destructor still counts this guard out
        throw DbError(QStringLiteral("A művelet egy része nem volt visszavonható, ezért semmi sem került rögzítésre."),
                      0, 0, QStringLiteral("ActionGuard"));
    }
    --conn_.guardDepth_;
    conn_.executeKept(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    if (conn_.guardDepth_ == 0) {
        conn_.commitPending_ = false;
        conn_.commitRetaining();
    }
}

ActionGuard::~ActionGuard() {
    if (done_) return;
    --conn_.guardDepth_;
    if (conn_.isAttached() && conn_.inTransaction()) {
        try {
            conn_.executeKept(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            conn_.executeKept(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        } catch (...) {
            // The savepoint could not be undone: a later commit would keep half the action.
            // Everything since the last commit goes instead, and an enclosing action fails.
            try {
                conn_.rollbackRetaining();
            } catch (...) {
                try {
                    conn_.rollback();
                } catch (...) {
                    // A lost connection: nothing of the action was committed.
                }
            }
            if (conn_.guardDepth_ > 0) conn_.outerActionLost_ = true;
        }
    }
    if (conn_.guardDepth_ == 0) {
        conn_.commitPending_ = false;
        conn_.outerActionLost_ = false;
    }
}

}  // namespace db
