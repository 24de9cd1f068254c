#include "frontdesk/preorders/PreOrderWindow.h"

#include "core/Session.h"
#include "shared/Messages.h"

namespace kelvora {

PreOrderWindow::PreOrderWindow(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock,
                               QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(&clock) {}

void PreOrderWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { prepareOnShow(); });
}

int PreOrderWindow::operatorKey() const { return SessionOperatorKey(windows_); }

int PreOrderWindow::ownUnit() const { return SessionUnitKey(windows_); }

void PreOrderWindow::seeKeysFirst() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

}  // namespace kelvora
