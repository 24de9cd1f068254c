#pragma once
// The staff program's grid cells: amounts with thousands points and decimal comma, and a
// row colour a list may ask for (a membership whose group rights apply is red).
#include "shared/DBGrid.h"

#include <functional>

namespace zovoza {

class StaffGridDelegate : public ui::GridCellDelegate {
    Q_OBJECT
public:
    // `rowColour`: the text colour of a row (by its index), invalid for the usual one.
    explicit StaffGridDelegate(QObject* parent, std::function<QColor(const QModelIndex&)> rowColour = {});
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell's value as the staff grids show it.
    static QString cellText(const QVariant& value);

private:
    std::function<QColor(const QModelIndex&)> rowColour_;
};

}  // namespace zovoza
