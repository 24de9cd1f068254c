/*
 * Switches the shared product and stock lists between the queries the screens need. Each switch
 * closes the stock list, changes its options and text, and opens it again, except that
 * RestoreStockProducts may leave it closed. The warehouse parameter :azon is not bound here, so
 * the stock list has to bring it along. What OfferSaleProducts returns is meant to come back as
 * the reopen argument of RestoreStockProducts.
 */
#include "frontdesk/products/SaleProducts.h"

#include "core/ProductLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"

#include <QVariant>
#include <vector>

namespace kelvora {
namespace {

// The product drives the join, so the list follows the product name index instead of
// sorting every stock row first; the stock row comes through its warehouse index.
const QString kSaleProducts = QStringLiteral(
    "select * from RAKTARKESZLET RK right join KAJA K on RK.kajaazon=K.azon and RK.raktarazon=:azon "
    "where K.kajacsopazon<>3 and K.kesztermek='T' and K.eladasnal='T' and RK.Aktiv='T'");
const QString kProducts = QStringLiteral("select * from KAJA where aktiv='T' and kajacsopazon<>3 order by megnev");

db::Dataset& stockList(db::DataModule& dm) { return ProductLists(dm).stock(); }

void reopenProducts(db::DataModule& dm) {
    db::Dataset& products = ProductLists(dm).products();
    products.close();
    products.setSql(kProducts);
    products.open();
}

}  // namespace

// The right join yields products without a stock row too, but their RK.Aktiv is null, so the where
// clause drops them. The narrowing is glued on behind that clause and brings its own leading space
// and "and".
QString StockListSql(const QString& narrowing) {
    // Driven by the product as the sale list is: a screenful read down the name index, no sort.
    return QStringLiteral(
               "select * from RAKTARKESZLET RK right join KAJA K on RK.kajaazon=K.azon and RK.raktarazon=:azon "
               "where K.kajacsopazon<>3 and RK.Aktiv='T'") +
           narrowing + QStringLiteral(" order by K.megnev");
}

void OfferReceiptProducts(db::DataModule& dm) {
    db::Dataset& stock = stockList(dm);
    stock.close();
    // A changed copy of the current options is set back, so settings other than the seek columns
    // and the key stay.
    db::DatasetOptions options = stock.options();
    options.seek = db::SeekColumns{QStringLiteral("MEGNEV"), QStringLiteral("K.megnev"), QStringLiteral("K.azon")};
    options.keyField = QStringLiteral("KAJAAZON");
    stock.setOptions(options);
    stock.setSql(StockListSql(QStringLiteral(" and K.Bevetelezesnel='T'")));
    stock.open();
}

bool OfferSaleProducts(db::DataModule& dm, bool streetOnly) {
    reopenProducts(dm);
    db::Dataset& stock = stockList(dm);
    // Asked before the close, after which the answer would be lost.
    const bool wasOpen = stock.isOpen();
    stock.close();
    db::DatasetOptions options = stock.options();
    options.seek = db::SeekColumns{QStringLiteral("MEGNEV"), QStringLiteral("K.megnev"), QStringLiteral("K.azon")};
    options.keyField = QStringLiteral("KAJAAZON");
    stock.setOptions(options);
    stock.setSql(kSaleProducts + (streetOnly ? QStringLiteral(" and K.Utcainal='T'") : QString()) +
                 QStringLiteral(" order by K.megnev"));
    stock.open();
    return wasOpen;
}

void RestoreStockProducts(db::DataModule& dm, bool reopen) {
    reopenProducts(dm);
    db::Dataset& stock = stockList(dm);
    stock.close();
    db::DatasetOptions options = stock.options();
    // Takes back the seek columns and the product key, since this query is searched by AZON again.
    options.seek = db::SeekColumns{};
    options.keyField = QStringLiteral("AZON");
    stock.setOptions(options);
    stock.setSql(StockListSql());
    // Left closed unless a window behind the screen reads it.
    if (reopen) stock.open();
}

bool LocateSaleProductByBarcode(db::DataModule& dm, const QString& code) {
    std::vector<int> products;
    {
        db::Query q(dm.connection());
        // Products may share a barcode; the name order decides which is tried first.
        q.setSql(QStringLiteral("select AZON from KAJA where UPPER(EAN) = :C order by MEGNEV, AZON"));
        q.setParam(QStringLiteral("C"), code.toUpper());
        for (q.open(); !q.eof(); q.next()) products.push_back(q.field(0).toInt());
    }
    db::Dataset& stock = stockList(dm);
    // Keys found but not offered are passed over: with 12 and 40 found and only 40 in the list, 40
    // becomes current.
    for (int product : products)
        if (stock.locate(QStringLiteral("KAJAAZON"), product)) return true;
    return false;
}

}  // namespace kelvora
