/*
 * Turns an invoice's cancellation flag, its link to another invoice and its payment mode into one
 * text colour. The grid delegate gets it for each unselected cell through invoiceRowColour, which
 * reads the row's fields. The legend names the same four colours a second time, so a change to one
 * has to be made in both places.
 */
#include "core/InvoiceListColours.h"

#include "core/CashLedgerEntry.h"
#include "database/Dataset.h"

#include <QLabel>

namespace kelvora {

QColor stornoListColour(const QString& cancelled, bool cancelsAnother, int paymentMode) {
    // The payment mode counts only while the flag is "F"; for any other value the link alone
    // decides between maroon and grey.
    if (cancelled == QLatin1String("F"))
        return paymentMode == paymentKey(PaymentMode::Cash) ? QColor(Qt::blue) : QColor(Qt::darkGreen);
    return cancelsAnother ? kInvoiceMaroon : QColor(Qt::gray);
}

QColor invoiceRowColour(const db::Dataset& list, int row) {
    const auto at = [&](const char* f) { return list.value(row, list.fieldIndex(QString::fromLatin1(f))); };
    return stornoListColour(at("STORNOZOTT").toString(), !at("STORNOSZAMLAAZON").isNull(), at("FIZMODAZON").toInt());
}

void colourInvoiceLegend(QLabel* cash, QLabel* transfer, QLabel* cancelling, QLabel* cancelled) {
    const std::pair<QLabel*, QColor> legend[] = {
        {cash, Qt::blue}, {transfer, Qt::darkGreen}, {cancelling, kInvoiceMaroon}, {cancelled, Qt::gray}};
    for (const auto& [label, colour] : legend) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

QColor InvoiceListDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                           bool selected) const {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    const db::Dataset* d = model ? model->dataset() : nullptr;
    // A row at or past recordCount is not looked up in the dataset; it takes the grid's own
    // colour.
    if (selected || !d || index.row() >= d->recordCount())
        return ui::GridCellDelegate::cellTextColour(index, option, selected);
    return invoiceRowColour(*d, index.row());
}

}  // namespace kelvora
