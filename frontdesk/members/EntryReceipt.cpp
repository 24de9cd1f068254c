#include "frontdesk/members/EntryReceipt.h"

#include "database/Decimal.h"
#include "database/Query.h"
#include "frontdesk/members/EntryRules.h"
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

QVariantMap firstRow(db::Query& q) {
    q.open();
    QVariantMap row;
    if (!q.eof())
        for (const db::FieldInfo& f : q.fields()) row.insert(f.name.toUpper(), q.field(f.name));
    q.close();
    return row;
}

QVariantMap sellerRow(db::Connection& connection, int sellerId) {
    db::Query q(connection);
    q.setSql(sellerId ? QStringLiteral("select * from ELADO where AZON = :A")
                      : QStringLiteral("select first 1 * from ELADO where Aktiv='T' order by AZON"));
    if (sellerId) q.setParam(QStringLiteral("A"), sellerId);
    return firstRow(q);
}

QString amountText(const QVariant& v) {
    if (v.userType() == qMetaTypeId<db::Decimal>()) return checkInAmount(v.value<db::Decimal>());
    const auto d = db::Decimal::parse(v.toString());
    return d ? checkInAmount(*d) : v.toString();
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

report::PreparedReport EntryReceipt::prepareDayTicket(db::Connection& connection, const DayTicketReceiptData& data,
                                                      const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/napijegy_blokk.xml"), &error)) return {};
    db::Query q(connection);
    q.setSql(QStringLiteral("select B.MEGNEV, BT.BERLETAR, BT.NAPIJEGYESNEV, BT.EAN, F.MEGNEV as MEGNEV1, BT.DATUM, "
                            "A.NEV as NEV1 from BTORZS BT join BERLETEK B on B.AZON = BT.BERLETEKAZON "
                            "left join FIZMOD F on F.AZON = BT.FIZMODAZON left join ALK A on A.AZON = BT.ALKAZON "
                            "where BT.AZON = :A"));
    q.setParam(QStringLiteral("A"), data.ticketId);
    QVariantMap ticket = firstRow(q);
    ticket.insert(QStringLiteral("BERLETAR"), amountText(ticket.value(QStringLiteral("BERLETAR"))));
    ticket.insert(QStringLiteral("DATUM"),
                  ticket.value(QStringLiteral("DATUM")).toDateTime().toString(QStringLiteral("yyyy.MM.dd. H:mm")));
    RowSource sold(QStringLiteral("frxDBBTorzsQuery1"), ticket);
    RowSource seller(QStringLiteral("frxDBElado"), sellerRow(connection, data.sellerId));
    r.setDataSource(&sold);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    r.setText(QStringLiteral("Memo5"), data.memberLine);
    return r.prepare(now);
}

report::PreparedReport EntryReceipt::prepareCredit(db::Connection& connection, const CreditReceiptData& data,
                                                   const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/hitel_felvetel.xml"), &error)) return {};
    db::Query q(connection);
    q.setSql(QStringLiteral("select NEV, EAN from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), data.memberId);
    RowSource member(QStringLiteral("frxDBTagok"), firstRow(q));
    RowSource seller(QStringLiteral("frxDBElado"), sellerRow(connection, data.sellerId));
    r.setDataSource(&member);
    r.setDataSource(&seller);
    for (const char* name : {"Memo16", "Memo26"}) r.setText(QString::fromLatin1(name), data.operatorName);
    r.setText(QStringLiteral("Memo32"), QStringLiteral("Hitel"));
    r.setText(QStringLiteral("Memo3"), data.item);
    r.setText(QStringLiteral("Memo20"), QStringLiteral("1"));
    for (const char* name : {"Memo8", "Memo24", "Memo21"}) r.setText(QString::fromLatin1(name), data.amount);
    return r.prepare(now);
}

bool EntryReceipt::print(const report::PreparedReport& receipt, const QString& printer, QString* error) {
    return report::printReport(receipt, printer, 1, error);
}

}  // namespace kelvora
