#pragma once
// A basket's totals as the point of sale and its payment dialog show them: the products and
// options apart (PROC_KMTORZS_AR) and the VAT split by rate (PROC_KMTORZS_AFA).
#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Connection;
}

namespace kelvora {

// Whose basket: the mode (procmode::basketprice / basketvat) and the keys it reads.
struct BasketKeys {
    int mode = 0;
    QVariant order;    // RENDJEGYAZON
    QVariant table;    // ASZTALSZAM
    QVariant counter;  // PULTSZAM (the VAT split only)
    QVariant unit;
    QVariant operatorKey;
};

struct BasketPrices {
    QVariant products;  // KAJAAR
    QVariant options;   // EGYSEGAR
};
BasketPrices ReadBasketPrices(db::Connection& connection, const BasketKeys& keys);

// One VAT rate of the basket: its amount (null when the basket has nothing at it) and name.
struct BasketVatRate {
    QVariant amount;
    QString name;
};
std::array<BasketVatRate, 4> ReadBasketVat(db::Connection& connection, const BasketKeys& keys);

}  // namespace kelvora
