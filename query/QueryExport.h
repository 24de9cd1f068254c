#pragma once
// A query result leaves the program as a workbook: the query's name in A1, its date range
// in B1, the result's own column names in row 3 (40 wide), one row per record from row 4,
// and "Lekérdezve: " with the date and time one row below an empty one.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Dataset;
}

namespace vaduv {

// "<from>-tól --> <to>-ig." as B1 and the printed title carry it.
QString DateRangeText(const QDate& from, const QDate& to);
// "Lekérdezve: 2026.12.14. 10:20:30" (or "Nyomtatva: …").
QString StampText(const QString& prefix, const QDateTime& now);

// Walks the result from its first record to its last (it stays on the last) and writes the
// workbook. False with the reason when the file could not be written.
bool ExportQueryResult(const QString& path, const QString& queryName, const QDate& from, const QDate& to,
                       db::Dataset& result, const QDateTime& now, QString* error = nullptr);

}  // namespace vaduv
