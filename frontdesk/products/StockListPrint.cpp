/*
 * Fills the stock list report from the open list, the seller's row and the heading texts, and
 * supplies the preview as one possible output for the result.
 */
#include "frontdesk/products/StockListPrint.h"

#include "core/ReportRows.h"
#include "database/Dataset.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

namespace kelvora {
report::PreparedReport PrepareStockList(db::Connection& connection, db::Dataset& stock, const StockListHeading& heading,
                                        QStringList* warnings) {
    report::Report r;
    r.load(QStringLiteral(":/reports/raktarkeszlet.xml"));
    // The name has to match the data source named in the report layout. Both sources are handed
    // over by pointer and must live until prepare() is done.
    DatasetSource rows(QStringLiteral("frxDBRaktarkeszlet"), stock);
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, heading.seller));
    r.setDataSource(&rows);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo2"), heading.warehouse);
    r.setText(QStringLiteral("Memo6"), heading.filter);
    r.setText(QStringLiteral("Memo12"), heading.unit);
    r.setText(QStringLiteral("Memo16"), heading.operatorName);
    report::PreparedReport prepared = r.prepare();
    // Read after prepare(), so that its warnings are included.
    if (warnings) *warnings = r.warnings();
    return prepared;
}

StockListOutput PreviewOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
}

}  // namespace kelvora
