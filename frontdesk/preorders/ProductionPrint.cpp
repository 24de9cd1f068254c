/*
 * Prepares the three production lists with one function: the kind selects the template and the
 * name of its row source, while the seller, the unit's address and the heading texts are filled
 * alike for all. The result is not printed here but returned, to be handed to a ReportOutput
 * together with the printer name that ReceiptPrinterOf finds.
 */
#include "frontdesk/preorders/ProductionPrint.h"

#include "core/ReportRows.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "report/Report.h"
#include "report/ReportPrinter.h"

namespace kelvora {

// The returned function captures nothing, so it can be kept and called at any later time.
ReportOutput PreviewReports() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
}

report::PreparedReport PrepareProductionList(db::DataModule& dm, ProductionList kind, db::Dataset& rows,
                                             const ProductionListHeading& heading) {
    struct Shape {
        const char* file;
        const char* source;
    };
    // The file and the source name form a pair: the rows must be registered under the name given
    // for that template. Any kind other than Lines and Delivery gets the returns note.
    const Shape shape =
        kind == ProductionList::Lines      ? Shape{":/reports/gyartas_lista.xml", "frxDBKMTorzs_Gyartas_Lekerdez"}
        : kind == ProductionList::Delivery ? Shape{":/reports/gyartas_szallito.xml", "frxDBKMTorzs_Gyartas_Nyomtatas"}
                                           : Shape{":/reports/visszaru.xml", "frxDBKMTorzs_Lekerdez"};
    report::Report r;
    r.load(QString::fromLatin1(shape.file));
    DatasetSource lines(QString::fromLatin1(shape.source), rows);
    RowSource seller(QStringLiteral("frxDBElado"), SellerRow(dm.connection(), heading.seller));
    db::Query q(dm.connection(), QStringLiteral("PrepareProductionList"));
    q.setSql(QStringLiteral("select TELJESCIM, TEL from EGYSEG where AZON = :A"));
    q.setParam(QStringLiteral("A"), heading.unit);
    q.open();
    // An unknown unit gives null address and phone, and the list is still prepared. The values are
    // copied into the map before the query closes.
    const QVariantMap unitRow{{QStringLiteral("TELJESCIM"), q.eof() ? QVariant() : q.field(0)},
                              {QStringLiteral("TEL"), q.eof() ? QVariant() : q.field(1)}};
    q.close();
    RowSource unit(QStringLiteral("frxDBEgyseg2"), unitRow);
    // The sources are locals passed by address, so the report has to be prepared before this
    // function returns.
    r.setDataSource(&lines);
    r.setDataSource(&seller);
    r.setDataSource(&unit);
    r.setText(QStringLiteral("Memo13"), heading.caption);
    r.setText(QStringLiteral("Memo11"), heading.unitName);
    r.setText(QStringLiteral("Memo16"), heading.operatorName);
    return r.prepare();
}

QString ReceiptPrinterOf(db::DataModule& dm, int workstation) {
    const QString printer = WorkstationSetting(dm, workstation, QStringLiteral("PRINTERBLOKK")).toString().trimmed();
    // The setting is trimmed first, so blanks alone or " - " also lead to "Default".
    return printer.isEmpty() || printer == QLatin1String("-") ? QStringLiteral("Default") : printer;
}

}  // namespace kelvora
