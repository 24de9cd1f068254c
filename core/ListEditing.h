#pragma once
// What the list editors of the settings and the back office share: "-" asks "Valóban
// törli?" and runs the list's delete procedure on the selected row as one action, leaving a
// window (or moving to another row) stores the edits still pending in its lists as one
// action, and a "+" dialog calls the list's insert procedure as one action. A failure is shown
// (or thrown for the handler's guard) and nothing of the action stays; the caller keeps the
// window open with the operator's edits.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class DataModule;
class Dataset;
class StoredProc;
}  // namespace db

namespace kelvora {

// After the question, the procedure object (`P_Kuponok_Torles`) with MELYIK = key, committed.
// False when the operator said no, the key is null or the database refused (the reason shown).
bool DeleteListRow(db::DataModule& dm, const QString& procObject, const QVariant& key);

// Posts the pending edit of each named list that is open and commits. False when the database
// refused (the reason shown); the edits stay in the lists.
bool StorePendingEdits(db::DataModule& dm, const QStringList& lists);

using ProcInputs = std::vector<std::pair<QString, QVariant>>;

// Calls the procedure object with the inputs (the others null) and commits, all or nothing;
// the procedure object is returned for its outputs. A refusal is thrown, nothing stored.
db::StoredProc& CallAndCommit(db::DataModule& dm, const QString& procObject, const ProcInputs& inputs);
// CallAndCommit for a row's insert: the new row's key (the AZONOSITO output), null when the
// procedure gives none.
QVariant InsertAndCommit(db::DataModule& dm, const QString& procObject, const ProcInputs& inputs);

// What a list's "+" dialog reads and writes: the data module's lists it names (the list the
// new row joins, the lookups it picks from) and the list's insert procedure.
class ListRowStore {
public:
    ListRowStore(db::DataModule& dm, QString procedure, QString list)
        : dm_(dm), procedure_(std::move(procedure)), list_(std::move(list)) {}

    db::Dataset& list() const;
    db::Dataset& named(const QString& name) const;
    // The lists opened where they are not.
    void openWhenClosed(const QStringList& names) const;
    // The current row's key of a list; null when it stands on none.
    QVariant currentKey(const QString& name) const;
    // The insert procedure called and committed (InsertAndCommit); the new row's key.
    QVariant insert(const ProcInputs& inputs) const;

private:
    db::DataModule& dm_;
    QString procedure_;
    QString list_;
};

// Closes and opens the list again on the row with the key (its first row when it is gone).
void ReopenListOn(db::Dataset& list, const QVariant& key);

// Reads the list again for another owner: its parameter set to the owner's key (0, listing
// nothing, when there is none), back on the row it stood on when that row is still listed.
void ReopenListFor(db::Dataset& list, const QString& param, const QVariant& owner);

}  // namespace kelvora
