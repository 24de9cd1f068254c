/*
 * Finds a window's dialog by its button's name; an unknown name and a null entry both throw.
 */
#include "staff/StaffRoles.h"

#include <stdexcept>

namespace zovoza {

StaffDialog& WiredDialog(const QHash<QString, StaffDialog*>& dialogs, const QString& button) {
    StaffDialog* dialog = dialogs.value(button);
    if (!dialog) throw std::logic_error("window link never wired: " + button.toStdString());
    return *dialog;
}

}  // namespace zovoza
