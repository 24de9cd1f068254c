#pragma once
// The pre-order list's reads: the order list (the data module's Rendjegy, which the
// point-of-sale screen reads the chosen order from afterwards), its count, the selected
// order's total and its lines (KMTorzs_Lekerdez and KMTorzs), and the shop units.
#include "database/Decimal.h"
#include "frontdesk/preorders/OrderListFilter.h"
#include "frontdesk/preorders/OrderReceipts.h"

#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class OrderListData {
public:
    explicit OrderListData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& orders();
    db::Dataset& lines();
    db::Dataset& orderRows();  // KMTorzs, the selected order's own rows
    db::Dataset& shopUnits();

    // Rebuilds and reopens the list; stands on the order `keep` when it is still listed, else
    // on the first. Rows are read as the grid shows them, both ways from the kept order.
    void reloadOrders(const OrderListFilter& filter, const QDateTime& now, const QVariant& keep);
    // How many orders the filter lets through.
    int countOrders(const OrderListFilter& filter, const QDateTime& now);
    // The key of the selected order; 0 without one.
    int selectedOrder();

    // The items' total of the order (PROC_KMTORZS_AR 9), options included.
    db::Decimal orderTotal(int order, int unit, int operatorKey);
    // The order's lines (Proc_KMTorzs_Lekerdez 2) and its KMTORZS rows; no order, no lines.
    void loadLines(int order, int unit, int operatorKey);

    // The production posts that make and print at least one of the order's lines.
    QList<ReceiptPost> receiptPosts(int order, int unit, int operatorKey);

    // Opens and at once closes Proc_KMTorzs_Gyartas_Lekerdez 2 after the order's lines changed.
    void touchProduction(int order);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
