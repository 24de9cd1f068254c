/*
 * Draws staff grid cells as text, writing decimals through FormatStaffNumber and other values as
 * the shared DatasetModel shows them. paint looks at the model first, then fills the cell, settles
 * the text colour and writes the value.
 */
#include "staff/StaffGrid.h"

#include "staff/StaffNumbers.h"

#include <QPainter>

namespace zovoza {

StaffGridDelegate::StaffGridDelegate(QObject* parent, std::function<QColor(const QModelIndex&)> rowColour)
    : ui::GridCellDelegate(parent), rowColour_(std::move(rowColour)) {}

QString StaffGridDelegate::cellText(const QVariant& value) {
    if (value.userType() == qMetaTypeId<db::Decimal>()) return FormatStaffNumber(value.value<db::Decimal>());
    return ui::DatasetModel::displayText(value);
}

void StaffGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    // A flag column, or an index whose model is not itself a DatasetModel, goes to the base
    // painting.
    if (!model || model->isFlagColumn(index.column())) {
        ui::GridCellDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    QColor colour = selected ? GridCellDelegate::selectedTextColor() : option.palette.text().color();
    // The row colour is asked for only on unselected rows, so it can't clash with the highlight.
    if (rowColour_ && !selected) {
        const QColor wanted = rowColour_(index);
        if (wanted.isValid()) colour = wanted;
    }
    painter->setPen(colour);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      cellText(index.data(Qt::EditRole)));
    painter->restore();
}

}  // namespace zovoza
