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

    // A write that met another transaction's uncommitted change, or waited for it in vain.
    bool isLockConflict() const;
    // The write waited the lock time-out through: the desk holding the row did not finish.
    bool isLockTimeout() const;
    // The transaction holding that row (0: not named) and the desk it belongs to (empty: unknown).
    qint64 concurrentTransaction() const { return concurrentTransaction_; }
    void setConcurrentTransaction(qint64 transaction) { concurrentTransaction_ = transaction; }
    const QString& lockHolder() const { return lockHolder_; }
    void setLockHolder(const QString& holder) { lockHolder_ = holder; }

    // A refusal raised by one of our procedures: the exception's name ("E_KUPON_FELHASZNALT") and its
    // own message, written for the operator. Both empty for every other error.
    const QString& exceptionName() const { return exceptionName_; }
    const QString& exceptionMessage() const { return exceptionMessage_; }
    bool isException(const QString& name) const { return exceptionName_ == name; }
    void setException(const QString& name, const QString& text);

    // The database's disk is full: nothing can be written until space is made.
    bool isDiskFull() const { return diskFull_; }
    void setDiskFull(bool full) { diskFull_ = full; }

private:
    QString message_;
    long sqlCode_;
    long gdsCode_;
    QString statement_;
    QString exceptionName_;
    QString exceptionMessage_;
    bool diskFull_ = false;
    qint64 concurrentTransaction_ = 0;
    QString lockHolder_;
};

// A mistake in the program, not in the data or the database: a field, dataset or
// parameter that does not exist, a dataset used in the wrong state. The operator sees
// "Váratlan hiba történt." with this text as the detail, never this text itself.
class ProgrammerError : public std::logic_error {
public:
    explicit ProgrammerError(const QString& message, const QString& where = {});
    const QString& message() const { return message_; }
    // The dataset, statement or window it happened in.
    const QString& where() const { return where_; }

private:
    QString message_;
    QString where_;
};

// The technical detail behind a message ("Részletek", the log): where it happened, the
// server's or the program's text and the error codes. One format for every program.
QString errorDetail(const std::exception& e);

}  // namespace db
