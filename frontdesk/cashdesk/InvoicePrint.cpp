/*
 * Builds one printable copy of an invoice by copying its head, lines, VAT groups and label texts
 * from the database into memory tables and running them through the report template. The totals do
 * not come from those tables: the caller reads them with readInvoiceTotals and hands them to
 * prepareInvoice. Each query is closed before the template is loaded, so the layout works on
 * copies only. A missing head or an unloadable template throws, while a failed print shows a
 * message and comes back as false from the output function.
 */
#include "frontdesk/cashdesk/InvoicePrint.h"

#include "database/Query.h"
#include "database/StoredProc.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"

#include <QList>
#include <QVariantMap>
#include <stdexcept>

namespace kelvora {
namespace {

using RowsSource = report::RowsDataSource;

// Decimals are turned into text for the report; a value of another type passes through as it is.
QVariant reportValue(const QVariant& v) {
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>().toString();
    return v;
}

// The SQL must name its single parameter `azon`. Field names are upper-cased, so lookups such as
// SORSZAM or NYOMTATVA match however the database spells them. They are collected before the loop,
// so a result without rows still tells the report its columns.
std::unique_ptr<RowsSource> readRows(db::Connection& conn, const QString& name, const QString& sql, int head) {
    db::Query q(conn);
    q.setSql(sql);
    q.setParam(QStringLiteral("azon"), head);
    q.open();
    QStringList fields;
    for (const db::FieldInfo& f : q.fields()) fields << f.name.toUpper();
    QList<QVariantMap> rows;
    while (!q.eof()) {
        QVariantMap row;
        for (const QString& f : fields) row.insert(f, reportValue(q.field(f)));
        rows << row;
        q.next();
    }
    q.close();
    return std::make_unique<RowsSource>(name, rows, fields);
}

// Null or unreadable text does not fail here but gives a default Decimal.
db::Decimal decimalOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

}  // namespace

// The outputs are fetched by name after execute(). A KEREK_BRUTTO that is null or no number
// becomes 0 through toLongLong().
InvoiceTotals readInvoiceTotals(db::Connection& conn, int head) {
    db::StoredProc p(conn, QStringLiteral("Proc_Szamla_Vegosszeg"));
    p.setParam(QStringLiteral("FEJ"), head);
    p.execute();
    InvoiceTotals t;
    t.gross = decimalOf(p.output(QStringLiteral("BRUTTO")));
    t.net = decimalOf(p.output(QStringLiteral("NETTO")));
    t.vat = decimalOf(p.output(QStringLiteral("AFA")));
    t.roundedGross = p.output(QStringLiteral("KEREK_BRUTTO")).toLongLong();
    return t;
}

report::PreparedReport prepareInvoice(db::Connection& conn, int head, InvoiceKind kind, const InvoiceTotals& totals,
                                      const InvoicePrintText& text, QStringList* warnings) {
    auto headSource = readRows(conn, QStringLiteral("frxDBDataset1"),
                               QStringLiteral("select * from SZAMLAFEJ where AZON=:azon"), head);
    // "+0": the invoice's lines sorted, not a walk along every line's key.
    auto lines =
        readRows(conn, QStringLiteral("frxDBDataset2"),
                 QStringLiteral("select * from SZAMLATETEL where SZAMLAFEJAZON=:azon order by AZON + 0"), head);
    // Grouping goes by the rate's name, not its key, so two rates of the same MEGNEV share a row:
    // net 1000 and net 500 print as one 1500. A line without a matching AFAKULCS row drops out of
    // this summary through the join.
    auto vat = readRows(conn, QStringLiteral("frxDBDataset3"),
                        QStringLiteral("SELECT AK.MEGNEV,SUM(SZT.NETTOAR),SUM(SZT.AFAERTEKE),SUM(SZT.BRUTTOAR) "
                                       "FROM SZAMLATETEL SZT, AFAKULCS AK WHERE SZT.AFAKULCSAZON=AK.AZON "
                                       "AND SZT.SZAMLAFEJAZON=:azon GROUP BY AK.MEGNEV"),
                        head);
    // Must stand before the first value(0, ...) call, since everything below takes row 0 of the
    // head for granted.
    if (headSource->rowCount() == 0) throw std::runtime_error("Invoice head " + std::to_string(head) + " not found");
    const QVariant language = headSource->value(0, QStringLiteral("SZAMLANYELVAZON"));
    // A head without a language is printed with the labels of language 1; the choice is made here
    // already, so the query is always given a number.
    auto labels = readRows(conn, QStringLiteral("frxDBSzamlanyelv"),
                           QStringLiteral("select * from SZAMLANYELV where AZON = coalesce(:azon, 1)"),
                           language.isNull() ? 1 : language.toInt());
    // A source of one row, filled from the caller's totals rather than by summing the lines again.
    RowsSource sums(QStringLiteral("frxDBSzamlaosszeg"),
                    {QVariantMap{{QStringLiteral("NETTO"), totals.net.toString()},
                                 {QStringLiteral("AFA"), totals.vat.toString()},
                                 {QStringLiteral("BRUTTO"), totals.gross.toString()}}},
                    {QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO")});

    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/szamla.xml"), &error)) throw std::runtime_error(error.toStdString());
    // The report receives bare pointers. The sources are locals of this function and so live until
    // after prepare().
    for (report::ReportDataSource* s :
         {static_cast<report::ReportDataSource*>(headSource.get()), static_cast<report::ReportDataSource*>(lines.get()),
          static_cast<report::ReportDataSource*>(vat.get()), static_cast<report::ReportDataSource*>(labels.get()),
          static_cast<report::ReportDataSource*>(&sums)})
        r.setDataSource(s);
    applyInvoiceKind(r, kind);
    // The print count and date are those stored at this moment; a null count reads as 0.
    r.setText(QStringLiteral("Memo45"),
              invoiceStatusText(headSource->value(0, QStringLiteral("NYOMTATVADB")).toInt(),
                                headSource->value(0, QStringLiteral("NYOMTATVA")).toString()));
    r.setText(QStringLiteral("Memo46"), text.footerLine);
    r.setText(QStringLiteral("Memo93"), euVatNumber(headSource->value(0, QStringLiteral("ELADOADOSZAM")).toString()));
    // The stored text is cut to its column; the printed one is whole.
    r.setText(QStringLiteral("Memo61"), text.amountText);
    r.setTitle(QStringLiteral("Számla ") + headSource->value(0, QStringLiteral("SORSZAM")).toString());
    report::PreparedReport prepared = r.prepare();
    // Taken after prepare(), so that notes made up to that point are in the list; a null pointer
    // means the caller does not want them.
    if (warnings) *warnings = r.warnings();
    return prepared;
}

// The returned function captures nothing and may be kept as long as needed. Each call prints one
// copy, and the reason for a failure is on screen before false is returned.
InvoiceOutput a4PrinterOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        QString error;
        if (report::printReport(prepared, printer, 1, &error)) return true;
        ui::Messages::error(QStringLiteral("A számlát nem sikerült kinyomtatni."), error);
        return false;
    };
}

}  // namespace kelvora
