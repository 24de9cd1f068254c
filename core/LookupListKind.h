#pragma once
// A small lookup list as its editor works on it (product groups, training types, cabinets ...):
// the shared list of the data module, the filter the editor's radios put on it, the query it
// gets back on leaving and, where rows may be deleted, the procedure that decides and the
// message that says why not.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

struct LookupListKind {
    QString list;          // the data module's list ("Kajacsop")
    QString table;         // what the filter selects from
    QString hiddenRows;    // rows no editor lists ("Azon>3"); empty for none
    QString order;         // the filtered list's order; empty for the database's own
    QString leavingQuery;  // the list's own query, put back when the editor is left
    QStringList copies;    // lists over the same table read again with it ("Raktar2")
    QString deleteProc;    // the delete procedure's object; empty where rows are never deleted
    QString inUseMessage;  // said when the procedure keeps the row
    QString holderQuery;   // the name of one row that still names it (:MELYIK)
};

// The filtered query: the active (or the inactive) rows but the hidden ones, in order.
QString FilteredQuery(const LookupListKind& kind, bool active);

// The list read again with the filter, back on `keep` when it is listed; read whole, as are
// its copies.
void ReloadFiltered(db::DataModule& dm, const LookupListKind& kind, bool active, const QVariant& keep);
// The list given the query it had before the editor, back on the row with the key `keep`
// (by key: a position means another row once rows were added or deactivated).
void RestoreLeavingQuery(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep);
// The list read again with the query it has now, back on `keep`, read whole with its copies.
void RereadList(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep);
// The data module's list of the kind.
db::Dataset& KindRows(db::DataModule& dm, const LookupListKind& kind);
// The list given every row but the hidden ones, active or not, in order, read whole with its copies.
void ListEveryVisibleRow(db::DataModule& dm, const LookupListKind& kind);

struct DeleteOutcome {
    bool deleted = false;
    QString holder;  // the name of a row that keeps it, when one was found
};
// Runs the kind's delete procedure on the key and commits; a refusal of the database is thrown.
DeleteOutcome DeleteLookupRow(db::DataModule& dm, const LookupListKind& kind, const QVariant& key);
// What the operator is told when a row stays: the kind's message and what still names it.
QString InUseText(const LookupListKind& kind, const QString& holder);

// A measuring device's amount as typed: empty or 0 count as 1 (a device holds something);

}  // namespace kelvora
