/*
 * Small helpers for the entry dialogs: they turn stored colours into widget colours, read a list's
 * lines and catch Enter and Escape ahead of the controls.
 */
#include "frontdesk/members/EntryDialogParts.h"

#include "shared/RequiredFields.h"

#include <QColor>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>

namespace kelvora {

namespace {

class EnterEscapeFilter : public QObject {
public:
    EnterEscapeFilter(QObject* parent, std::function<void()> enter, std::function<void()> escape)
        : QObject(parent), enter_(std::move(enter)), escape_(std::move(escape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            // Return and the keypad's Enter count alike. Returning true ends the event, so a
            // focused button or the dialog's default handling never sees it.
            case Qt::Key_Enter: enter_(); return true;
            case Qt::Key_Escape: escape_(); return true;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
    std::function<void()> escape_;
};

}  // namespace

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Bits above the lower
// 24 are ignored.
QColor StoredColour(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void PaintField(QWidget* field, int bgr) { ui::setFieldColour(field, StoredColour(bgr)); }

void PaintDialog(QWidget* dialog, int bgr) {
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, StoredColour(bgr));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

QStringList NoticeLines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The dialog owns the filter as its parent, so both callbacks must stay valid as long as the
// dialog lives.
void InterceptEnterEscape(QWidget* dialog, std::function<void()> enter, std::function<void()> escape) {
    auto* filter = new EnterEscapeFilter(dialog, std::move(enter), std::move(escape));
    dialog->installEventFilter(filter);
    for (QWidget* w : dialog->findChildren<QWidget*>()) w->installEventFilter(filter);
}

}  // namespace kelvora
