/*
 * Runs a stored procedure inside an action guard, committing only after it has executed, and
 * separately rereads a list and moves it to a given key.
 */
#include "frontdesk/cashdesk/DeskWrites.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"

namespace kelvora {

void RunProcedure(db::DataModule& dm, const QString& procedure, const QVariantMap& params) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& p = dm.proc(procedure);
    p.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it) p.setParam(it.key(), it.value());
    p.execute();
    guard.commit();
}

void ShowAddedRow(db::DataModule& dm, const QString& name, const QVariant& key) {
    db::Dataset& list = dm.dataset(name);
    // Closed first, so that open() runs the query again and the new row is there to be located.
    list.close();
    list.open();
    list.locate(QStringLiteral("AZON"), key);
}

}  // namespace kelvora
