#pragma once
// What the single product sale (TKajaeladas) reads: the product's usual quantity, a product
// by its own barcode or by an extra barcode, the payer's member code, and the product with its
// stock and price in a warehouse as the sale shows them.
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// An extra barcode (KAJAEANOK): the product, the quantity and the price it sells at.
struct ExtraBarcodeSale {
    int product = 0;
    bool withdrawn = false;  // the product is not active
    db::Decimal quantity;
    db::Decimal price;
};

// The product as the sale shows it, with whether the warehouse has its stock row.
struct SaleProductInfo {
    QString name;
    int group = 0;
    bool depositProduct = false;
    db::Decimal depositFee;
    bool ageLimit = false;  // "18 év felett"
    bool hasStockRow = false;
};

// The product's stock row in a warehouse (Proc_Raktarkeszlet_Info).
struct SaleStockInfo {
    db::Decimal quantity;
    db::Decimal minimum;
    db::Decimal price;
};

class ProductSaleData {
public:
    explicit ProductSaleData(db::Connection& connection) : conn_(connection) {}

    // What the sale stored as it went is committed as the window closes.
    void keepSale();

    // KAJA.MENNYISEG, the quantity the product sells in; nothing when it has none.
    std::optional<db::Decimal> usualQuantity(int product);
    // The active product with this barcode (letter case ignored), the lowest key first.
    std::optional<int> activeProductByBarcode(const QString& code);
    // The active extra barcode, the lowest key first.
    std::optional<ExtraBarcodeSale> extraBarcode(const QString& code);
    // The member's code as stored (TAGOK.EAN); nothing when there is no such member.
    std::optional<QString> memberCode(int member);
    std::optional<SaleProductInfo> product(int product, int warehouse);
    SaleStockInfo stock(int product, int warehouse);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
