/*
 * Posts a dataset only while its state is Edit or Insert, and switches a field's background
 * together with whether it can be used.
 */
#include "staff/StaffForms.h"

#include "database/Dataset.h"

#include <QWidget>

namespace zovoza {

void PostIfEditing(db::Dataset& dataset) {
    if (dataset.state() == db::Dataset::State::Edit || dataset.state() == db::Dataset::State::Insert) dataset.post();
}

void SetLocked(QWidget* field, bool locked) {
    field->setEnabled(!locked);
    field->setStyleSheet(locked ? QStringLiteral("background-color: #C0C0C0;")
                                : QStringLiteral("background-color: white;"));
}

}  // namespace zovoza
