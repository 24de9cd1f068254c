#include "core/ListEditing.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"

namespace kelvora {

bool DeleteListRow(db::DataModule& dm, const QString& procObject, const QVariant& key) {
    if (key.isNull() || !key.isValid()) return false;
    if (!ui::Messages::confirmDelete()) return false;
    ui::BusyCursor busy;
    return ui::runGuarded([&] {
        db::ActionGuard guard(dm.connection());
        db::StoredProc& p = dm.proc(procObject);
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        guard.commit();
    });
}

bool StorePendingEdits(db::DataModule& dm, const QStringList& lists) {
    return ui::runGuarded([&] {
        db::ActionGuard guard(dm.connection());
        for (const QString& name : lists) {
            db::Dataset* list = dm.findDataset(name);
            if (list && list->isOpen() && list->state() != db::Dataset::State::Browse) list->post();
        }
        guard.commit();
    });
}

}  // namespace kelvora
