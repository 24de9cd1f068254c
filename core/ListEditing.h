#pragma once
// What the list editors of the settings share: the edits of the row shown are stored when the
// editor moves on or is left (a refusal is shown and the editor stays open with the edits),
// a "-" asks first and removes through the list's removal procedure, and a "+" dialog calls
// the list's insert procedure; each lands whole or not at all.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class DataModule;
class Dataset;
class StoredProc;
}  // namespace db

namespace kelvora {

// Posts the row being edited and commits. False when the database refused: the refusal is
// shown and the row stays in edit with what was typed, so the caller keeps its window open.
bool StoreListEdits(db::DataModule& dm, db::Dataset& list);

// "Valóban törli?"; on Yes the removal procedure runs with MELYIK = key and is committed.
// True when the row was removed. A refusal of the database is thrown for the handler's
// guard to show, nothing removed.
bool RemoveListRow(db::DataModule& dm, const QString& procedure, const QVariant& key);

using ProcInputs = std::vector<std::pair<QString, QVariant>>;

// Calls the procedure with the inputs (the others null) and commits, all or nothing; the
// procedure object is returned for its outputs. A refusal is thrown, nothing stored.
db::StoredProc& CallAndCommit(db::DataModule& dm, const QString& procedure, const ProcInputs& inputs);

// Closes and opens the list again on the row with the key (its first row when it is gone).
void ReopenListOn(db::Dataset& list, const QVariant& key);

}  // namespace kelvora
