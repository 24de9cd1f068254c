#include "query/QueryExport.h"

#include "database/Dataset.h"
#include "shared/DatasetModel.h"
#include "shared/Workbook.h"

namespace vaduv {

QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("yyyy.MM.dd.")); }

QString DateRangeText(const QDate& from, const QDate& to) {
    return ShortDate(from) + QStringLiteral("-tól --> ") + ShortDate(to) + QStringLiteral("-ig.");
}

QString StampText(const QString& prefix, const QDateTime& now) {
    return prefix + ShortDate(now.date()) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
}

namespace {

bool isNumber(db::FieldKind kind) {
    return kind == db::FieldKind::Integer || kind == db::FieldKind::Decimal || kind == db::FieldKind::Double;
}

}  // namespace

bool ExportQueryResult(const QString& path, const QString& queryName, const QDate& from, const QDate& to,
                       db::Dataset& result, const QDateTime& now, QString* error) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    sheet.setText(0, 0, queryName);
    sheet.setText(0, 1, DateRangeText(from, to));
    const auto& fields = result.fields();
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
            for (int c = 0; c < columns; ++c) {
                const QVariant v = result.value(r, c);
                if (v.isNull()) continue;
                // Numbers stay numbers, as Excel makes of a number's display text.
                if (v.userType() == qMetaTypeId<db::Decimal>()) {
                    sheet.setNumber(3 + r, c, v.value<db::Decimal>().toDouble());
                    continue;
                }
                if (isNumber(fields[size_t(c)].kind)) {
                    const QString text = ui::DatasetModel::displayText(v);
                    bool ok = false;
                    const double d = text.toDouble(&ok);
                    if (ok) {
                        sheet.setNumber(3 + r, c, d);
                        continue;
                    }
                }
                sheet.setText(3 + r, c, ui::DatasetModel::displayText(v));
            }
        }
        if (records > 0) result.last();
    }
    sheet.setText(records + 4, 0, StampText(QStringLiteral("Lekérdezve: "), now));
    return book.close(error);
}

}  // namespace vaduv
