/*
 * Drives the point-of-sale screen's receipt printer for pre-orders. Marks and amounts are set on
 * the printer first and the print call then uses them, so the setters must come before it.
 */
#include "frontdesk/preorders/OrderReceipts.h"

namespace kelvora {

namespace {
constexpr int kPreOrderReceipt = 2;
}

// Three posts give four entries: "3" for the whole order with no post key, then "3/1", "3/2" and
// "3/3" with name and key. Fewer than two posts give one unmarked entry.
QList<ReceiptPostMarks> PostReceiptPlan(const QList<ReceiptPost>& posts) {
    if (posts.size() < 2) return {ReceiptPostMarks{}};
    const QString count = QString::number(posts.size());
    QList<ReceiptPostMarks> plan{ReceiptPostMarks{true, count, QString(), QVariant()}};
    for (int i = 0; i < posts.size(); ++i)
        plan.append(ReceiptPostMarks{true, count + QLatin1Char('/') + QString::number(i + 1), posts[i].name,
                                     QVariant(posts[i].key)});
    return plan;
}

// Clears the marks first, since they stay on the printer between receipts.
void PrintOrderReceipt(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts) {
    printer.SetPostMarks({});
    printer.SetOrderReceiptAmounts(kPreOrderReceipt, amounts.payable, amounts.total);
    printer.PrintOrderReceipt();
}

void PrintDepositReceipt(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts) {
    printer.SetOrderReceiptAmounts(kPreOrderReceipt, amounts.payable, amounts.total);
    printer.PrintDepositReceipt();
}

void PrintPostReceipts(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts,
                       const QList<ReceiptPost>& posts) {
    for (const ReceiptPostMarks& marks : PostReceiptPlan(posts)) {
        printer.SetPostMarks(marks);
        printer.SetOrderReceiptAmounts(kPreOrderReceipt, amounts.payable, amounts.total);
        printer.PrintOrderReceipt();
    }
    // The next plain receipt carries no marks.
    printer.SetPostMarks({});
}

}  // namespace kelvora
