/*
 * Builds the printed sheet in two steps: ReadHealthSheet gathers the rows and pictures from the
 * database and the seller row, and PrepareHealthSheet fills the report layout from that data
 * alone. The second step needs no connection, only the data and the print time.
 */
#include "frontdesk/members/HealthSheet.h"

#include "core/ReportRows.h"
#include "report/Report.h"

namespace kelvora {

HealthSheetData ReadHealthSheet(db::Connection& connection, int member, const QVariantMap& seller,
                                const QString& operatorName) {
    HealthSheetData data;
    data.member = FirstRow(connection, QStringLiteral("select * from TAGOK where AZON = :A"), member);
    // AZON breaks ties: of two entries with the same DATUM, the one with the higher key comes
    // first.
    data.entries = AllRows(
        connection, QStringLiteral("select * from TAGOKPACIENS where TAGOKAZON = :A order by DATUM desc, AZON desc"),
        member);
    // A missing or unreadable picture gives a null QImage, not an error.
    data.logo = QImage::fromData(seller.value(QStringLiteral("TESILOGOKEP")).toByteArray());
    // Only this seller's own background: a print never takes the picture of an earlier one.
    data.background = QImage::fromData(seller.value(QStringLiteral("TESIHATLAPKEP")).toByteArray());
    data.operatorName = operatorName;
    return data;
}

report::PreparedReport PrepareHealthSheet(const HealthSheetData& data, const QDateTime& now, QStringList* warnings) {
    report::Report r;
    QString error;
    // When the layout cannot be loaded, the caller gets an empty report, and the reason only if it
    // passed a warnings list.
    if (!r.load(QStringLiteral(":/reports/korelozmeny.xml"), &error)) {
        if (warnings) *warnings << error;
        return {};
    }
    RowSource member(QStringLiteral("frxDBTagok"), data.member);
    report::RowsDataSource entries(QStringLiteral("frxDBTagokpaciens"), data.entries,
                                   {QStringLiteral("DATUM"), QStringLiteral("MEGJEGY")});
    // The report is given the addresses of these two locals, so they must live until prepare() is
    // done.
    r.setDataSource(&member);
    r.setDataSource(&entries);
    r.setPicture(QStringLiteral("Picture2"), data.logo);
    r.setBackground(data.background);
    r.setText(QStringLiteral("Memo2"), data.operatorName);
    report::PreparedReport prepared = r.prepare(now);
    if (warnings) *warnings << r.warnings();
    return prepared;
}

}  // namespace kelvora
