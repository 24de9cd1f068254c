#pragma once
// One setting of a workstation's IBINI row, read or stored by the sale windows. The column
// is one of the windows' own names, never typed text.
#include <QString>
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

QVariant WorkstationSetting(db::DataModule& dm, int workstation, const QString& column);
// This workstation's setting from the data module's current Ibini row; empty when the list
// is closed or has no current row.
QVariant CurrentWorkstationValue(db::DataModule& dm, const QString& column);
// A 'T'/'F' switch stored at once as its own action; the data module's Ibini list reads it again.
void StoreWorkstationFlag(db::DataModule& dm, int workstation, const QString& column, bool on);

}  // namespace kelvora
