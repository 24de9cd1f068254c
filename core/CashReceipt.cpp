/*
 * Reads one ledger row and one seller row into small in-memory models, binds them to a report
 * template from the program's resources, fills in the memo texts and returns the prepared result.
 * Printing is a separate step: two factories return closures that take this result. They differ in
 * how a failed print ends, with a message box or with an exception.
 */
#include "core/CashReceipt.h"

#include "database/DbError.h"
#include "database/Query.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"

#include <QLocale>
#include <QStandardItemModel>
#include <memory>

namespace kelvora {
namespace {

// One row of a select as a model whose header titles are the field names.
std::unique_ptr<QStandardItemModel> oneRow(db::Connection& conn, const QString& sql, const QVariant& key) {
    db::Query q(conn);
    q.setSql(sql);
    q.setParam(QStringLiteral("A"), key);
    q.open();
    const int n = q.fieldCount();
    // Without a match the model has 0 rows but keeps its n columns and their titles; of several
    // matches just the first is taken.
    auto model = std::make_unique<QStandardItemModel>(q.eof() ? 0 : 1, n);
    for (int c = 0; c < n; ++c) {
        model->setHeaderData(c, Qt::Horizontal, q.fields()[static_cast<size_t>(c)].name);
        if (!q.eof()) model->setData(model->index(0, c), q.field(c), Qt::EditRole);
    }
    return model;
}

}  // namespace

report::PreparedReport prepareCashReceipt(db::Connection& conn, int entry, const QVariant& seller,
                                          const CashReceiptText& text, QStringList* warnings) {
    const auto ledger = oneRow(conn, QStringLiteral("select * from TTORZS where AZON = :A"), entry);
    const auto sellerRow = oneRow(conn, QStringLiteral("select * from ELADO where AZON = :A"), seller);
    // The sources hold raw pointers to the models, so the models must outlive prepare().
    report::ModelDataSource ledgerSource(QStringLiteral("frxDBTTorzs"), ledger.get());
    report::ModelDataSource sellerSource(QStringLiteral("frxDBElado"), sellerRow.get());
    ledgerSource.setCurrentRowOnly(true);

    report::Report r;
    QString error;
    // A catch of db::DbError alone does not take this exception.
    if (!r.load(QStringLiteral(":/reports/egyeb_befizetes.xml"), &error)) throw std::runtime_error(error.toStdString());
    r.setDataSource(&ledgerSource);
    r.setDataSource(&sellerSource);
    r.setText(QStringLiteral("Memo16"), text.operatorName);
    r.setText(QStringLiteral("Memo2"), text.operatorName);
    r.setText(QStringLiteral("Memo32"), text.payment);
    r.setText(QStringLiteral("Memo30"), text.title);
    r.setText(QStringLiteral("Memo6"), QLocale().toString(text.date, QLocale::ShortFormat));
    r.setText(QStringLiteral("Memo10"), text.unitName);
    report::PreparedReport prepared = r.prepare();
    // Replaces the caller's list, once prepare() has run; null skips it.
    if (warnings) *warnings = r.warnings();
    return prepared;
}

ReceiptOutput printerOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        QString error;
        if (!report::printReport(prepared, printer, 1, &error))
            ui::Messages::error(QStringLiteral("A blokkot nem sikerült kinyomtatni."), error);
    };
}

// The exception leaves the closure, so the caller's following statements are skipped; the print
// error's detail travels as the last argument.
ReceiptOutput checkedPrinterOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        QString error;
        if (!report::printReport(prepared, printer, 1, &error))
            throw db::DbError(QStringLiteral("A blokkot nem sikerült kinyomtatni."), 0, 0, error);
    };
}

}  // namespace kelvora
