#pragma once
// A new product as the new-product dialog and the workbook import write it: one call of
// PROC_KAJA_BESZURAS, which makes the product active with a stock row in every warehouse
// at the given sale and purchase price. And the look-ups behind the dialog's warnings:
// names and barcodes are not kept unique, the operator is only told.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataModule;
}  // namespace db

namespace kelvora {

struct NewProductValues {
    QVariant key;  // null: the database gives the key (only the import names one)
    QString name;
    QString barcode;
    QString remark;
    int coreTemperature = 0;
    int shelfLife = 1;
    QVariant vatKey;
    QVariant groupKey;
    QVariant saleUnitKey;
    db::Decimal saleQuantity = db::Decimal::fromInt(1);
    QVariant boxUnitKey;
    db::Decimal boxQuantity = db::Decimal::fromInt(1);
    db::Decimal salePrice;
    db::Decimal purchasePrice;
    QVariant manufacturerKey;
    QVariant supplierKey;
    db::Decimal unitWeight = db::Decimal::fromInt(1);
    QVariant productionGroupKey;
    QVariant productionPostKey;
    // LELTAROZASBAN, ALAPANYAG, FELKESZTERMEK, KESZTERMEK, KALKULACIONAL, BEVETELEZESNEL,
    // GYARTASNAL, ELADASNAL, OPCIOKNAL, KILOSAR
    bool inventory = false;
    bool rawMaterial = false;
    bool semiFinished = false;
    bool finished = true;
    bool inRecipes = false;
    bool inGoodsReceipt = true;
    bool inProduction = false;
    bool forSale = true;
    bool asOption = false;
    bool byKilo = true;
    int operatorKey = 0;
};

// Writes the product (P_Kaja_Beszuras); no commit: the caller's action does it. Returns the
// new product's key. Throws db::DbError.
int InsertProduct(db::DataModule& dm, const NewProductValues& values);

// The name of an active product whose name equals `name`, letter case ignored.
std::optional<QString> ActiveProductNamed(db::Connection& connection, const QString& name);
// The name of the first active product whose barcode equals `barcode`, letter case ignored.
std::optional<QString> ActiveProductWithBarcode(db::Connection& connection, const QString& barcode);

}  // namespace kelvora
