#pragma once
// How the pre-order windows draw an order's lines: by origin and production, option lines grey,
// the selected cell in the system's colours.
#include "shared/DBGrid.h"

#include <QVariant>

namespace kelvora {

// A field of the grid row's dataset row; null outside the rows read.
QVariant RowValue(const QModelIndex& index, const char* field);

class OrderLineDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

}  // namespace kelvora
