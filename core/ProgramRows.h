#pragma once
// The program's operator, workstation, business unit and warehouse as windows read them,
// and remember and restore them when they move the data module's lists for their own
// purposes: by key, from the session when the main window holds one (what holds even when
// a list was moved earlier), else from the lists' current rows.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataModule;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The key of a list's current row; null when the list is closed or stands on no row.
QVariant CurrentKey(db::DataModule& dm, const QString& list);

// The operator on duty (Alk) and the own workstation's settings row (Ibini).
QVariant ProgramOperator(db::DataModule& dm, const ui::WindowRegistry& windows);
QVariant ProgramWorkstation(db::DataModule& dm, const ui::WindowRegistry& windows);
QVariant ProgramUnit(db::DataModule& dm, const ui::WindowRegistry& windows);
QVariant ProgramWarehouse(db::DataModule& dm, const ui::WindowRegistry& windows);
// Egyseg back on the unit (its first row when the unit is no longer listed), Raktar back on
// the warehouse; a closed list stays closed.
void RestoreUnit(db::DataModule& dm, const QVariant& unit);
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
