#pragma once
// What a report reads its data through: a named list of rows with fields by name.
// The name is the one templates use ("frxDBTagok"); adapters over the data module's
// datasets and over item models implement the four reading functions.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemModel;
class QItemSelectionModel;

namespace report {

class ReportDataSource {
public:
    explicit ReportDataSource(QString name) : name_(std::move(name)) {}
    virtual ~ReportDataSource() = default;
    ReportDataSource(const ReportDataSource&) = delete;
    ReportDataSource& operator=(const ReportDataSource&) = delete;

    const QString& name() const { return name_; }

    virtual int rowCount() const = 0;
    // The row the dataset stands on; -1 when it stands on none.
    virtual int currentRow() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;

    // When set, a data band over this source prints only its current row.
    bool currentRowOnly() const { return currentRowOnly_; }
    void setCurrentRowOnly(bool on) { currentRowOnly_ = on; }

private:
    QString name_;
    bool currentRowOnly_ = false;
};

// Limits a source to its current row for one print and puts the range back afterwards,
// also when the print throws.
class CurrentRowOnlyScope {
public:
    explicit CurrentRowOnlyScope(ReportDataSource& source) : source_(source), previous_(source.currentRowOnly()) {
        source_.setCurrentRowOnly(true);
    }
    ~CurrentRowOnlyScope() { source_.setCurrentRowOnly(previous_); }
    CurrentRowOnlyScope(const CurrentRowOnlyScope&) = delete;
    CurrentRowOnlyScope& operator=(const CurrentRowOnlyScope&) = delete;

private:
    ReportDataSource& source_;
    bool previous_;
};

// An item model as a report source: the horizontal header titles are the field names
// (compared without regard to case), values are the cells' edit data, so numbers keep
// their value for display formats. The current row is the selection model's current
// index when one is given, otherwise the row set with setCurrentRow (0 at first).
class ModelDataSource : public ReportDataSource {
public:
    ModelDataSource(QString name, const QAbstractItemModel* model, const QItemSelectionModel* selection = nullptr);

    int rowCount() const override;
    int currentRow() const override;
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;

    void setCurrentRow(int row) { currentRow_ = row; }
    int columnOf(const QString& field) const;

private:
    const QAbstractItemModel* model_;
    const QItemSelectionModel* selection_;
    int currentRow_ = 0;
};

// Rows read once into named values (upper-case field names), so a print sees them whatever
// later happens to the dataset they came from. The current row is the first.
class RowsDataSource : public ReportDataSource {
public:
    RowsDataSource(QString name, QList<QVariantMap> rows, QStringList fields = {});
    int rowCount() const override { return int(rows_.size()); }
    int currentRow() const override { return rows_.isEmpty() ? -1 : 0; }
    // A field is known when listed, or, without a list, when the first row has it.
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;
    const QList<QVariantMap>& rows() const { return rows_; }

private:
    QList<QVariantMap> rows_;
    QStringList fields_;
};

}  // namespace report
