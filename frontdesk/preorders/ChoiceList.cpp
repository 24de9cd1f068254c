/*
 * Rebuilds a drop-down from a dataset read to its end, so that the wanted key is found even in
 * rows not loaded before.
 */
#include "frontdesk/preorders/ChoiceList.h"

#include "database/Dataset.h"

#include <QComboBox>

namespace kelvora {

void FillChoice(QComboBox* choice, db::Dataset& rows, const QString& nameField, const QVariant& wanted) {
    if (!rows.isOpen()) rows.open();
    rows.fetchAll();
    choice->clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        choice->addItem(rows.value(row, rows.fieldIndex(nameField)).toString(),
                        rows.value(row, rows.fieldIndex(QStringLiteral("AZON"))));
    // findData gives -1 for an unknown key; an empty list then stays at -1, without a selection.
    const int index = choice->findData(wanted);
    choice->setCurrentIndex(index >= 0 ? index : (choice->count() > 0 ? 0 : -1));
}

}  // namespace kelvora
