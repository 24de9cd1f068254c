#pragma once
// Errors of the data layer: one type carrying the server's message and codes,
// so windows can show a short Hungarian sentence and log the detail.
#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long sqlCode = 0, long gdsCode = 0, const QString& statement = {});

    const QString& message() const { return message_; }
    long sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // Statement or object name the error came from (for the log, never shown as the main text).
    const QString& statement() const { return statement_; }

    // A write that met another transaction's uncommitted change ("nowait").
    bool isLockConflict() const;

private:
    QString message_;
    long sqlCode_;
    long gdsCode_;
    QString statement_;
};

}  // namespace db
