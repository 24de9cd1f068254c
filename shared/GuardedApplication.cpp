/*
 * Wraps Qt's event delivery so that an exception from any handler is reported and the loop
 * continues.
 */
#include "shared/GuardedApplication.h"

#include "shared/DialogPlaces.h"
#include "shared/Messages.h"

namespace ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) { keepDialogPlaces(*this); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        // False tells Qt the event was not handled.
        return false;
    }
}

}  // namespace ui
