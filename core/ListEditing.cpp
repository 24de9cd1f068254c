#include "core/ListEditing.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"

namespace kelvora {

bool StoreListEdits(db::DataModule& dm, db::Dataset& list) {
    if (!list.isOpen() || list.state() == db::Dataset::State::Browse) return true;
    return ui::runGuarded([&] {
        db::ActionGuard guard(dm.connection());
        list.post();
        dm.commitRetaining();
        guard.commit();
    });
}

bool RemoveListRow(db::DataModule& dm, const QString& procedure, const QVariant& key) {
    if (!key.isValid() || key.isNull()) return false;
    if (!ui::Messages::confirmDelete()) return false;
    ui::BusyCursor busy;
    CallAndCommit(dm, procedure, {{QStringLiteral("MELYIK"), key}});
    return true;
}

db::StoredProc& CallAndCommit(db::DataModule& dm, const QString& procedure, const ProcInputs& inputs) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& p = dm.proc(procedure);
    p.clearParams();
    for (const auto& [name, value] : inputs) p.setParam(name, value);
    p.execute();
    dm.commitRetaining();
    guard.commit();
    return p;
}

void ReopenListOn(db::Dataset& list, const QVariant& key) {
    list.close();
    list.open();
    if (key.isValid() && !key.isNull()) list.locate(QStringLiteral("AZON"), key);
}

}  // namespace kelvora
