/*
 * Fills the receipt layout with one member, one pass code and the seller's row and gives back a
 * prepared report, which the caller passes on to the print step.
 */
#include "frontdesk/members/EntryReceipt.h"

#include "core/ReportRows.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

#include <QVariantMap>

namespace kelvora {

report::PreparedReport EntryReceipt::prepare(db::Connection& connection, const EntryReceiptData& data,
                                             const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/belepes_blokk.xml"), &error)) return {};
    // The report takes both sources by address, so they must stay alive until prepare has run. A
    // layout that fails to load ends earlier with an empty receipt.
    RowSource pass(QStringLiteral("frxDBBTorzsQuery1"),
                   QVariantMap{{QStringLiteral("NEV"), data.memberName}, {QStringLiteral("EAN"), data.passCode}});
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, data.sellerId));
    r.setDataSource(&pass);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    return r.prepare(now);
}

bool EntryReceipt::print(const report::PreparedReport& receipt, const QString& printer, QString* error) {
    return report::printReport(receipt, printer, 1, error);
}

}  // namespace kelvora
