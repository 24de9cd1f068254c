#pragma once
// The reads and writes of supplementary orders and returned goods: the listed store's stock
// (Raktarkeszlet, which the quantity dialog takes the product and price from), and "Felvesz":
// the lines gathered on the pattern row become a new business order, a return also moves its
// goods to the return store.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

enum class SupplementKind { Supplementary = 1, Returns = 2 };

enum class StockQuantityFilter { All, Positive, Zero, Negative, NonZero };  // "Mind" ">0" "=0" "<0" "<>0"
enum class StockKindFilter { All, Cakes, Accessories };                     // "Mind" "Süti" "Kellék"

QString StoreStockSql(StockQuantityFilter quantity, StockKindFilter kind);

// The new order's head as the item dialog gives it. The gathered lines are those `operatorKey`
// gathered for `unit` on the pattern row: one unit keys them in insert, list, move and delete.
struct SupplementOrder {
    SupplementKind kind = SupplementKind::Supplementary;
    QString name;
    QDateTime deadline;
    QDateTime now;
    int unit = 0;
    QVariant producer;  // ALKFELVETTE
    QString producerShortName;
    int operatorKey = 0;
    int store = 0;        // a return: the listed store
    int returnStore = 0;  // a return: where the goods go
    int deskUnit = 0;     // a return: the workstation's unit
};

class SupplementaryData {
public:
    explicit SupplementaryData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& stock();
    db::Dataset& gathered();
    db::Dataset& orderRows();   // KMTorzs, the gathered lines' own rows
    db::Dataset& orders();      // Rendjegy
    db::Dataset& warehouses();  // Raktar, its current row the listed store
    db::Dataset& units();       // Egyseg3, the units a supplementary order is for
    db::Dataset& stores();      // Raktar3, where returned goods go
    db::Dataset& producers();   // AlkGy
    // The return store the unit names (RAKTARAZON3); null when it names none.
    QVariant returnStoreOf(int unit);

    // The stock of the current Raktar row by the filters, staying on the row it was on.
    void reloadStock(StockQuantityFilter quantity, StockKindFilter kind);
    // How many lines wait on the pattern row for the operator and the unit.
    int gatheredCount(int unit, int operatorKey);
    // Names of the gathered products more of which would go back than store `store` holds.
    QStringList beyondStock(int unit, int operatorKey, int store);
    // One action: the head, its lines, the payment record and for a return the store move.
    // The new order's key.
    int createOrder(const SupplementOrder& order);
    // The return's lines as the returns note lists them (KMTorzs_Lekerdez, Melyik 2).
    void loadOrderLines(int order, int unit, int operatorKey);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
