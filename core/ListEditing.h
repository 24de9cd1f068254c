#pragma once
// What the list editors of the settings and the back office share: "-" asks "Valóban
// törli?" and runs the list's delete procedure on the selected row as one action, leaving a
// window (or moving to another row) stores the edits still pending in its lists as one
// action, and a "+" dialog calls the list's insert procedure as one action. A failure is shown
// (or thrown for the handler's guard) and nothing of the action stays; the caller keeps the
// window open with the operator's edits.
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

// Closes and opens the list again on the row with the key (its first row when it is gone).
void ReopenListOn(db::Dataset& list, const QVariant& key);

// Reads the list again for another owner: its parameter set to the owner's key (0, listing
// nothing, when there is none), back on the row it stood on when that row is still listed.
void ReopenListFor(db::Dataset& list, const QString& param, const QVariant& owner);

}  // namespace kelvora
