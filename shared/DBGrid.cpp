#include "shared/DBGrid.h"

#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"
#include "shared/RefusingCellDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace ui {
namespace {

// On a cell editor made here: its text is held to the column's own rule.
constexpr const char* kColumnRuleProperty = "gridColumnRule";
// On a choice line: the names and the keys it chooses from.
constexpr const char* kChoiceNamesProperty = "gridChoiceNames";
constexpr const char* kChoiceKeysProperty = "gridChoiceKeys";
// On the grid while the row Down appended is filled: what its cells a person types into showed
// as the append left them (the window's own defaults in them), so that only typing counts.
constexpr const char* kNewRowStartProperty = "gridNewRowStart";

QStringList typedCells(const QTableView* grid, const DatasetModel* model, int row) {
    QStringList cells;
    for (int c = 0; model && c < model->columnCount(); ++c) {
        const QModelIndex cell = model->index(row, c);
        if (grid->isColumnHidden(c) || !(model->flags(cell) & Qt::ItemIsEditable)) continue;
        cells << DatasetModel::editText(cell.data(Qt::EditRole));
    }
    return cells;
}

}  // namespace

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

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (!qobject_cast<const DatasetModel*>(index.model()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // No length cut: what is too long is refused by the column's title, not shortened.
    line->setMaxLength(32767);
    // Held to its column's rule at the grid's door.
    line->setProperty(kColumnRuleProperty, true);
    return line;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !qobject_cast<const DatasetModel*>(index.model()))
        return QStyledItemDelegate::setEditorData(editor, index);
    line->setText(DatasetModel::editText(index.data(Qt::EditRole)));
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !qobject_cast<const DatasetModel*>(model))
        return QStyledItemDelegate::setModelData(editor, model, index);
    // Unchanged text writes nothing: a cell only looked at leaves its row as it was.
    if (line->text() == DatasetModel::editText(index.data(Qt::EditRole))) return;
    model->setData(index, line->text(), Qt::EditRole);
}

QLineEdit* GridCellDelegate::choiceEditor(QWidget* parent, const Choices& choices) {
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setMaxLength(32767);
    QStringList names;
    QVariantList keys;
    for (const auto& [name, key] : choices) {
        names << name.trimmed();
        keys << key;
    }
    // No completing list: a list over the cell would take the keys and the clicks meant to
    // leave it. A name not in the list is answered with the names.
    line->setProperty(kChoiceNamesProperty, names);
    line->setProperty(kChoiceKeysProperty, keys);
    return line;
}

QStringList GridCellDelegate::choiceNames(const QWidget* editor) {
    return editor ? editor->property(kChoiceNamesProperty).toStringList() : QStringList();
}

bool GridCellDelegate::isChoiceEditor(const QWidget* editor) {
    return editor && editor->property(kChoiceNamesProperty).isValid();
}

void GridCellDelegate::showChoice(QWidget* editor, const QVariant& key) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !isChoiceEditor(line)) return;
    const QVariantList keys = line->property(kChoiceKeysProperty).toList();
    const QStringList names = line->property(kChoiceNamesProperty).toStringList();
    QString shown;
    if (!key.isNull())
        for (int i = 0; i < keys.size(); ++i)
            if (keys.at(i) == key) {
                shown = names.value(i);
                break;
            }
    line->setText(shown);
}

