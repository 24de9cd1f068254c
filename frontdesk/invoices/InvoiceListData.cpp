/*
 * Reads the invoice list by filter, opens the lines of the chosen invoice and prepares the list
 * for printing. invoiceListSql builds the query that ReloadInvoices runs; ShowLinesOfCurrent then
 * works from the row the heads list stands on, so a reload has to come before it.
 */
#include "frontdesk/invoices/InvoiceListData.h"

#include "core/MemberLists.h"
#include "core/ReportRows.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/OpenedDataset.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

namespace kelvora {

QString invoiceListSql(const InvoiceListFilter& filter) {
    QStringList lines{QStringLiteral("select *"), QStringLiteral("from SZAMLAFEJ SZF, FIZMOD FM, ALK A"),
                      QStringLiteral("where SZF.Fizmodazon=FM.Azon"), QStringLiteral("and SZF.Alkazon=A.Azon")};
    // A chosen kind replaces the exclusion of kind 2. The default filter's query has no parameters
    // when its kind is unset and its paymentMode is 0.
    lines << (filter.kind ? QStringLiteral("and SZF.Szamlatipusazon=:Szamlatipus")
                          : QStringLiteral("and SZF.Szamlatipusazon<>2"));
    if (filter.paymentMode != 0) lines << QStringLiteral("and SZF.Fizmodazon=:Fizmod");
    lines << QStringLiteral("order by SZF.Datum desc");
    return lines.join(QLatin1Char('\n'));
}

// The heads are a dataset of their own that borrows the module list's options, so changing its SQL
// leaves the module's Szamlafej alone.
InvoiceListData::InvoiceListData(db::DataModule& dm, const Session& session)
    : dm_(dm), session_(session),
      heads_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Szamlafej"), invoiceListSql({}),
                                           dm.dataset(QStringLiteral("Szamlafej")).options())) {}

InvoiceListData::~InvoiceListData() = default;

void InvoiceListData::openInvoiceLists() {
    db::opened(MemberLists(dm_).sellers());
    for (const char* name : {"Vevo", "Szamlara", "Szamlacikk", "Szamlatetel", "Szamlanyelv"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
}

db::Dataset& InvoiceListData::ReloadInvoices(const InvoiceListFilter& filter) {
    db::Dataset& list = heads();
    list.close();
    list.setSql(invoiceListSql(filter));
    // Each parameter is set under the same condition that puts it into the text in invoiceListSql;
    // change the two together.
    if (filter.kind) list.setParam(QStringLiteral("Szamlatipus"), static_cast<int>(*filter.kind));
    if (filter.paymentMode != 0) list.setParam(QStringLiteral("Fizmod"), filter.paymentMode);
    list.open();
    list.fetchAll();
    return list;
}

bool InvoiceListData::ShowLinesOfCurrent() {
    db::Dataset& list = heads();
    // Without an open list or a current row the lines stay as they were, and false tells the
    // caller so.
    if (!list.isOpen() || list.currentIndex() < 0) return false;
    db::Dataset& lines = dm_.dataset(QStringLiteral("Szamlatetel"));
    lines.close();
    lines.setParam(QStringLiteral("azon"), list.field(QStringLiteral("AZON")));
    lines.open();
    return true;
}

QString InvoiceListData::a4Printer() const { return session_.settings().a4Printer(); }

report::PreparedReport prepareInvoiceList(db::Dataset& heads, QStringList* warnings) {
    report::Report r;
    r.load(QStringLiteral(":/reports/szamla_lista.xml"));
    DatasetSource rows(QStringLiteral("frxDBSzamlafej"), heads);
    r.setDataSource(&rows);
    report::PreparedReport prepared = r.prepare();
    // Read after prepare, so that warnings raised while preparing are included; a null pointer
    // means the caller does not want them.
    if (warnings) *warnings = r.warnings();
    return prepared;
}

InvoiceListOutput invoiceListPreview() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
}

}  // namespace kelvora
