#pragma once
// A drop-down over a dataset's rows (units, posts, stores, operators): the name shown, the key
// kept as the item's data.
#include <QString>
#include <QVariant>

class QComboBox;

namespace db {
class Dataset;
}

namespace kelvora {

// Fills `choice` from every row of `rows` (opened and read whole when need be) and stands on
// the key `wanted`, else on the first row.
void FillChoice(QComboBox* choice, db::Dataset& rows, const QString& nameField, const QVariant& wanted);

}  // namespace kelvora
