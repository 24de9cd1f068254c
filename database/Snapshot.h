#pragma once
// A look at what the other desks committed: a short read-only snapshot transaction on the
// connection's attachment. It sees exactly what was committed when it began, and every
// transaction numbered below the oldest one then still active had ended by then. Its selects
// read whole numbers only (the change logs), with whole numbers as their "?" parameters.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace db {

class Connection;

class Snapshot {
public:
    explicit Snapshot(Connection& connection);  // begins it; throws DbError
    ~Snapshot();                                // ends it
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    qint64 transaction() const { return transaction_; }    // its own number
    qint64 oldestActive() const { return oldestActive_; }  // the oldest transaction active when it began

    // The rows of a select, each its columns in order; a null reads 0.
    std::vector<std::vector<qint64>> rows(const QString& sql, const std::vector<qint64>& params = {});

private:
    Connection& connection_;
    void* tr_;  // the transaction's handle
    qint64 transaction_ = 0;
    qint64 oldestActive_ = 0;
};

}  // namespace db
