#pragma once
// What the locker-key log "Kulcs" lists: who had a locker key (or one key) in a period, over
// the current and the archived entries alike, with the operator who gave it.
#include <QString>
#include <memory>

class QDate;

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

class KeyLogData {
public:
    explicit KeyLogData(db::Connection& connection);
    ~KeyLogData();

    // The rows the last search found.
    db::Dataset& rows() const { return *rows_; }
    // The entries with a key (with `key` only, unless it is empty) on the days from `from` to
    // `to`, by name or newest first; rows alike in every column are listed once.
    void keyHolders(const QDate& from, const QDate& to, const QString& key, bool byName);

private:
    std::unique_ptr<db::Dataset> rows_;
};

}  // namespace kelvora
