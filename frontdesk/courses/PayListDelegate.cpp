/*
 * Works out how a pay list cell looks: both overrides send the cell's index through lookOf, which
 * reads two columns of that row and hands them to the pay rules along with the column's field
 * name.
 */
#include "frontdesk/courses/PayListDelegate.h"

#include "database/Dataset.h"
#include "shared/DatasetModel.h"

namespace kelvora {

namespace {

QString rowText(const ui::DatasetModel& model, int row, const char* field) {
    db::Dataset* rows = model.dataset();
    // A closed dataset, a row past the end or an absent column all read as empty text.
    if (!rows || !rows->isOpen() || row >= rows->recordCount()) return {};
    const int column = rows->fieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : rows->value(row, column).toString();
}

}  // namespace

PayCellLook PayListDelegate::lookOf(const QModelIndex& index, bool selected) const {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    if (!model) return PayCellColours(list_, {}, {}, {}, selected);
    return PayCellColours(list_, model->columnField(index.column()).toUpper(), rowText(*model, index.row(), "ORATIPUS"),
                          rowText(*model, index.row(), "ELLENORIZVE"), selected);
}

QColor PayListDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const {
    return lookOf(index, selected).text;
}

std::optional<bool> PayListDelegate::cellCheckBox(const QModelIndex& index) const {
    const PayCellLook look = lookOf(index, false);
    // No value means the cell has no box at all, while false means a box that is not ticked.
    if (!look.checkBox) return std::nullopt;
    return look.ticked;
}

}  // namespace kelvora
