#pragma once
// The data module's product lists the product, stock, sale and pass windows share, by what
// they hold: the products on sale and the stock of the warehouse in force.
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class ProductLists {
public:
    explicit ProductLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& products() const;  // Kaja: the active products
    db::Dataset& stock() const;     // Raktarkeszlet: the warehouse's stock rows

    // The lists a data module may not hold (another program's, a test's): null then.
    db::Dataset* findProducts() const;
    db::Dataset* findStock() const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
