/*
 * Builds the receipts of the front desk from XML templates and hands finished ones to the printer.
 * Each prepare method loads its template, wraps database rows and caller values in named data
 * sources, sets the remaining memo texts and renders at the given time. Amounts read from rows are
 * turned into display text before they reach a source. The sources are local objects passed to the
 * report by address, so rendering has to happen before the method returns. A template that fails
 * to load yields a default PreparedReport.
 */
#include "core/EntryReceipt.h"

#include "core/EntryRules.h"
#include "core/ReportRows.h"
#include "database/Decimal.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

#include <QVariantMap>

namespace kelvora {

namespace {

// The items of a settlement, read once, for the receipt's data band; an empty one names no field.
class RowListSource : public RowsSource {
public:
    using RowsSource::RowsSource;
    // With no rows there is no record to take a value from, so every field is denied; otherwise
    // the base class decides by name.
    bool hasField(const QString& field) const override { return rowCount() > 0 && RowsSource::hasField(field); }
};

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
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, data.sellerId));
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
    // The left joins keep the ticket's row when it has no payment mode or ALK row; only the
    // BERLETEK join is required. The aliases MEGNEV1 and NEV1 are field names the template can use
    // beside MEGNEV.
    QVariantMap ticket = FirstRow(
        connection,
        QStringLiteral("select B.MEGNEV, BT.BERLETAR, BT.NAPIJEGYESNEV, BT.EAN, F.MEGNEV as MEGNEV1, BT.DATUM, "
                       "A.NEV as NEV1 from BTORZS BT join BERLETEK B on B.AZON = BT.BERLETEKAZON "
                       "left join FIZMOD F on F.AZON = BT.FIZMODAZON left join ALK A on A.AZON = BT.ALKAZON "
                       "where BT.AZON = :A"),
        data.ticketId);
    // The map is changed before the source is built from it, so the template receives ready text
    // under the original field names.
    ticket.insert(QStringLiteral("BERLETAR"), amountText(ticket.value(QStringLiteral("BERLETAR"))));
    // The hour has no leading zero, as in "2024.05.06. 9:05". A null DATUM converts to an invalid
    // date-time and so to empty text.
    ticket.insert(QStringLiteral("DATUM"),
                  ticket.value(QStringLiteral("DATUM")).toDateTime().toString(QStringLiteral("yyyy.MM.dd. H:mm")));
    RowSource sold(QStringLiteral("frxDBBTorzsQuery1"), ticket);
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, data.sellerId));
    r.setDataSource(&sold);
    r.setDataSource(&seller);
    r.setText(QStringLiteral("Memo16"), data.operatorName);
    r.setText(QStringLiteral("Memo5"), data.memberLine);
    return r.prepare(now);
}

namespace {

// One item bought or paid for a member: the credit and the member-card receipts.
report::PreparedReport memberItemReceipt(db::Connection& connection, const QString& file, const CreditReceiptData& data,
                                         const QString& payment, const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(file, &error)) return {};
    RowSource member(QStringLiteral("frxDBTagok"),
                     FirstRow(connection, QStringLiteral("select NEV, EAN from TAGOK where AZON = :A"), data.memberId));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, data.sellerId));
    r.setDataSource(&member);
    r.setDataSource(&seller);
    // The quantity is fixed at "1", so the same amount fills both amount arguments.
    SetItemTail(r, data.operatorName, payment, data.item, QStringLiteral("1"), data.amount, data.amount);
    return r.prepare(now);
}

}  // namespace

// Fixes the payment text to "Hitel"; everything else follows the shared single-item path.
report::PreparedReport EntryReceipt::prepareCredit(db::Connection& connection, const CreditReceiptData& data,
                                                   const QDateTime& now) {
    return memberItemReceipt(connection, QStringLiteral(":/reports/hitel_felvetel.xml"), data, QStringLiteral("Hitel"),
                             now);
}

report::PreparedReport EntryReceipt::prepareCardBalance(db::Connection& connection, const CreditReceiptData& data,
                                                        const QString& payment, const QDateTime& now) {
    return memberItemReceipt(connection, QStringLiteral(":/reports/tagsagi_blokk.xml"), data, payment, now);
}

report::PreparedReport EntryReceipt::prepareCreditSettlement(db::Connection& connection,
                                                             const CreditSettlementReceiptData& data,
                                                             const QDateTime& now) {
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/hitel_rendezes.xml"), &error)) return {};
    RowSource member(QStringLiteral("frxDBTagok"),
                     FirstRow(connection, QStringLiteral("select NEV, EAN from TAGOK where AZON = :A"), data.memberId));
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(connection, data.sellerId));
    QList<QVariantMap> lines;
    // Each row is taken by value because its amounts are overwritten and the caller's data is
    // const.
    for (QVariantMap row : data.rows) {
        // The quantity goes through the same formatting as the money, so 2.00 shows as "2" and
        // 1.50 as "1,5".
        for (const char* amount : {"OSSZEG", "MENNYISEG", "ERTEK"})
            row.insert(QString::fromLatin1(amount), amountText(row.value(QString::fromLatin1(amount))));
        lines << row;
    }
    RowListSource items(QStringLiteral("frxDBHTorzs2"), std::move(lines));
    r.setDataSource(&member);
    r.setDataSource(&seller);
    r.setDataSource(&items);
    for (const char* name : {"Memo16", "Memo26"}) r.setText(QString::fromLatin1(name), data.operatorName);
    r.setText(QStringLiteral("Memo32"), data.payment);
    // The total is the caller's figure and is not summed from the rows here, so the caller must
    // keep the two in agreement.
    r.setText(QStringLiteral("Memo21"), checkInAmount(data.total));
    return r.prepare(now);
}

bool EntryReceipt::print(const report::PreparedReport& receipt, const QString& printer, QString* error) {
    return report::printReport(receipt, printer, 1, error);
}

}  // namespace kelvora
