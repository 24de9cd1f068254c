#pragma once
// The staff program's shared lists, typed and handed in to its pages and dialogs: the
// operator list the "Dolgozó" page edits (its current row is the chosen operator, whom the
// dialogs act on), the business units its combos show, and the workstation's settings row.
// Only this class names them; no window looks them up.
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace zovoza {

class StaffLists {
public:
    explicit StaffLists(db::DataModule& dm);

    // The operator list (active or inactive, by name) with the chosen operator as its current row.
    db::Dataset& operators() const { return operators_; }
    // The chosen operator; 0 when the list is closed or empty.
    int chosenOperator() const;
    // The chosen operator becomes the one with this key; false when he is not listed.
    bool chooseOperator(int key);
    // The list again with the active or the inactive operators, on its first row.
    void listOperators(bool active);
    // The keys of the operator list as it stands (every row fetched).
    QList<int> listedOperators() const;

    // The business units (lookup list of the unit combos).
    db::Dataset& units() const { return units_; }

    // The workstation's settings row (the list stands on it once the start has run).
    db::Dataset& workstationRow() const { return workstationRow_; }
    // A column of the workstation's row; empty while the list is closed or has no row.
    QVariant workstationValue(const QString& column) const;

private:
    db::Dataset& operators_;
    db::Dataset& units_;
    db::Dataset& workstationRow_;
};

// The operator list's statement: active or inactive operators with a valid unit, never
// the system's own operator, by name.
QString OperatorListSql(bool active);

// The dataset opened when it is closed; an open one stays on its row.
db::Dataset& OpenedList(db::Dataset& list);

}  // namespace zovoza
