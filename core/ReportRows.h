#pragma once
// Database rows as report sources, for receipts that print a record or a few: the rows are
// read once into named values, so the template sees them whatever later happens.
#include "report/ReportDataSource.h"

#include <QVariantMap>

namespace db {
class Connection;
class Dataset;
class DataModule;
}  // namespace db

namespace report {
class Report;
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

// Rows read once into named values, as RowSource holds one; the report stands on the first.
class RowsSource : public report::ReportDataSource {
public:
    RowsSource(const QString& name, QList<QVariantMap> rows) : ReportDataSource(name), rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    int currentRow() const override { return rows_.isEmpty() ? -1 : 0; }
    bool hasField(const QString& field) const override {
        return rows_.isEmpty() || rows_.first().contains(field.toUpper());
    }
    QVariant value(int row, const QString& field) const override { return rows_.value(row).value(field.toUpper()); }

private:
    QList<QVariantMap> rows_;
};

// The first row of a select with one parameter :A, by upper-cased field names; empty when none.
// Amounts come as numbers the report layer formats.
QVariantMap FirstRow(db::Connection& connection, const QString& sql, const QVariant& key = {});
// Every row of such a select, in its order.
QList<QVariantMap> AllRows(db::Connection& connection, const QString& sql, const QVariant& key = {});

// Every row of a dataset as a report source, read whole first; amounts as numbers the
// report layer formats, as FirstRow gives them.
class DatasetSource : public report::ReportDataSource {
public:
    DatasetSource(const QString& name, db::Dataset& dataset);
    int rowCount() const override;
    int currentRow() const override;
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;

private:
    db::Dataset& ds_;
};

// The seller a workstation prints with (ELADO row), or the first active one when 0.
QVariantMap SellerRow(db::Connection& connection, int sellerId);

// The seller the front desk prints with: the data module's current seller row, else the
// seller of business unit `unit` (the program's).
QVariantMap CurrentSellerRow(db::DataModule& dm, const QVariant& unit);

// The one-item tail of the member receipts (credit, card balance): who served, how it was paid,
// the item with its quantity, unit price and total.
void SetItemTail(report::Report& r, const QString& operatorName, const QString& payment, const QString& item,
                 const QString& quantity, const QString& price, const QString& total);

}  // namespace kelvora
