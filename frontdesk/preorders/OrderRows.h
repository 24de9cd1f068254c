#pragma once
// The data module's KMTorzs: the KMTORZS rows of the current Rendjegy row, which the product
// dialogs and the order windows change lines through; and rows read whole for the prints.
#include <QList>
#include <QVariantMap>

namespace db {
class DataModule;
}  // namespace db

namespace kelvora {

// Reopens KMTorzs as the detail of Rendjegy (the point-of-sale screen may have left its own
// statement on it).
void ReopenOrderRows(db::DataModule& dm);

// Every row of a select with the given parameters, by upper-cased field names; amounts as
// numbers the report layer formats.
QList<QVariantMap> RowsOf(db::DataModule& dm, const QString& sql, const QVariantMap& params);

}  // namespace kelvora
