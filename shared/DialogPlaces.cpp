#include "shared/DialogPlaces.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace ui {
namespace {

const char* const kPlace = "clubDialogPlace";

class DialogPlaceKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || event->spontaneous()) return false;
        // The place is kept as Qt moves a window (its frame's corner) with the inner size:
        // restoreGeometry() moves a window at the screen's top down by a title bar's height
        // when it does not know the frame yet, so it crept down at every opening.
        if (event->type() == QEvent::Hide) {
            dialog->setProperty(kPlace, QRect(dialog->pos(), dialog->size()));
            return false;
        }
        const QRect place = dialog->property(kPlace).toRect();
        if (!place.isValid()) return false;
        // The dialog's own showing (it may size itself) first, then its place as it was left.
        QObject* target = dialog;
        target->event(event);
        dialog->resize(place.size());
        // A place on a screen that is gone is not kept: the dialog stays where it was put.
        if (QGuiApplication::screenAt(place.topLeft())) dialog->move(place.topLeft());
        return true;
    }
};

}  // namespace

QObject* keepDialogPlaces(QApplication& app) {
    auto* keeper = new DialogPlaceKeeper(&app);
    app.installEventFilter(keeper);
    return keeper;
}

}  // namespace ui
