/*
 * Writes a query result to a workbook, with the heading texts taken from the shared xlsx helpers
 * so that print and export agree.
 */
#include "query/QueryExport.h"

#include "database/Dataset.h"
#include "shared/DatasetModel.h"
#include "shared/Workbook.h"

namespace vaduv {

QString DateRangeText(const QDate& from, const QDate& to) { return xlsx::PeriodText(from, to); }

QString StampText(const QString& prefix, const QDateTime& now) { return xlsx::StampText(prefix, now); }

bool ExportQueryResult(const QString& path, const QString& queryName, const QDate& from, const QDate& to,
                       db::Dataset& result, const QDateTime& now, QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    sheet.setText(0, 0, queryName);
    sheet.setText(0, 1, DateRangeText(from, to));
    const auto& fields = result.fields();
    // A closed result gives no columns, so the sheet holds just the name, the period and the
    // stamp.
    const int columns = result.isOpen() ? int(fields.size()) : 0;
    for (int c = 0; c < columns; ++c) {
        sheet.setText(2, c, fields[size_t(c)].name);
        sheet.setColumnWidth(c, 40);
    }
    int records = 0;
    if (result.isOpen()) {
        result.fetchAll();
        records = result.recordCount();
        for (int r = 0; r < records; ++r) {
            for (int c = 0; c < columns; ++c) sheet.setValue(3 + r, c, result.value(r, c));
        }
        if (records > 0) result.last();
    }
    // Rows count from 0 and data starts at 3: two records fill rows 3 and 4, row 5 stays empty and
    // the stamp goes to 6.
    sheet.setText(records + 4, 0, StampText(QStringLiteral("Lekérdezve: "), now));
    return book.close(error);
}

}  // namespace vaduv
