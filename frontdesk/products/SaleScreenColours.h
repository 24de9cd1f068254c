#pragma once
// Colours of the point-of-sale screen's grids: the item list by line origin and production
// state, the summary's lines, and the summary's receipts by origin, payment mode and, on the
// selected row, the business unit's own colour from the site's table.
#include "frontdesk/products/OrderItemColours.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace kelvora {

// The colour of a point-of-sale view on its radios, fields and item grid: lime (counter),
// aqua (table), yellow (pre-order), red (summary).
QColor PointOfSaleViewColour(int view);

// A cell of the item grid (DBGrid2). The ordered quantity counts rounded to a whole (halves to
// even); the received column stands out when it differs from the produced quantity so rounded.
CellColours SaleItemCellColours(const OrderItemState& row, const QString& column);

// A line of the summary (DBGrid3): options grey, products silver.
QColor SummaryLineTextColour(const QString& option);

// The site's business units with a colour of their own: unit short name and colour.
using UnitColourTable = QList<QPair<QString, QColor>>;
// Lines "short name=colour" ("#RRGGBB" or a colour name); blank lines, "#" or ";" comments
// and lines with no valid colour are skipped.
UnitColourTable ParseUnitColours(const QString& text);
// The table from the file, empty when there is none.
UnitColourTable LoadUnitColours(const QString& path);
// The site's file of unit colours, beside the program.
inline const QString kUnitColoursFile = QStringLiteral("Egysegszinek.txt");

// What a receipt row of the summary tells its colours by.
struct SummaryRowState {
    QVariant origin;        // ELADASHONNAN: 0 counter … 4 till movement
    QString modeShortName;  // ROVIDMEGNEV
    int paymentMode = 0;    // FIZMODAZON
    QString unitShortName;  // EGYSEGRNEV
};

// A cell of the receipt grid (DBGrid4); `modeColumn`: the cell shows the payment mode's short
// name. No background: the grid's own (the selection's on the selected row).
CellColours SummaryRowColours(const SummaryRowState& row, bool modeColumn, bool selected, const UnitColourTable& units);

}  // namespace kelvora
