/*
 * Runs the list editors' database changes, each as one action: the work happens under an
 * ActionGuard and counts only once commit() is reached. DeleteListRow and InsertAndCommit go
 * through CallAndCommit, while StorePendingEdits posts the lists under a guard of its own. The two
 * Reopen functions read a list again and put it back on a row.
 */
#include "core/ListEditing.h"

#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"

namespace kelvora {

// The key is tested before the question, so the operator is never asked about a row that is not
// there. The busy cursor starts only after the answer.
bool DeleteListRow(db::DataModule& dm, const QString& procObject, const QVariant& key) {
    if (key.isNull() || !key.isValid()) return false;
    if (!ui::Messages::confirmDelete()) return false;
    ui::BusyCursor busy;
    return ui::runGuarded([&] { CallAndCommit(dm, procObject, {{QStringLiteral("MELYIK"), key}}); });
}

bool StorePendingEdits(db::DataModule& dm, const QStringList& lists) {
    return ui::runGuarded([&] {
        db::ActionGuard guard(dm.connection());
        for (const QString& name : lists) {
            db::Dataset* list = dm.findDataset(name);
            // Lists not found, closed or in Browse have nothing pending and are passed over. If
            // one post throws, commit() is skipped, so the posts before it do not stay either.
            if (list && list->isOpen() && list->state() != db::Dataset::State::Browse) list->post();
        }
        guard.commit();
    });
}

db::StoredProc& CallAndCommit(db::DataModule& dm, const QString& procObject, const ProcInputs& inputs) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& p = dm.proc(procObject);
    // The object comes from the data module and serves later calls too, so inputs left from the
    // last call must go. Read the returned outputs before the same object is called again.
    p.clearParams();
    for (const auto& [name, value] : inputs) p.setParam(name, value);
    p.execute();
    guard.commit();
    return p;
}

db::Dataset& ListRowStore::list() const { return dm_.dataset(list_); }

db::Dataset& ListRowStore::named(const QString& name) const { return dm_.dataset(name); }

void ListRowStore::openWhenClosed(const QStringList& names) const {
    for (const QString& name : names)
        if (!named(name).isOpen()) named(name).open();
}

QVariant ListRowStore::currentKey(const QString& name) const { return CurrentKey(dm_, name); }

QVariant ListRowStore::insert(const ProcInputs& inputs) const { return InsertAndCommit(dm_, procedure_, inputs); }

QVariant InsertAndCommit(db::DataModule& dm, const QString& procObject, const ProcInputs& inputs) {
    db::StoredProc& p = CallAndCommit(dm, procObject, inputs);
    return p.outputNames().contains(QStringLiteral("AZONOSITO")) ? p.output(QStringLiteral("AZONOSITO")) : QVariant();
}

void ReopenListOn(db::Dataset& list, const QVariant& key) {
    list.close();
    list.open();
    if (key.isValid() && !key.isNull()) list.locate(QStringLiteral("AZON"), key);
}

void ReopenListFor(db::Dataset& list, const QString& param, const QVariant& owner) {
    // The key must be read before close(), while the list still has a current row.
    const QVariant kept = list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
    list.close();
    list.setParam(param, owner.isNull() || !owner.isValid() ? QVariant(0) : owner);
    list.open();
    if (!kept.isNull()) list.locate(QStringLiteral("AZON"), kept);
}

}  // namespace kelvora
