#pragma once
// Small habits the staff program's windows share.
class QWidget;

namespace db {
class Dataset;
}

namespace zovoza {

// A pending edit or insert of the dataset is posted.
void PostIfEditing(db::Dataset& dataset);
// A field that does not apply now: disabled on silver; otherwise enabled on white.
void SetLocked(QWidget* field, bool locked);

}  // namespace zovoza
