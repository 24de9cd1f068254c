#include "database/DbError.h"

namespace db {

DbError::DbError(const QString& message, long sqlCode, long gdsCode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message), sqlCode_(sqlCode), gdsCode_(gdsCode), statement_(statement) {}

bool DbError::isLockConflict() const {
    // isc_lock_conflict, isc_deadlock, isc_update_conflict
    return gdsCode_ == 335544345L || gdsCode_ == 335544336L || gdsCode_ == 335544451L;
}

}  // namespace db
