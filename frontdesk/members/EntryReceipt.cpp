#include "frontdesk/members/EntryReceipt.h"

#include "database/Query.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

#include <QVariantMap>

namespace kelvora {

namespace {

// One row of named values as a report source.
class RowSource : public report::ReportDataSource {
public:
    RowSource(const QString& name, QVariantMap row) : ReportDataSource(name), row_(std::move(row)) {}
    int rowCount() const override { return 1; }
    int currentRow() const override { return 0; }
    bool hasField(const QString& field) const override { return row_.contains(field.toUpper()); }
    QVariant value(int, const QString& field) const override { return row_.value(field.toUpper()); }

private:
    QVariantMap row_;
};

QVariantMap sellerRow(db::Connection& connection, int sellerId) {
    db::Query q(connection);
    q.setSql(sellerId ? QStringLiteral("select * from ELADO where AZON = :A")
                      : QStringLiteral("select first 1 * from ELADO where Aktiv='T' order by AZON"));
    if (sellerId) q.setParam(QStringLiteral("A"), sellerId);
    q.open();
    QVariantMap row;
    if (!q.eof())
        for (const db::FieldInfo& f : q.fields()) row.insert(f.name.toUpper(), q.field(f.name));
    q.close();
    return row;
}

}  // namespace

report::PreparedReport EntryReceipt::prepare(db::Connection& connection, const EntryReceiptData& data,
                                             const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/belepes_blokk.xml"), &error)) return {};
    RowSource pass(QStringLiteral("frxDBBTorzsQuery1"),
                   QVariantMap{{QStringLiteral("NEV"), data.memberName}, {QStringLiteral("EAN"), data.passCode}});
    RowSource seller(QStringLiteral("frxDBElado"), sellerRow(connection, data.sellerId));
    r.setDataSource(&pass);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    return r.prepare(now);
}

bool EntryReceipt::print(const report::PreparedReport& receipt, const QString& printer, QString* error) {
    return report::printReport(receipt, printer, 1, error);
}

}  // namespace kelvora
