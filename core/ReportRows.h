#pragma once
// One database row as a report source, for receipts that print a single record: the
// row is read once into named values, so the template sees it whatever later happens.
#include "report/ReportDataSource.h"

#include <QVariantMap>

namespace db {
class Connection;
}

namespace kelvora {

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

// The first row of a select with one parameter :A, by upper-cased field names; empty when none.
// Amounts come as numbers the report layer formats.
QVariantMap FirstRow(db::Connection& connection, const QString& sql, const QVariant& key = {});

// The seller a workstation prints with (ELADO row), or the first active one when 0.
QVariantMap SellerRow(db::Connection& connection, int sellerId);

}  // namespace kelvora
