#pragma once
// The receipts of a pre-order printed from the order list: the whole order, and for an order
// made at several production posts the whole order marked with their number followed by one
// receipt per post ("3/1" … "3/3" with the post's name) listing that post's lines.
#include "core/ProductRoles.h"

#include <QList>
#include <QString>

namespace kelvora {

// A production post that makes and prints at least one of the order's lines.
struct ReceiptPost {
    int key = 0;
    QString name;
};

// The marks of each receipt "Poszt" prints, in order.
QList<ReceiptPostMarks> PostReceiptPlan(const QList<ReceiptPost>& posts);

// The amounts handed to the point-of-sale screen as the list shows them.
struct OrderReceiptAmounts {
    QString payable;
    QString total;
};

// "&Blokk", "&R.előleg" and "Poszt" through the point-of-sale screen's receipts.
void PrintOrderReceipt(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts);
void PrintDepositReceipt(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts);
void PrintPostReceipts(OrderReceiptPrinter& printer, const OrderReceiptAmounts& amounts,
                       const QList<ReceiptPost>& posts);

}  // namespace kelvora
