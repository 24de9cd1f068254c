/*
 * Turns key presses on a grid into a growing search text shown as a column title. The event filter
 * passes characters to typed(), which edits the title, redraws it and moves the datasets by
 * prefix. The title is also the state: while it equals the resting caption, nothing has been
 * typed.
 */
#include "shared/GridTypeAhead.h"

#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

#include <QKeyEvent>

namespace ui {

GridTypeAhead::GridTypeAhead(TAutosizeDBGrid* grid, const QString& keyField, const QString& restingCaption,
                             bool stopEditing, int titleColumn)
    : QObject(grid), grid_(grid), titleColumn_(titleColumn), key_(keyField), resting_(restingCaption),
      title_(restingCaption), stopEditing_(stopEditing) {
    // The filter sees keys before the grid does; as a child of the grid, this object is deleted
    // with it.
    grid_->installEventFilter(this);
    ui::on(grid_, &QAbstractItemView::clicked, this, [this] { reset(); });
    showTitle();
}

void GridTypeAhead::showTitle() {
    if (DatasetModel* m = grid_->datasetModel()) m->setColumnTitle(titleColumn_, title_);
}

// Only one further dataset is kept, so a second call replaces the first. It is not owned and must
// outlive the typing.
void GridTypeAhead::alsoSearch(db::Dataset* other, const QString& field) {
    also_ = other;
    alsoField_ = field;
}

void GridTypeAhead::reset() {
    title_ = resting_;
    showTitle();
}

bool GridTypeAhead::typed(QChar c) {
    DatasetModel* m = grid_->datasetModel();
    db::Dataset* ds = grid_->dataset();
    if (!m || !ds) return false;
    const QModelIndex current = grid_->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    if (m->columnField(column).compare(key_, Qt::CaseInsensitive) != 0) return false;
    if (c == QLatin1Char('\b')) {
        // Nothing typed yet: nothing to remove.
        if (title_ != resting_ && !title_.isEmpty()) title_.chop(1);
    } else {
        // The first character replaces the caption: with "NÉV :" resting, "K" then "o" gives "K",
        // then "Ko".
        if (title_ == resting_) title_.clear();
        title_ += c;
    }
    showTitle();
    const QString text = title_ == resting_ ? QString() : title_;
    // Datasets being edited or inserted into are left where they are; only browsing ones move.
    if (also_ && also_->isOpen() && also_->state() == db::Dataset::State::Browse)
        runGuarded([&] { also_->locatePrefix(alsoField_, text); });
    if (ds->isOpen() && ds->state() == db::Dataset::State::Browse) runGuarded([&] { ds->locatePrefix(key_, text); });
    if (stopEditing_) grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return true;
}

bool GridTypeAhead::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Returning typed()'s answer swallows the key only when the search took it.
        if (key->key() == Qt::Key_Backspace) return typed(QLatin1Char('\b'));
        const QString text = key->text();
        // Printable characters only: Enter, Tab and Escape keep their own meaning.
        if (text.size() == 1 && text[0].isPrint()) return typed(text[0]);
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && title_ != resting_) reset();
    }
    return false;
}

}  // namespace ui
