#include "core/FrontDeskWindows.h"

#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

void NotYetAvailable() { ui::Messages::info(kNotYetAvailableMessage); }

void SwitchBusinessUnitFrom(QWidget* ownButton, const std::function<void()>& otherwise) {
    auto* mainButton = ownButton->window()->findChild<QPushButton*>(QStringLiteral("BitBtn145"));
    if (mainButton && mainButton != ownButton) mainButton->click();
    else if (otherwise) otherwise();
    else NotYetAvailable();
}

}  // namespace kelvora
