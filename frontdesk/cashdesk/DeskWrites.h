#pragma once
// How the cash desk's windows write: a stored procedure as an action of its own, and a list
// read again on the row just added.
#include <QVariantMap>

namespace db {
class DataModule;
}

namespace kelvora {

// The parameters set by name, executed, committed; a refusal of the database rolls back and
// reaches the caller.
void RunProcedure(db::DataModule& dm, const QString& procedure, const QVariantMap& params);

// The data module's list is in name order: the row just added is found by its key.
void ShowAddedRow(db::DataModule& dm, const QString& list, const QVariant& key);

}  // namespace kelvora
