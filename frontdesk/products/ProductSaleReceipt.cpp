/*
 * Fills two report layouts from one stored KTORZS movement: prepare() for the ordinary receipt and
 * prepareCredit() for the credit slip. Both load the layout first, then read the rows, attach them
 * and set the texts, and last prepare the pages with the time given by the caller.
 */
#include "frontdesk/products/ProductSaleReceipt.h"

#include "core/ReportRows.h"
#include "core/SaleChecks.h"
#include "report/Report.h"

#include <stdexcept>

namespace kelvora {
namespace {

// The movement as sold: quantity and total positive.
const QString kSoldProduct = QStringLiteral(
    "select K.MEGNEV, K.EAN, KT.KAJAAR, abs(KT.MENNYISEG) as MENNYISEG, "
    "abs(cast(KT.MENNYISEG as double precision) * KT.KAJAAR) as OSSZAR, F.MEGNEV as MEGNEV1, KT.DATUM, A.NEV, KT.AZON "
    "from KTORZS KT join KAJA K on K.AZON = KT.KAJAAZON join FIZMOD F on F.AZON = KT.FIZMODAZON "
    "join ALK A on A.AZON = KT.ALKAZON where KT.AZON = :A");
const QString kPayer = QStringLiteral("select NEV, EAN from TAGOK where AZON = :A");

// Turns a failed load into an exception, so no report is filled without its layout.
void load(report::Report& r, const QString& file) {
    QString error;
    if (!r.load(file, &error)) throw std::runtime_error(error.toStdString());
}

// Goes through double because OSSZAR is computed as one in the select; four decimals are kept.
db::Decimal decimalOf(const QVariant& v) { return db::Decimal::fromDouble(v.toDouble(), 4); }

}  // namespace

report::PreparedReport ProductSaleReceipt::prepare(db::Connection& conn, const ProductReceiptData& data,
                                                   const QDateTime& now) {
    report::Report r;
    load(r, QStringLiteral(":/reports/kaja_eladas.xml"));
    RowSource movement(QStringLiteral("frxDBKTorzsQuery1"), FirstRow(conn, kSoldProduct, data.movement));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(conn, data.sellerId));
    // The report is given the address of each source, so both have to live until prepare() has
    // run.
    r.setDataSource(&movement);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    // A payerId of 0 means no payer: TAGOK is not queried and both memos below become empty,
    // without a bare "()".
    const QVariantMap payer = data.payerId != 0 ? FirstRow(conn, kPayer, data.payerId) : QVariantMap();
    r.setText(QStringLiteral("Memo2"), payer.value(QStringLiteral("NEV")).toString());
    r.setText(QStringLiteral("Memo5"),
              payer.isEmpty()
                  ? QString()
                  : QStringLiteral("(") + payer.value(QStringLiteral("EAN")).toString() + QStringLiteral(")"));
    return r.prepare(now);
}

report::PreparedReport ProductSaleReceipt::prepareCredit(db::Connection& conn, const ProductReceiptData& data,
                                                         const QDateTime& now) {
    report::Report r;
    load(r, QStringLiteral(":/reports/hitel_blokk.xml"));
    // The sold row is not attached as a source here; its values go into the layout as ready text
    // through SetItemTail.
    const QVariantMap sold = FirstRow(conn, kSoldProduct, data.movement);
    // The payer is read without a test for 0, as a credit sale needs a member to charge.
    RowSource member(QStringLiteral("frxDBTagok"), FirstRow(conn, kPayer, data.payerId));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(conn, data.sellerId));
    r.setDataSource(&member);
    r.setDataSource(&seller);
    const QString total = OperatorAmountText(decimalOf(sold.value(QStringLiteral("OSSZAR"))));
    SetItemTail(r, data.operatorName, QStringLiteral("Hitel"), sold.value(QStringLiteral("MEGNEV")).toString(),
                OperatorAmountText(decimalOf(sold.value(QStringLiteral("MENNYISEG")))),
                OperatorAmountText(decimalOf(sold.value(QStringLiteral("KAJAAR")))), total);
    return r.prepare(now);
}

}  // namespace kelvora
