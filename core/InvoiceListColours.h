#pragma once
// The outgoing-invoice list's colours, the same in the invoice dialog's storno list and in the
// outgoing-invoices window: blue cash, green other payment, grey a cancelled invoice, maroon a
// cancelling one; the paid column stays a check box.
#include "shared/DBGrid.h"

#include <QColor>
#include <QString>

class QLabel;
namespace db {
class Dataset;
}

namespace kelvora {

QColor stornoListColour(const QString& cancelled, bool cancelsAnother, int paymentMode);
// The colour of a row of the list by its STORNOZOTT, STORNOSZAMLAAZON and FIZMODAZON.
QColor invoiceRowColour(const db::Dataset& list, int row);
// The legend's maroon.
inline const QColor kInvoiceMaroon(0x80, 0x00, 0x00);

// The legend beside the list: "Készpénzes" blue, "Átutalásos" green, "Stornó" (a cancelling
// invoice) maroon, "Stornózott" (a cancelled one) grey, as the rows are drawn.
void colourInvoiceLegend(QLabel* cash, QLabel* transfer, QLabel* cancelling, QLabel* cancelled);

// Every cell's font in its row's colour; a selected cell keeps the grid's own colours.
class InvoiceListDelegate : public ui::GridCellDelegate {
    Q_OBJECT
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

}  // namespace kelvora
