#include "shared/DialogPlaces.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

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
        if (event->type() == QEvent::Hide) {
            dialog->setProperty(kPlace, dialog->saveGeometry());
            return false;
        }
        const QByteArray place = dialog->property(kPlace).toByteArray();
        if (place.isEmpty()) return false;
        // The dialog's own showing (it may size itself) first, then its place as it was left.
        QObject* target = dialog;
        target->event(event);
        dialog->restoreGeometry(place);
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
