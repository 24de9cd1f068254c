/*
 * Serves report rows by number and fields by name, from an item model or from a list of maps in
 * memory, and answers an unknown field or a row out of range with an invalid QVariant.
 */
#include "report/ReportDataSource.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace report {

ModelDataSource::ModelDataSource(QString name, const QAbstractItemModel* model, const QItemSelectionModel* selection)
    : ReportDataSource(std::move(name)), model_(model), selection_(selection) {}

int ModelDataSource::rowCount() const { return model_ ? model_->rowCount() : 0; }

int ModelDataSource::currentRow() const {
    // Checked against the present row count, so a row that has since left the model gives -1.
    const int row = selection_ ? selection_->currentIndex().row() : currentRow_;
    return (row >= 0 && row < rowCount()) ? row : -1;
}

int ModelDataSource::columnOf(const QString& field) const {
    if (!model_) return -1;
    // With two columns of the same title the first one wins.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool ModelDataSource::hasField(const QString& field) const { return columnOf(field) >= 0; }

QVariant ModelDataSource::value(int row, const QString& field) const {
    const int column = columnOf(field);
    if (column < 0 || row < 0 || row >= rowCount()) return {};
    return model_->index(row, column).data(Qt::EditRole);
}

RowsDataSource::RowsDataSource(QString name, QList<QVariantMap> rows, QStringList fields)
    : ReportDataSource(std::move(name)), rows_(std::move(rows)), fields_(std::move(fields)) {
    // Folds the list only; the keys in the rows must already be upper case, since value() looks
    // them up that way.
    for (QString& f : fields_) f = f.toUpper();
}

bool RowsDataSource::hasField(const QString& field) const {
    const QString key = field.toUpper();
    return fields_.isEmpty() ? !rows_.isEmpty() && rows_.front().contains(key) : fields_.contains(key);
}

QVariant RowsDataSource::value(int row, const QString& field) const {
    return row >= 0 && row < rows_.size() ? rows_[row].value(field.toUpper()) : QVariant();
}

}  // namespace report
