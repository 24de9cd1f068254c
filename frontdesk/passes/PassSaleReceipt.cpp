/*
 * Builds the two printed slips of a pass sale, the normal receipt and the credit slip, from rows
 * read freshly by key. Each method loads its layout, attaches the rows under the data source names
 * the layout uses, sets the remaining texts and returns the prepared report; the sale must already
 * be stored, or there is no row to read.
 */
#include "frontdesk/passes/PassSaleReceipt.h"

#include "core/ReportRows.h"
#include "core/SaleChecks.h"
#include "report/Report.h"

#include <stdexcept>

namespace kelvora {
namespace {

// The inner joins drop the row altogether if its type, payment mode or operator is missing. The
// aliases MEGNEV1 and NEV1 name the payment mode and the operator, keeping MEGNEV for the pass
// type.
const QString kSoldPass = QStringLiteral(
    "select B.MEGNEV, BT.BERLETAR, F.MEGNEV as MEGNEV1, BT.DATUM, A.NEV as NEV1, BT.EAN, BT.AZON "
    "from BTORZS BT join BERLETEK B on B.AZON = BT.BERLETEKAZON join FIZMOD F on F.AZON = BT.FIZMODAZON "
    "join ALK A on A.AZON = BT.ALKAZON where BT.AZON = :A");

void load(report::Report& r, const QString& file) {
    QString error;
    // A layout that fails to load ends the receipt with an exception, so no partly filled report
    // is returned.
    if (!r.load(file, &error)) throw std::runtime_error(error.toStdString());
}

}  // namespace

report::PreparedReport PassSaleReceipt::prepare(db::Connection& conn, const PassReceiptData& data,
                                                const QDateTime& now) {
    report::Report r;
    load(r, QStringLiteral(":/reports/berlet_eladas.xml"));
    // The report is given the addresses of these row sources, so they have to stay in scope until
    // prepare returns.
    RowSource pass(QStringLiteral("frxDBBTorzsQuery1"), FirstRow(conn, kSoldPass, data.passKey));
    RowSource member(QStringLiteral("frxDBTagok"),
                     FirstRow(conn, QStringLiteral("select NEV, EAN from TAGOK where AZON = :A"), data.buyerId));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(conn, data.sellerId));
    r.setDataSource(&pass);
    r.setDataSource(&member);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    return r.prepare(now);
}

report::PreparedReport PassSaleReceipt::prepareCredit(db::Connection& conn, const PassReceiptData& data,
                                                      const QDateTime& now) {
    report::Report r;
    load(r, QStringLiteral(":/reports/hitel_blokk.xml"));
    const QVariantMap sold = FirstRow(conn, kSoldPass, data.passKey);
    RowSource member(QStringLiteral("frxDBTagok"),
                     FirstRow(conn, QStringLiteral("select NEV, EAN from TAGOK where AZON = :A"), data.buyerId));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(conn, data.sellerId));
    r.setDataSource(&member);
    r.setDataSource(&seller);
    const QVariant v = sold.value(QStringLiteral("BERLETAR"));
    // A missing or null BERLETAR becomes 0 here. The quantity below is fixed at "1", so the same
    // text serves for both amounts.
    const QString amount = OperatorAmountText(db::Decimal::fromDouble(v.toDouble(), 4));
    SetItemTail(r, data.operatorName, QStringLiteral("Hitel"), sold.value(QStringLiteral("MEGNEV")).toString(),
                QStringLiteral("1"), amount, amount);
    return r.prepare(now);
}

}  // namespace kelvora
