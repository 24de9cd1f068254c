#pragma once
// What the gate window lists: the gates, and for the gate chosen the pass and day-ticket types
// it lets through and those it does not. Its own lists: the program's gate list stands on the
// gate written into entries, and its type list on what the other windows chose.
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

class GateListData {
public:
    explicit GateListData(db::Connection& connection);
    ~GateListData();

    db::Dataset& gates() const { return *gates_; }
    db::Dataset& allowed() const { return *allowed_; }  // with the type's name (MEGNEV)
    // Every type, pass or day ticket, active or not, that the gate does not accept.
    db::Dataset& forbidden() const { return *forbidden_; }

    // Both type lists read again for `gate` (none when it is null), each back on its row.
    void typesOfGate(const QVariant& gate);

    // The gate's list of types changed, each one action: a type let through (or every type),
    // a row of the allowed list taken back (or every row of the gate).
    void allow(const QVariant& gate, const QVariant& type, const QVariant& operatorKey);
    void allowAll(const QVariant& gate, const QVariant& operatorKey);
    void forbid(const QVariant& allowedRow);
    void forbidAll(const QVariant& gate);

private:
    void call(const QString& procedure, const std::vector<std::pair<QString, QVariant>>& inputs);

    db::Connection& connection_;
    std::unique_ptr<db::Dataset> gates_;
    std::unique_ptr<db::Dataset> allowed_;
    std::unique_ptr<db::Dataset> forbidden_;
};

}  // namespace kelvora
