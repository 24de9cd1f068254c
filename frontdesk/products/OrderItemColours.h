#pragma once
// Colours of the pre-order item list (the lower grid of TKajarendelestetelek) by a row's
// origin and its production and receipt state, one cell at a time.
#include "database/Decimal.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace kelvora {

// The sale dialogs' lists: white text on black.
void UseBlackGrid(QWidget* grid);

// What a row of the item list (Proc_KMTorzs_Lekerdez) tells its colours by.
struct OrderItemState {
    QString option;  // OPCIO: 'F' a product line, anything else an option row
    int origin = 0;  // HONNAN: 0 counter, 1 table, 2 pre-order
    db::Decimal ordered;
    db::Decimal produced;
    db::Decimal received;
    QString orderedLine;  // RENDELES
};

struct CellColours {
    QColor text;
    std::optional<QColor> background;  // none: the grid's own
};

// The light red of a pre-order line produced in part.
inline const QColor kPartlyProduced = QColor(0xFD, 0x87, 0x87);

// The colours of the cell of field `column` (the received quantity is "ATVETTMENNYISEG");
// quantities are compared exactly.
CellColours OrderItemCellColours(const OrderItemState& row, const QString& column);

}  // namespace kelvora
