#pragma once
// What the point-of-sale screen (TKajaeladas2) reads: the products on offer, the open lines
// of the current view as the item list shows them and as KMTORZS holds them, the order they
// belong to, the day summary's receipt and the heads its receipts print.
#include <QDateTime>
#include <QVariantMap>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The item list of one list mode (procmode::basketlines: the counter, a table, an order, the
// summary's receipt...).
struct SaleItemRequest {
    int mode = 0;
    int unit = 0;
    int operatorKey = 0;
    int counter = 0;     // kCounter
    int table = 0;       // kTable and kTableUnprinted
    QVariant receipt;    // kOrderToo: the summary's receipt
    QVariant order;      // the current order (other modes)
    QDateTime from, to;  // kEveryActiveDue
};

class PointOfSaleData {
public:
    explicit PointOfSaleData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& stock();                      // Raktarkeszlet, the products on offer
    db::Dataset& items();                      // KMTorzs_Lekerdez, the view's lines and options
    db::Dataset& lines();                      // KMTorzs, the view's open lines
    db::Dataset& orders();                     // Rendjegy as it stands
    db::Dataset& order();                      // Rendjegy, opened: the current order
    db::Dataset* summary();                    // Osszesito, the day summary's receipts; null when closed
    int currentOrder();                        // the current order's key, 0 for none
    QVariant summaryField(const char* field);  // of the summary's current receipt; null when closed

    // The lists the screen works over, opened when they are not.
    void openWorkingLists();
    // The item list and the line list of the request's mode, read whole.
    void loadItems(const SaleItemRequest& request);
    // The item list read again, back on `keepLine` (a KMTORZSAZON) when given.
    void rereadItems(int keepLine = 0);
    // KMTorzs and KMOTorzs read again where they are open.
    void rereadLineLists();

    // A till entry's payment kind, date, operator and unit names.
    QVariantMap tillEntry(int entry);
    // The head of a receipt as its receipt prints it.
    QVariantMap receiptHead(int receipt);
    // The origin, deadline and deposit of an order.
    QVariantMap depositHead(int order);

private:
    db::Dataset& opened(const QString& name);
    db::DataModule& dm_;
};

}  // namespace kelvora
