/*
 * Stores a new product through P_Kaja_Beszuras and finds active products that already bear a name
 * or a barcode. InsertProduct does not look for duplicates itself, so a caller that wants to
 * prevent them asks ActiveProductNamed and ActiveProductWithBarcode beforehand. Both go through
 * firstActiveName and return the name of the product found, or nothing.
 */
#include "frontdesk/products/NewProduct.h"

#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

// Both sides upper-cased by the database, so accented letters compare as the lists show them;
// the expression indexes on KAJA keep it a seek.
std::optional<QString> firstActiveName(db::Connection& connection, const QString& column, const QString& text) {
    // The column name is put into the statement as text, because a parameter cannot stand for a
    // column. It must therefore be a fixed name, as in the two callers below; the searched text is
    // bound as :T.
    db::Query q(connection, QStringLiteral("Query1"));
    // The first by name, as the product list would find it.
    q.setSql(QStringLiteral("select min(MEGNEV) from KAJA where upper(%1) = upper(cast(:T as varchar(100))) "
                            "and AKTIV = 'T'")
                 .arg(column));
    q.setParam(QStringLiteral("T"), text);
    q.open();
    // min gives a row even when nothing matches, so the null in it is what means "not found".
    if (q.eof() || q.field(0).isNull()) return std::nullopt;
    return q.field(0).toString();
}

}  // namespace

int InsertProduct(db::DataModule& dm, const NewProductValues& v) {
    db::StoredProc& p = dm.proc(QStringLiteral("P_Kaja_Beszuras"));
    // The procedure object comes from the data module by reference, so values left from an earlier
    // insert are cleared before the new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("AZON"), v.key);
    p.setParam(QStringLiteral("MEGNEV"), v.name);
    p.setParam(QStringLiteral("EAN"), v.barcode);
    p.setParam(QStringLiteral("MAGHOM"), v.coreTemperature);
    p.setParam(QStringLiteral("SZAVATOSSAG"), v.shelfLife);
    p.setParam(QStringLiteral("AFAKULCSAZON"), v.vatKey);
    p.setParam(QStringLiteral("KAJACSOPAZON"), v.groupKey);
    // The sale unit and quantity use the plain names, those of the box the names ending in 2. The
    // types are the same, so the compiler would not notice a swap.
    p.setParam(QStringLiteral("MERTEKEAZON"), v.saleUnitKey);
    p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(v.saleQuantity));
    p.setParam(QStringLiteral("MERTEKEAZON2"), v.boxUnitKey);
    p.setParam(QStringLiteral("MENNYISEG2"), QVariant::fromValue(v.boxQuantity));
    p.setParam(QStringLiteral("MEGJEGY"), v.remark);
    p.setParam(QStringLiteral("AR"), QVariant::fromValue(v.salePrice));
    p.setParam(QStringLiteral("BESZERAR"), QVariant::fromValue(v.purchasePrice));
    p.setParam(QStringLiteral("KAJAGYARTOAZON"), v.manufacturerKey);
    p.setParam(QStringLiteral("BESZALLITOAZON"), v.supplierKey);
    p.setParam(QStringLiteral("MENNYSZORZO"), QVariant::fromValue(v.unitWeight));
    p.setParam(QStringLiteral("LELTAROZASBAN"), flagText(v.inventory));
    p.setParam(QStringLiteral("ALAPANYAG"), flagText(v.rawMaterial));
    p.setParam(QStringLiteral("FELKESZTERMEK"), flagText(v.semiFinished));
    p.setParam(QStringLiteral("KESZTERMEK"), flagText(v.finished));
    p.setParam(QStringLiteral("KALKULACIONAL"), flagText(v.inRecipes));
    p.setParam(QStringLiteral("BEVETELEZESNEL"), flagText(v.inGoodsReceipt));
    p.setParam(QStringLiteral("GYARTASNAL"), flagText(v.inProduction));
    p.setParam(QStringLiteral("ELADASNAL"), flagText(v.forSale));
    p.setParam(QStringLiteral("OPCIOKNAL"), flagText(v.asOption));
    p.setParam(QStringLiteral("KILOSAR"), flagText(v.byKilo));
    p.setParam(QStringLiteral("KAJAGYCSOPAZON"), v.productionGroupKey);
    p.setParam(QStringLiteral("KAJAGYPOSZTAZON"), v.productionPostKey);
    p.setParam(QStringLiteral("ALKAZON"), v.operatorKey);
    p.execute();
    // The key comes from the procedure's output and can be read only after execute; a null there
    // would turn into 0.
    return p.output(QStringLiteral("AZONOSITO")).toInt();
}

std::optional<QString> ActiveProductNamed(db::Connection& connection, const QString& name) {
    return firstActiveName(connection, QStringLiteral("MEGNEV"), name);
}

std::optional<QString> ActiveProductWithBarcode(db::Connection& connection, const QString& barcode) {
    return firstActiveName(connection, QStringLiteral("EAN"), barcode);
}

}  // namespace kelvora
