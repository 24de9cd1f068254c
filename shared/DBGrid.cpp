#include "shared/DBGrid.h"

#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, cellBackground(index, option, selected));
    if (const std::optional<bool> ticked = cellCheckBox(index)) {
        const QRect box(option.rect.center().x() - 7, option.rect.center().y() - 7, 14, 14);
        painter->fillRect(box, Qt::white);
        painter->setPen(Qt::black);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        if (*ticked) {
            QPen pen(Qt::black, 2);
            painter->setPen(pen);
            painter->drawLine(box.left() + 3, box.center().y(), box.left() + 6, box.bottom() - 3);
            painter->drawLine(box.left() + 6, box.bottom() - 3, box.right() - 3, box.top() + 3);
        }
    } else {
        painter->setPen(cellTextColour(index, option, selected));
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(2, 2, -2, 0);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment horizontal =
            align.isValid() ? Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask : Qt::Alignment(Qt::AlignLeft);
        painter->drawText(textRect, horizontal | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

QColor GridCellDelegate::cellTextColour(const QModelIndex&, const QStyleOptionViewItem& option, bool selected) const {
    return selected ? selectedTextColor() : option.palette.text().color();
}

std::optional<bool> GridCellDelegate::cellCheckBox(const QModelIndex& index) const {
    const auto* model = qobject_cast<const DatasetModel*>(index.model());
    if (!model || !model->isFlagColumn(index.column())) return std::nullopt;
    return index.data(Qt::EditRole).toString() == QLatin1String("T");
}

QBrush GridCellDelegate::cellBackground(const QModelIndex&, const QStyleOptionViewItem& option, bool selected) const {
    return selected ? option.palette.highlight() : option.palette.base();
}

TAutosizeDBGrid::TAutosizeDBGrid(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ui::on(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        const bool upwards = action == QAbstractSlider::SliderSingleStepSub ||
                             action == QAbstractSlider::SliderPageStepSub ||
                             action == QAbstractSlider::SliderToMinimum || action == QAbstractSlider::SliderMove;
        if (upwards && verticalScrollBar()->value() == verticalScrollBar()->minimum()) fetchAbove();
    });
}

int TAutosizeDBGrid::fetchAbove() {
    db::Dataset* ds = dataset();
    if (!ds || !ds->canFetchBefore()) return 0;
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    int added = 0;
    syncing_ = true;
    runGuarded([&] { added = ds->fetchBefore(DatasetModel::kFetchBlock); });
    syncing_ = false;
    if (added > 0) {
        const int step = verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? rowHeight(0) : 1;
        bar->setValue(value + added * step);
    }
    return added;
}

void TAutosizeDBGrid::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() > 0 && verticalScrollBar()->value() == verticalScrollBar()->minimum()) fetchAbove();
    QTableView::wheelEvent(event);
}

void TAutosizeDBGrid::setDataset(db::Dataset* dataset) { setDatasetModel(new DatasetModel(dataset, this)); }

void TAutosizeDBGrid::setDatasetModel(DatasetModel* model) {
    if (model_) model_->deleteLater();
    model_ = model;
    model_->setParent(this);
    db::Dataset* dataset = model_->dataset();
    setModel(model_);
    ui::on(dataset, &db::Dataset::currentChanged, this, [this](int row) { followDataset(row); });
    ui::on(model_, &QAbstractItemModel::modelReset, this, [this] {
        followDataset(this->dataset()->currentIndex());
        // A list read anew (behind a dialog, on a hidden tab) shows a screenful, not its first row.
        ui::later(0, this, &TAutosizeDBGrid::fillViewport);
    });
    followDataset(dataset->currentIndex());
}

void TAutosizeDBGrid::fillViewport() {
    if (!model_) return;
    const int rows = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
    while (model_->rowCount() < rows && model_->canFetchMore({})) model_->fetchMore({});
    // A list found again at a key near its end shows the rows above that key too.
    if (model_->rowCount() < rows) fetchAbove();
}

void TAutosizeDBGrid::followDataset(int row) {
    if (syncing_ || !model_) return;
    syncing_ = true;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    if (row >= 0 && row < model_->rowCount()) setCurrentIndex(model_->index(row, col));
    syncing_ = false;
}

void TAutosizeDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || !dataset()) return;
    if (current.row() == dataset()->currentIndex()) return;
    syncing_ = true;
    runGuarded([&] { dataset()->setCurrentIndex(current.row()); });
    syncing_ = false;
}

void TAutosizeDBGrid::keyPressEvent(QKeyEvent* event) {
    db::Dataset* ds = dataset();
    if (!ds) return QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Insert:
        event->accept();  // rows are added only by the windows' own buttons or by Down on the last row
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (state() == QAbstractItemView::EditingState) QTableView::keyPressEvent(event);
        runGuarded([&] { ds->post(); });
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_PageUp: {
        const int row = currentIndex().isValid() ? currentIndex().row() : 0;
        const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
        if (row == 0 || (event->key() == Qt::Key_PageUp && row < page)) fetchAbove();
        break;
    }
    case Qt::Key_Down:
    case Qt::Key_Tab:
        if (ds->isFreshEmptyRow()) {
            runGuarded([&] {
                ds->cancel();
                ds->last();
            });
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Down && ds->isOpen() && ds->currentIndex() == ds->recordCount() - 1) {
            // The last row read is the last row only when the cursor has no more.
            runGuarded([&] { ds->fetchMore(DatasetModel::kFetchBlock); });
            if (ds->currentIndex() == ds->recordCount() - 1 && !ds->options().readOnly && !ds->options().noInsert &&
                editTriggers() != QAbstractItemView::NoEditTriggers) {
                runGuarded([&] { ds->append(); });
                event->accept();
                return;
            }
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void TAutosizeDBGrid::AutoSizeColumns() {
    db::Dataset* ds = dataset();
    if (!ds || !model_) return;
    const QFontMetrics fm(font());
    const int columns = model_->columnCount();
    std::vector<int> widths(columns);
    // A column is at least as wide as its title as the header draws it (its own font, margins).
    for (int c = 0; c < columns; ++c)
        widths[c] = std::max(fm.horizontalAdvance(model_->columnField(c)) + 10, horizontalHeader()->sectionSizeHint(c));
    const int remembered = ds->currentIndex();
    try {
        if (ds->isOpen()) {
            // The rows of a first screenful at least; never the whole table.
            if (ds->recordCount() < DatasetModel::kFetchBlock)
                ds->fetchMore(DatasetModel::kFetchBlock - ds->recordCount());
            for (int r = 0; r < ds->recordCount(); ++r)
                for (int c = 0; c < columns; ++c) {
                    const QString text = model_->index(r, c).data(Qt::DisplayRole).toString().trimmed();
                    widths[c] = std::max(widths[c], fm.horizontalAdvance(text) + 10);
                }
        }
        for (int c = 0; c < columns; ++c) setColumnWidth(c, std::max(1, widths[c]));
    } catch (...) {
        // Sizing is cosmetic: an error ends it quietly.
    }
    if (remembered >= 0 && ds->isOpen() && ds->state() == db::Dataset::State::Browse) ds->setCurrentIndex(remembered);
}

}  // namespace ui