std::optional<QVariant> GridCellDelegate::chosenKey(const QWidget* editor) {
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    if (!line || !isChoiceEditor(line)) return std::nullopt;
    const QString typed = line->text().trimmed();
    if (typed.isEmpty()) return QVariant();
    const QStringList names = line->property(kChoiceNamesProperty).toStringList();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(typed, Qt::CaseInsensitive) == 0)
            return line->property(kChoiceKeysProperty).toList().value(i);
    return std::nullopt;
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
    // The appended row stored or given up is no longer watched.
    ui::on(dataset, &db::Dataset::stateChanged, this, [this] {
        if (newRow_ && (!this->dataset() || this->dataset()->state() != db::Dataset::State::Insert)) forgetNewRow();
    });
    ui::on(model_, &QAbstractItemModel::modelAboutToBeReset, this, &TAutosizeDBGrid::rememberOverReset);
    ui::on(model_, &QAbstractItemModel::modelReset, this, [this] {
        followDataset(this->dataset()->currentIndex());
        reopenAfterReset();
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
    // A refused cell may have taken the current cell back meanwhile: the dataset stays with it.
    if (syncing_ || !current.isValid() || !dataset() || currentIndex() != current) return;
    if (current.row() == dataset()->currentIndex()) return;
    // The view moving off a row the dataset gives up: the dataset places its current row itself.
    if (dataset()->isGivingUpRow()) return;
    syncing_ = true;
    // Another row chosen: the appended row is dropped or stored first, or refused and kept.
    if (newRow_ && !leaveNewRow()) {
        setCurrentIndex(model_->index(dataset()->currentIndex(), current.column()));
        syncing_ = false;
        return;
    }
    runGuarded([&] { dataset()->setCurrentIndex(current.row()); });
    // A row that could not be stored keeps the list on it.
    if (dataset()->currentIndex() >= 0 && dataset()->currentIndex() != current.row())
        setCurrentIndex(model_->index(dataset()->currentIndex(), current.column()));
    syncing_ = false;
}

// ---- the open cell's one door ----------------------------------------------------------

namespace {

// Hands the application's events to the grid with an open cell.
class InputGuard : public QObject {
public:
    InputGuard(std::function<bool(QObject*, QEvent*)> hook, QObject* parent)
        : QObject(parent), hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

}  // namespace

bool TAutosizeDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableView::edit(index, trigger, event);
    QWidget* editor = editing ? indexWidget(index) : nullptr;
    if (!editor || editor == openEditor_) return editing;
    openEditor_ = editor;
    openCell_ = index;
    openKey_ = index.data(DatasetModel::KeyRole);
    saidTry_ = -1;
    if (!inputGuard_)
        inputGuard_ = new InputGuard([this](QObject* watched, QEvent* e) { return guardsOpenCell(watched, e); }, this);
    qApp->installEventFilter(inputGuard_);
    window()->installEventFilter(this);
    return editing;
}

QString TAutosizeDBGrid::openCellRefusal() const {
    auto* line = qobject_cast<QLineEdit*>(openEditor_.data());
    if (!line || !openCell_.isValid()) return {};
    if (GridCellDelegate::isChoiceEditor(line)) {
        if (GridCellDelegate::chosenKey(line)) return {};
        return QStringLiteral("\"%1\": \"%2\" nincs a választhatók között! (%3)")
            .arg(model()->headerData(openCell_.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
                 line->text().trimmed().left(40), GridCellDelegate::choiceNames(line).join(QStringLiteral(", ")));
    }
    // A cell held to its delegate's own rule; any other typed line to its column's.
    if (RefusingCellDelegate::guards(line)) {
        auto* refusing = qobject_cast<RefusingCellDelegate*>(itemDelegateForIndex(openCell_));
        return refusing ? refusing->refusalOf(line) : QString();
    }
    auto* model = qobject_cast<DatasetModel*>(this->model());
    if (!model || !line->property(kColumnRuleProperty).toBool()) return {};
    if (line->text() == DatasetModel::editText(openCell_.data(Qt::EditRole))) return {};
    return model->typedRefusal(openCell_, line->text());
}

void TAutosizeDBGrid::sayRefusal(const QString& refusal) {
    if (saidTry_ == tries_ || refusalShowing()) return;
    saidTry_ = tries_;
    const RefusalScope refusing;
    Messages::warning(refusal);
}

void TAutosizeDBGrid::keepOpenCell() {
    if (openCell_.isValid() && currentIndex() != QModelIndex(openCell_)) setCurrentIndex(openCell_);
    QPointer<QWidget> editor = openEditor_;
    if (!editor) return;
    ui::later(0, editor.data(), [editor] {
        if (!editor || !editor->isVisible()) return;
        editor->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(editor.data())) line->selectAll();
    });
}

void TAutosizeDBGrid::commitData(QWidget* editor) {
    if (editor && editor == openEditor_) {
        if (const QString refusal = openCellRefusal(); !refusal.isEmpty()) {
            sayRefusal(refusal);
            return;
        }
    }
    QTableView::commitData(editor);
}

void TAutosizeDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor && editor == openEditor_) {
        // Escape gives the cell up: the stored value shows again.
        if (hint != QAbstractItemDelegate::RevertModelCache && !openCellRefusal().isEmpty()) {
            keepOpenCell();
            return;
        }
        forgetOpenCell();
    }
    QTableView::closeEditor(editor, hint);
}

void TAutosizeDBGrid::forgetOpenCell() {
    openEditor_ = nullptr;
    openCell_ = QPersistentModelIndex();
    swallowRelease_ = false;
    if (inputGuard_) qApp->removeEventFilter(inputGuard_);
    if (!newRow_) window()->removeEventFilter(this);
}

bool TAutosizeDBGrid::takeOpenCell() {
    // A window's store or close is a try of its own.
    ++tries_;
    return takeCell();
}

