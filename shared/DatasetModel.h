#pragma once
// A table model over a dataset, for grids: one column per field (or the columns a
// window chooses), rows as the dataset reads them, edits through the dataset. A view
// asks for more rows as it scrolls, so a list over a large table opens at once.
#include "database/Dataset.h"

#include <QAbstractTableModel>
#include <optional>

namespace ui {

// An amount without the trailing zeros of its stored scale ("24000", "12.5", never "-0").
QString ShortDecimalText(const db::Decimal& amount);
// An amount as a Hungarian reads it: the short form with a decimal comma.
QString AmountText(const db::Decimal& amount);
// A stored value as a display or a total line writes it: numbers without trailing decimal
// zeros, null as "".
QString ValueText(const QVariant& value);

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 1;  // the row's AZON
    // Rows read at a time when a view scrolls past the last row read: about two screenfuls
    // of a front-desk list, so opening a list reads what it shows.
    static constexpr int kFetchBlock = 64;

    explicit DatasetModel(db::Dataset* dataset, QObject* parent = nullptr);

    db::Dataset* dataset() const { return dataset_; }
    // Fields shown, in order, with their titles; empty: every field under its own name.
    void setColumns(const QStringList& fields, const QStringList& titles = {});
    QString columnField(int column) const;
    void setColumnTitle(int column, const QString& title);
    // Horizontal alignment of a column's cells (Qt::TextAlignmentRole); unset: left.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Titles and alignments back to the fields' own (a new statement's columns).
    void clearColumnLooks();
    // 'T'/'F' columns are drawn as check boxes.
    bool isFlagColumn(int column) const;
    // The fields a person may change in this grid, by what its window is for; no other cell
    // takes typing, even where the dataset could write it. Unset: what the dataset writes.
    void setChangeableFields(const QStringList& fields);
    // Whether a cell of the column takes typing (any row).
    bool columnTakesTyping(int column) const;
    // Why `text` typed into the cell cannot be stored, named by its column's title; empty when
    // it can (a number its column holds, a text not longer, a date or a time of day).
    QString typedRefusal(const QModelIndex& index, const QString& text) const;
    // A stored value as its cell's editor shows it for typing.
    static QString editText(const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Text as a grid shows it.
    static QString displayText(const QVariant& v);

private:
    int fieldColumn(int column) const;
    db::Dataset* dataset_;
    // A block that could not be read is not asked for again until the list is read anew:
    // the views ask from their own timer.
    bool fetchFailed_ = false;
    QStringList fields_;
    QStringList titles_;
    QHash<int, Qt::Alignment> alignments_;
    std::optional<QStringList> changeable_;
};

}  // namespace ui
