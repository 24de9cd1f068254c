#pragma once
// The data module's lists the booking boards name and colour their slots by: the
// instructors, the class types and the pass groups.
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class BoardLists {
public:
    explicit BoardLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& instructors() const;  // Oktatok
    db::Dataset& classTypes() const;   // Edzestipus
    db::Dataset& passGroups() const;   // Berletcsop

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
