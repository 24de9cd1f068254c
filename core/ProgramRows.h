#pragma once
// The program's operator, workstation, business unit and warehouse as windows read them: by
// key, from the session the main window holds (what holds even when a list was moved for a
// window's own purposes); and the warehouse list put back when a window moved it.
#include "core/WorkstationSettings.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The key of a list's current row; null when the list is closed, stands on no row or is none.
QVariant CurrentKey(const db::Dataset* list);
QVariant CurrentKey(db::DataModule& dm, const QString& list);

// The operator on duty, the own workstation's settings row, the business unit and its
// warehouse; null when no window holds the session or it names none.
QVariant ProgramOperator(const ui::WindowRegistry& windows);
QVariant ProgramWorkstation(const ui::WindowRegistry& windows);
QVariant ProgramUnit(const ui::WindowRegistry& windows);
QVariant ProgramWarehouse(const ui::WindowRegistry& windows);
// The own workstation's settings as the session holds them; empty when no window holds it.
WorkstationSettings ProgramSettings(const ui::WindowRegistry& windows);
// Raktar back on the warehouse (its first row when it is no longer listed); a closed list
// stays closed.
void RestoreWarehouse(db::DataModule& dm, const QVariant& warehouse);

// A business unit as the front desk's unit list offers it: active, with its warehouse.
struct ListedUnit {
    int key = 0;
    QString name;
    int warehouse = 0;
};
std::optional<ListedUnit> FindListedUnit(db::Connection& connection, const QVariant& key);

// The operators who may log in, by name, as the front desk's operator lists offer them.
struct OperatorChoice {
    int key = 0;
    QString name;
};
QList<OperatorChoice> LoggableOperators(db::Connection& connection);

}  // namespace kelvora
