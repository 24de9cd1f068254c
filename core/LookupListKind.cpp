/*
 * Builds the SQL of a lookup list from its kind, puts it into the shared dataset, and reads that
 * dataset and its copies again. Each change of query takes the same path: close, set the SQL,
 * reopen, return to the kept key, fetch the rows, then refresh the copies. A deletion is decided
 * by the kind's stored procedure and does not reread the list, so the caller has to.
 */
#include "core/LookupListKind.h"

#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {

// hiddenRows holds the condition the listed rows must meet: "Azon>3" drops keys 1 to 3 and keeps 4
// onwards. It is joined in as SQL text, as are the table and the order.
QString FilteredQuery(const LookupListKind& kind, bool active) {
    QString sql = QStringLiteral("select * from %1 where Aktiv='%2'").arg(kind.table, flagText(active));
    if (!kind.hiddenRows.isEmpty()) sql += QStringLiteral(" and ") + kind.hiddenRows;
    if (!kind.order.isEmpty()) sql += QStringLiteral(" order by ") + kind.order;
    return sql;
}

namespace {

// A null or invalid key skips the search, and a key that is no longer listed is no error, as the
// result of locate is ignored.
void readAgain(db::Dataset& list, const QVariant& keep) {
    list.close();
    list.open();
    if (keep.isValid() && !keep.isNull()) list.locate(QStringLiteral("AZON"), keep);
    list.fetchAll();
}

void readCopies(db::DataModule& dm, const LookupListKind& kind) {
    for (const QString& name : kind.copies) {
        db::Dataset& copy = dm.dataset(name);
        // Taken before readAgain closes the copy; a closed copy, or one without a current row,
        // yields an invalid key.
        const QVariant key =
            copy.isOpen() && copy.currentIndex() >= 0 ? copy.field(QStringLiteral("AZON")) : QVariant();
        readAgain(copy, key);
    }
}

}  // namespace

void ReloadFiltered(db::DataModule& dm, const LookupListKind& kind, bool active, const QVariant& keep) {
    db::Dataset& list = dm.dataset(kind.list);
    list.close();
    list.setSql(FilteredQuery(kind, active));
    readAgain(list, keep);
    // The copies keep their own SQL and are only read again, so the filter does not reach them.
    readCopies(dm, kind);
}

void RestoreLeavingQuery(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep) {
    db::Dataset& list = dm.dataset(kind.list);
    list.close();
    list.setSql(kind.leavingQuery);
    readAgain(list, keep);
    readCopies(dm, kind);
}

db::Dataset& KindRows(db::DataModule& dm, const LookupListKind& kind) { return dm.dataset(kind.list); }

void ListEveryVisibleRow(db::DataModule& dm, const LookupListKind& kind) {
    db::Dataset& rows = KindRows(dm, kind);
    rows.close();
    rows.setSql(QStringLiteral("select * from %1 where %2").arg(kind.table, kind.hiddenRows) +
                (kind.order.isEmpty() ? QString() : QStringLiteral(" order by ") + kind.order));
    RereadList(dm, kind, QVariant());
}

void RereadList(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep) {
    readAgain(dm.dataset(kind.list), keep);
    readCopies(dm, kind);
}

DeleteOutcome DeleteLookupRow(db::DataModule& dm, const LookupListKind& kind, const QVariant& key) {
    DeleteOutcome outcome;
    db::StoredProc& proc = CallAndCommit(dm, kind.deleteProc, {{QStringLiteral("MELYIK"), key}});
    // Any answer but "T", a null included, counts as kept.
    outcome.deleted = proc.output(QStringLiteral("TOROLVE")).toString() == QLatin1String("T");
    if (!outcome.deleted && !kind.holderQuery.isEmpty()) {
        db::Query q(dm.connection(), QStringLiteral("LookupHolder"));
        q.setSql(kind.holderQuery);
        q.setParam(QStringLiteral("MELYIK"), key);
        q.open();
        // Without a row the holder stays empty, and InUseText then gives the kind's message alone.
        if (!q.eof()) outcome.holder = q.field(0).toString().trimmed();
    }
    return outcome;
}

QString InUseText(const LookupListKind& kind, const QString& holder) {
    if (holder.isEmpty()) return kind.inUseMessage;
    return kind.inUseMessage + QStringLiteral("\n(%1)").arg(holder);
}

}  // namespace kelvora
