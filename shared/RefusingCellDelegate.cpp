#include "shared/RefusingCellDelegate.h"

#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace ui {
namespace {

// On a guarded cell's editor: the column's title, and the text last refused out loud.
constexpr const char* kTitleProperty = "cellColumnTitle";
constexpr const char* kSaidProperty = "cellRefusalSaid";

// Hands the application's events to a function: the cell's click guard.
class EventHook : public QObject {
public:
    EventHook(std::function<bool(QObject*, QEvent*)> hook, QObject* parent) : QObject(parent), hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

bool isGuarded(const QObject* editor) { return editor && editor->property(kTitleProperty).isValid(); }

}  // namespace

void RefusingCellDelegate::guardCell(QLineEdit* line, const QString& title) const {
    line->setProperty(kTitleProperty, title);
    // No length cut: what is too long is refused by name, not shortened.
    line->setMaxLength(32767);
    ui::on(line, &QLineEdit::textEdited, line, [line] { line->setProperty(kSaidProperty, QVariant()); });
    // A click anywhere is seen before the view moves to another cell or a control acts on it.
    auto* self = const_cast<RefusingCellDelegate*>(this);
    if (!clickGuard_)
        self->clickGuard_ = new EventHook(
            [self](QObject* watched, QEvent* event) { return self->holdsRefusedCell(watched, event); }, self);
    qApp->installEventFilter(clickGuard_);
    QPointer<QObject> guard = clickGuard_;
    ui::on(line, &QObject::destroyed, self, [self, guard, line] {
        // A cell left by Enter is deleted after the next cell's editor opened: that one keeps it.
        if (self->openEditor_ && self->openEditor_ != line) return;
        if (guard) qApp->removeEventFilter(guard);
        self->swallowRelease_ = false;
    });
    openEditor_ = line;
}

bool RefusingCellDelegate::refuses(QWidget* editor, bool again) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !isGuarded(line)) return false;
    const QString refusal = cellRefusal(line, line->property(kTitleProperty).toString());
    if (refusal.isEmpty()) return false;
    if (again || line->property(kSaidProperty).toString() != line->text()) {
        const ui::RefusalScope refusing;
        ui::Messages::warning(refusal);
    }
    // Said on leaving the cell: the window's own check right after it says nothing more.
    line->setProperty(kSaidProperty, again ? QVariant(line->text()) : QVariant());
    return true;
}

bool RefusingCellDelegate::holdsRefusedCell(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    auto* line = qobject_cast<QLineEdit*>(openEditor_.data());
    auto* target = qobject_cast<QWidget*>(watched);
    if (!line || !line->isVisible() || !target || target->window() != line->window() || target == line ||
        line->isAncestorOf(target))
        return false;
    if (type == QEvent::MouseButtonRelease) return std::exchange(swallowRelease_, false);
    if (!isGuarded(line) || cellRefusal(line, line->property(kTitleProperty).toString()).isEmpty()) return false;
    swallowRelease_ = true;
    // A double click's second press: its first one has said it.
    if (type == QEvent::MouseButtonDblClick || ui::refusalShowing()) return true;
    // The focus leaving the editor for the click has just said it; otherwise it is said here.
    // Either way once for this click: the next one says it again.
    if (line->property(kSaidProperty).toString() != line->text()) refuses(line, true);
    line->setProperty(kSaidProperty, QVariant());
    ui::later(0, line, [line] {
        line->setFocus();
        line->selectAll();
    });
    return true;
}

bool RefusingCellDelegate::takeOpenCell() {
    if (!openEditor_ || !openEditor_->isVisible()) return true;
    if (refuses(openEditor_, false)) return false;
    emit commitData(openEditor_);
    return true;
}

bool RefusingCellDelegate::keepsRefusedCell(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    // A refused text keeps its editor: leaving the cell or Enter says why by the column's title.
    if (isGuarded(editor)) {
        bool leaving = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        }
        if (leaving && ui::refusalShowing()) return true;
        if (leaving && refuses(editor, true)) {
            ui::later(0, editor, [editor] {
                editor->setFocus();
                if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
            });
            return true;
        }
    }
    return false;
}

bool RefusingCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    return keepsRefusedCell(watched, event) || GridCellDelegate::eventFilter(watched, event);
}

}  // namespace ui
