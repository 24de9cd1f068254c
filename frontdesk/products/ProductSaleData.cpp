/*
 * Answers the look-ups of a product sale, each with a query or procedure of its own on a
 * connection it borrows and must not outlive. A barcode is tried as a product's own or as an extra
 * one by separate calls, and the key found then leads to product() and stock(). Missing rows come
 * back as an empty optional. The one call that ends work on the connection is keepSale().
 */
#include "frontdesk/products/ProductSaleData.h"

#include "core/SaleChecks.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

// Runs a select with its one parameter; the query stands on the first row (eof() without one).
void openWith(db::Query& q, const QString& sql, const QString& param, const QVariant& value) {
    // The text has to be set before the parameter, which is bound by its name in that text.
    q.setSql(sql);
    q.setParam(param, value);
    q.open();
}

}  // namespace

// A retaining commit makes the work permanent but keeps the transaction context open, so the
// connection can go on being used.
void ProductSaleData::keepSale() { conn_.commitRetaining(); }

std::optional<db::Decimal> ProductSaleData::usualQuantity(int product) {
    db::Query q(conn_, QStringLiteral("KajaMennyiseg"));
    openWith(q, QStringLiteral("select MENNYISEG from KAJA where AZON = :A"), QStringLiteral("A"), product);
    // A missing product and a product with a NULL quantity give the same empty answer.
    if (q.eof() || q.isNull(0)) return std::nullopt;
    return AmountOf(q.field(0));
}

// When several active products share a code the lowest key wins: of 7 and 12 it is 7 each time.
std::optional<int> ProductSaleData::activeProductByBarcode(const QString& code) {
    db::Query q(conn_, QStringLiteral("KajaVonalkod"));
    openWith(q,
             QStringLiteral("select AZON from KAJA where upper(EAN) = upper(:C) and AKTIV = 'T' order by AZON rows 1"),
             QStringLiteral("C"), code);
    if (q.eof()) return std::nullopt;
    return q.field(0).toInt();
}

// Just the barcode row has to be active. A product that is not active is still returned, marked
// `withdrawn`, so the caller can tell it from an unknown code. Unlike the own barcode, the code is
// compared with its letter case.
std::optional<ExtraBarcodeSale> ProductSaleData::extraBarcode(const QString& code) {
    db::Query q(conn_, QStringLiteral("KajaVonalkod"));
    openWith(q,
             QStringLiteral(
                 "select E.KAJAAZON, E.MENNYISEG, E.AR, K.AKTIV from KAJAEANOK E join KAJA K on K.AZON = E.KAJAAZON "
                 "where E.AKTIV = 'T' and E.EAN = :C order by E.AZON rows 1"),
             QStringLiteral("C"), code);
    if (q.eof()) return std::nullopt;
    ExtraBarcodeSale sale;
    sale.product = q.field(0).toInt();
    sale.withdrawn = q.field(3).toString() == QLatin1String("F");
    sale.quantity = AmountOf(q.field(1));
    sale.price = AmountOf(q.field(2));
    return sale;
}

std::optional<QString> ProductSaleData::memberCode(int member) {
    db::Query q(conn_, QStringLiteral("FizetoKod"));
    openWith(q, QStringLiteral("select EAN from TAGOK where AZON = :T"), QStringLiteral("T"), member);
    if (q.eof()) return std::nullopt;
    // A member without a stored code gives an empty string, not an empty optional.
    return q.field(0).toString();
}

// The stock rows are counted in a subselect rather than joined, so a product without one in the
// warehouse is still found, with `hasStockRow` false.
std::optional<SaleProductInfo> ProductSaleData::product(int product, int warehouse) {
    db::Query q(conn_, QStringLiteral("KajaEladasTermek"));
    q.setSql(
        QStringLiteral("select K.MEGNEV, K.KAJACSOPAZON, K.BETETES, K.BETETDIJ, K.TIZENNYOLCEVFELETT, "
                       "(select count(*) from RAKTARKESZLET R where R.KAJAAZON = K.AZON and R.RAKTARAZON = :R) "
                       "from KAJA K where K.AZON = :K"));
    q.setParam(QStringLiteral("K"), product);
    q.setParam(QStringLiteral("R"), warehouse);
    q.open();
    if (q.eof()) return std::nullopt;
    SaleProductInfo info;
    info.name = q.field(0).toString();
    info.group = q.field(1).toInt();
    info.depositProduct = flagOn(q.field(2));
    info.depositFee = AmountOf(q.field(3));
    info.ageLimit = flagOn(q.field(4));
    info.hasStockRow = q.field(5).toInt() > 0;
    return info;
}

// The result does not say whether a stock row exists; `hasStockRow` from product() answers that.
SaleStockInfo ProductSaleData::stock(int product, int warehouse) {
    db::StoredProc info(conn_, QStringLiteral("Proc_Raktarkeszlet_Info"));
    info.setParam(QStringLiteral("KAJAAZON"), product);
    info.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    info.execute();
    SaleStockInfo stock;
    stock.quantity = AmountOf(info.output(QStringLiteral("MENNYISEG")));
    stock.minimum = AmountOf(info.output(QStringLiteral("MINKESZLET")));
    stock.price = AmountOf(info.output(QStringLiteral("AR")));
    return stock;
}

}  // namespace kelvora
