#pragma once
// Opening a data module's dataset only when it is closed.
#include <QString>

namespace db {

class DataModule;
class Dataset;

// The named dataset (or the one given), opened first when it is closed; an open one stays on
// the row it stands on.
Dataset& opened(DataModule& dm, const QString& name);
Dataset& opened(Dataset& list);

}  // namespace db
