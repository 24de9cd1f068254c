/*
 * Picks the cell colours of the pre-order item list and sets the dark palette of the sale grids.
 * The cell colours come from a chain of early returns, so the order of the tests is the rule:
 * option rows first, then the origin, then the quantities.
 */
#include "frontdesk/products/OrderItemColours.h"

#include <QPalette>
#include <QWidget>

namespace kelvora {

void UseBlackGrid(QWidget* grid) {
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    grid->setPalette(palette);
}

CellColours OrderItemCellColours(const OrderItemState& row, const QString& column) {
    if (row.option != QLatin1String("F")) return {QColor(Qt::gray), std::nullopt};
    if (row.origin == 0) return {QColor(Qt::green), std::nullopt};
    if (row.origin == 1) return {QColor(Qt::cyan), std::nullopt};
    if (row.origin != 2) return {QColor(Qt::white), std::nullopt};
    // A received quantity that differs from the produced one stands out in its own column.
    if (column == QLatin1String("ATVETTMENNYISEG") && row.received != row.produced)
        return {QColor(Qt::black), QColor(Qt::yellow)};
    // Must precede the zero test below: 0 produced of 0 ordered is green, while 0 of 5 on a 'T'
    // line is yellow.
    if (row.produced == row.ordered) return {QColor(Qt::green), std::nullopt};
    if (row.orderedLine != QLatin1String("T")) return {QColor(Qt::white), std::nullopt};
    return {row.produced.isZero() ? QColor(Qt::yellow) : kPartlyProduced, std::nullopt};
}

}  // namespace kelvora
