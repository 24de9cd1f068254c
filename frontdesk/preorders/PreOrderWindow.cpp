/*
 * Runs the derived window's preparation inside a guard on every show event, after QDialog has
 * handled it.
 */
#include "frontdesk/preorders/PreOrderWindow.h"

#include "core/Session.h"
#include "shared/Messages.h"

namespace kelvora {

PreOrderWindow::PreOrderWindow(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), clock_(&clock) {}

void PreOrderWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { prepareOnShow(); });
}

int PreOrderWindow::operatorKey() const { return session_.operatorKey(); }

int PreOrderWindow::ownUnit() const { return session_.unitKey(); }

void PreOrderWindow::seeKeysFirst() {
    // Reaches nested controls too, but only those existing at the call, so it must follow their
    // creation.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

}  // namespace kelvora