bool TAutosizeDBGrid::takeCell() {
    QWidget* editor = openEditor_;
    if (!editor) return true;
    if (const QString refusal = openCellRefusal(); !refusal.isEmpty()) {
        sayRefusal(refusal);
        keepOpenCell();
        return false;
    }
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool TAutosizeDBGrid::outsideOpenCell(const QWidget* target) const {
    const QWidget* editor = openEditor_;
    return editor && target && target->window() == window() && target != editor && !editor->isAncestorOf(target);
}

bool TAutosizeDBGrid::guardsOpenCell(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool input = press || type == QEvent::KeyPress || type == QEvent::Wheel || type == QEvent::Shortcut;
    if (!openEditor_ || (!input && type != QEvent::MouseButtonRelease)) return false;
    // The window's own input arrives there first, before a press moves the focus (which leaves
    // the cell too): each press, key or wheel is one try, said at most once.
    if (watched == window()->windowHandle()) {
        if (input) ++tries_;
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window()) return false;
    if (type == QEvent::MouseButtonRelease) return outsideOpenCell(target) && std::exchange(swallowRelease_, false);
    // A key sent straight to a widget is a try too (counted again as it goes up the chain,
    // before anything leaves the cell).
    if (type == QEvent::KeyPress) ++tries_;
    if (!outsideOpenCell(target) || type == QEvent::KeyPress) return false;
    // Scrolling this grid moves no cell.
    if (type == QEvent::Wheel && (target == viewport() || isAncestorOf(target))) return false;
    const QString refusal = openCellRefusal();
    if (refusal.isEmpty()) {
        // A click, a wheel or a shortcut elsewhere in the window may act on the row: the cell is
        // taken first.
        if (press || type == QEvent::Wheel || type == QEvent::Shortcut) takeOpenCell();
        return false;
    }
    sayRefusal(refusal);
    keepOpenCell();
    if (press) swallowRelease_ = true;
    return true;
}

// ---- the row Down appended --------------------------------------------------------------

void TAutosizeDBGrid::watchNewRow() {
    newRow_ = true;
    if (!newRowGuard_)
        newRowGuard_ = new InputGuard([this](QObject* watched, QEvent* e) { return guardsNewRow(watched, e); }, this);
    qApp->installEventFilter(newRowGuard_);
    window()->installEventFilter(this);
}

void TAutosizeDBGrid::forgetNewRow() {
    newRow_ = false;
    setProperty(kNewRowStartProperty, QVariant());
    swallowNewRowRelease_ = false;
    if (newRowGuard_) qApp->removeEventFilter(newRowGuard_);
    if (!openEditor_) window()->removeEventFilter(this);
}

bool TAutosizeDBGrid::newRowUntyped() const {
    const db::Dataset* ds = dataset();
    if (!ds || ds->state() != db::Dataset::State::Insert) return false;
    const QVariant start = property(kNewRowStartProperty);
    if (!(start.isValid() ? start.toStringList() == typedCells(this, model_, ds->currentIndex())
                          : ds->isFreshEmptyRow()))
        return false;
    // A text in the open cell not taken yet is typing too.
    const auto* line = qobject_cast<const QLineEdit*>(openEditor_.data());
    return !line || line->text().trimmed().isEmpty();
}

QString TAutosizeDBGrid::newRowRefusal() const {
    const db::Dataset* ds = dataset();
    if (!model_ || !ds || ds->currentIndex() < 0) return {};
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QModelIndex cell = model_->index(ds->currentIndex(), c);
        if (isColumnHidden(c) || !(model_->flags(cell) & Qt::ItemIsEditable)) continue;
        if (!DatasetModel::editText(cell.data(Qt::EditRole)).trimmed().isEmpty()) continue;
        if (QString refusal = model_->typedRefusal(cell, QString()); !refusal.isEmpty()) return refusal;
    }
    return {};
}

bool TAutosizeDBGrid::leaveNewRow() {
    db::Dataset* ds = dataset();
    if (!newRow_ || !ds || ds->state() != db::Dataset::State::Insert) {
        if (newRow_) forgetNewRow();
        return true;
    }
    if (newRowUntyped()) {
        if (QWidget* editor = openEditor_) {
            forgetOpenCell();
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
        forgetNewRow();
        // The view takes its current cell off the row before the row goes: that move must not
        // move the dataset, which would store the row being given up.
        const bool syncing = std::exchange(syncing_, true);
        runGuarded([&] { ds->cancel(); });
        syncing_ = syncing;
        if (!syncing_) followDataset(ds->currentIndex());
        return true;
    }
    if (openEditor_ && !takeOpenCell()) return false;
    const QString refusal = newRowRefusal();
    if (refusal.isEmpty()) return true;
    if (!refusalShowing()) {
        const RefusalScope refusing;
        Messages::warning(refusal);
    }
    const int row = ds->currentIndex();
    if (currentIndex().row() != row) {
        const bool syncing = std::exchange(syncing_, true);
        setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())));
        syncing_ = syncing;
    }
    setFocus();
    return false;
}

