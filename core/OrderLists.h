#pragma once
// The data module's order lists the point of sale, the sale's payment, the pre-orders, the
// production and the day summary share, by what they hold: the orders (receipts), their lines,
// the lines gathered for the screen and the shops' units.
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class OrderLists {
public:
    explicit OrderLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& orders() const;     // Rendjegy: the orders' heads
    db::Dataset& lines() const;      // KMTorzs: the current order's lines
    db::Dataset& gathered() const;   // KMTorzs_Lekerdez: the lines as the screens list them
    db::Dataset& shopUnits() const;  // Egyseg2: the units with a shop

    // The lists a data module may not hold (another program's, a test's): null then.
    db::Dataset* findOrders() const;
    db::Dataset* findShopUnits() const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
