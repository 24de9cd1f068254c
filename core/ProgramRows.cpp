#include "core/ProgramRows.h"

#include "core/Session.h"
#include "database/DataModule.h"

namespace kelvora {
namespace {

void restore(db::DataModule& dm, const QString& list, const QVariant& key) {
    db::Dataset* ds = dm.findDataset(list);
    if (!ds || !ds->isOpen() || key.isNull()) return;
    if (!ds->locate(QStringLiteral("AZON"), key)) ds->first();
}

}  // namespace

QVariant CurrentKey(db::DataModule& dm, const QString& list) {
    db::Dataset* ds = dm.findDataset(list);
    if (!ds || !ds->isOpen() || ds->currentIndex() < 0) return {};
    return ds->field(QStringLiteral("AZON"));
}

QVariant ProgramOperator(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->operatorKey() > 0)
        return session->operatorKey();
    return CurrentKey(dm, QStringLiteral("Alk"));
}

QVariant ProgramWorkstation(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->workstation() > 0)
        return session->workstation();
    return CurrentKey(dm, QStringLiteral("Ibini"));
}

QVariant ProgramUnit(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->unitKey() > 0) return session->unitKey();
    return CurrentKey(dm, QStringLiteral("Egyseg"));
}

QVariant ProgramWarehouse(db::DataModule& dm, const ui::WindowRegistry& windows) {
    if (const Session* session = FindSession(windows); session && session->warehouseKey() > 0)
        return session->warehouseKey();
    return CurrentKey(dm, QStringLiteral("Raktar"));
}

void RestoreUnit(db::DataModule& dm, const QVariant& unit) { restore(dm, QStringLiteral("Egyseg"), unit); }

void RestoreWarehouse(db::DataModule& dm, const QVariant& warehouse) {
    restore(dm, QStringLiteral("Raktar"), warehouse);
}

}  // namespace kelvora