bool TAutosizeDBGrid::guardsNewRow(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool escape = type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!newRow_ || !(press || escape || type == QEvent::Shortcut || type == QEvent::MouseButtonRelease)) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window()) return false;
    // Within the grid another row is chosen through its current cell; Escape in an open cell
    // gives up the cell only.
    const bool inside = target == this || isAncestorOf(target);
    if (type == QEvent::MouseButtonRelease) return !inside && std::exchange(swallowNewRowRelease_, false);
    if ((inside && !escape) || (escape && openEditor_)) return false;
    if (leaveNewRow()) return false;
    if (press) swallowNewRowRelease_ = true;
    return true;
}

bool TAutosizeDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // The window closed with the appended row: dropped, or refused with the window kept open.
    if (watched == window() && event->type() == QEvent::Close && newRow_ && !leaveNewRow()) {
        event->ignore();
        return true;
    }
    // The window closed with a cell open: taken and its row stored first, or the window stays
    // open with it.
    if (watched == window() && event->type() == QEvent::Close && openEditor_) {
        bool stored = takeOpenCell();
        db::Dataset* ds = dataset();
        if (stored && ds && (ds->state() == db::Dataset::State::Edit || ds->state() == db::Dataset::State::Insert))
            stored = runGuarded([&] { ds->post(); });
        if (!stored) {
            event->ignore();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TAutosizeDBGrid::rememberOverReset() {
    auto* line = qobject_cast<QLineEdit*>(openEditor_.data());
    if (!line || !openCell_.isValid()) return;
    overReset_ = ResetCell{openKey_, openCell_.column(), line->text()};
    // A list closed and not read again within this turn takes the cell with it.
    ui::later(0, this, [this] { overReset_.reset(); });
}

void TAutosizeDBGrid::reopenAfterReset() {
    if (openEditor_ || openCell_.isValid()) forgetOpenCell();
    db::Dataset* ds = dataset();
    // Closed on the way to being read again: the cell waits for the rows.
    if (!overReset_ || !ds || !ds->isOpen()) return;
    const ResetCell cell = *std::exchange(overReset_, std::nullopt);
    if (cell.key.isNull()) return;
    // The cell is checked on its own row, wherever the list landed.
    const int landed = ds->currentIndex();
    QModelIndex index = model_->index(landed, cell.column);
    if (!index.isValid() || index.data(DatasetModel::KeyRole) != cell.key) {
        bool found = false;
        runGuarded([&] { found = ds->locate(ds->options().keyField, cell.key); });
        if (!found) return;
        index = model_->index(ds->currentIndex(), cell.column);
    }
    if (!index.isValid()) return;
    setCurrentIndex(index);
    // The same cell again: a refusal said for this try is not said again.
    const int said = saidTry_;
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr)) return;
    saidTry_ = said;
    auto* line = qobject_cast<QLineEdit*>(openEditor_.data());
    if (!line) return;
    line->setText(cell.text);
    line->setFocus();
    if (const QString refusal = openCellRefusal(); !refusal.isEmpty()) {
        // Refused: said, and kept in its cell with the row on it.
        sayRefusal(refusal);
        keepOpenCell();
        return;
    }
    // Taken: stored on its row, and the list back where it landed.
    const bool typed = cell.text != DatasetModel::editText(index.data(Qt::EditRole));
    takeCell();
    if (typed && (ds->state() == db::Dataset::State::Edit || ds->state() == db::Dataset::State::Insert))
        runGuarded([&] { ds->post(); });
    if (landed >= 0 && landed < ds->recordCount() && ds->currentIndex() != landed)
        runGuarded([&] { ds->setCurrentIndex(landed); });
}

void TAutosizeDBGrid::keyPressEvent(QKeyEvent* event) {
    // A key the open cell's editor did not take moves to another cell: the cell is taken first.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (openEditor_ && !takeCell()) {
            event->accept();
            return;
        }
        break;
    default: break;
    }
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
        if (ds->isFreshEmptyRow() || (newRow_ && newRowUntyped())) {
            // An empty inserted row is given up here, whoever started it.
            newRow_ = true;
            leaveNewRow();
            runGuarded([&] { ds->last(); });
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Down && ds->isOpen() && ds->currentIndex() == ds->recordCount() - 1) {
            // A filled appended row lacking a value stays where it is.
            if (newRow_ && !leaveNewRow()) {
                event->accept();
                return;
            }
            // The last row read is the last row only when the cursor has no more.
            runGuarded([&] { ds->fetchMore(DatasetModel::kFetchBlock); });
            if (ds->currentIndex() == ds->recordCount() - 1 && !ds->options().readOnly && !ds->options().noInsert &&
                editTriggers() != QAbstractItemView::NoEditTriggers) {
                if (runGuarded([&] { ds->append(); }) && ds->state() == db::Dataset::State::Insert) {
                    watchNewRow();
                    setProperty(kNewRowStartProperty, typedCells(this, model_, ds->currentIndex()));
                }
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
