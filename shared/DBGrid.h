#pragma once
// The data grid of every list: follows and moves its dataset's current row, refuses the
// Insert key, posts on Enter, drops a fresh empty appended row on Down or Tab, draws
// cells owner-style (text at +2/+2, fuchsia when selected, 'T'/'F' as a 14×14 box).
// AutoSizeColumns sizes each column to its title as the header draws it and the trimmed
// values of the rows read (a first screenful at least) plus 10 pixels.
#include "shared/DatasetModel.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

namespace ui {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Colour of a selected cell's text.
    static QColor selectedTextColor() { return QColor(Qt::magenta); }

protected:
    // A window's own colours for a cell: by default the palette's, fuchsia text when selected.
    virtual QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const;
    virtual QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const;
    // A cell drawn as a box: whether it is ticked; nothing for a text cell. By default the
    // 'T'/'F' columns, ticked for 'T'.
    virtual std::optional<bool> cellCheckBox(const QModelIndex& index) const;
};

class TAutosizeDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TAutosizeDBGrid(QWidget* parent = nullptr);

    // The grid owns a model over the dataset it shows.
    void setDataset(db::Dataset* dataset);
    // The same with a window's own model over the dataset (its own columns and editors).
    void setDatasetModel(DatasetModel* model);
    db::Dataset* dataset() const { return model_ ? model_->dataset() : nullptr; }
    DatasetModel* datasetModel() const { return model_; }

    void AutoSizeColumns();
    // A typed letter does not jump to a row: lists search by their key (GridTypeAhead).
    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followDataset(int row);
    // Rows enough to fill the visible part, read block by block.
    void fillViewport();
    // A list opened at a typed name reads the block above it when scrolled up past its top;
    // the rows shown stay where they were. The number of rows read.
    int fetchAbove();
    DatasetModel* model_ = nullptr;
    bool syncing_ = false;
};

}  // namespace ui
