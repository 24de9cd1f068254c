#pragma once
// What the list editors of the back office share: "-" asks "Valóban törli?" and runs the
// list's delete procedure on the selected row as one action, and leaving a window stores the
// edits still pending in its lists as one action. A failure is shown and nothing of the
// action stays; the caller keeps the window open with the operator's edits.
#include <QStringList>
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

// After the question, the procedure object (`P_Kuponok_Torles`) with MELYIK = key, committed.
// False when the operator said no, the key is null or the database refused (the reason shown).
bool DeleteListRow(db::DataModule& dm, const QString& procObject, const QVariant& key);

// Posts the pending edit of each named list that is open and commits. False when the database
// refused (the reason shown); the edits stay in the lists.
bool StorePendingEdits(db::DataModule& dm, const QStringList& lists);

}  // namespace kelvora
