#include "database/DbError.h"

namespace db {

DbError::DbError(const QString& message, long sqlCode, long gdsCode, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), gdsCode_(gdsCode),
      statement_(statement) {}

bool DbError::isLockConflict() const {
    // isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_lock_timeout
    return gdsCode_ == 335544345L || gdsCode_ == 335544336L || gdsCode_ == 335544451L || gdsCode_ == 335544510L;
}

bool DbError::isLockTimeout() const {
    // The engine reports a wait that ran out as the conflict itself; what tells it apart from
    // a holder that finished meanwhile is that the holder was still found at work.
    return gdsCode_ == 335544510L || (isLockConflict() && !lockHolder_.isEmpty());
}

void DbError::setException(const QString& name, const QString& text) {
    exceptionName_ = name;
    exceptionMessage_ = text;
}

ProgrammerError::ProgrammerError(const QString& message, const QString& where)
    : std::logic_error(message.toStdString()), message_(message), where_(where) {}

QString errorDetail(const std::exception& e) {
    const auto placed = [](const QString& where, const QString& text) {
        return where.isEmpty() ? text : where + QStringLiteral(":\n") + text;
    };
    if (const auto* d = dynamic_cast<const DbError*>(&e)) {
        QString text = placed(d->statement(), d->message());
        if (d->sqlCode() != 0 || d->gdsCode() != 0)
            text += QStringLiteral("\n(SQLCODE %1, GDSCODE %2)").arg(d->sqlCode()).arg(d->gdsCode());
        return text;
    }
    if (const auto* p = dynamic_cast<const ProgrammerError*>(&e)) return placed(p->where(), p->message());
    return QString::fromUtf8(e.what());
}

}  // namespace db
