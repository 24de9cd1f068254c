#include "core/StandIn.h"

#include "shared/Messages.h"

namespace kelvora {

void NotYetAvailable() { ui::Messages::info(kNotYetAvailableMessage); }

std::optional<BookedPersonEntry::Entered> NotBuiltWindow::EnterBookedMember(const QString&, const QDate&) {
    NotYetAvailable();
    return std::nullopt;
}

std::optional<BookedPersonEntry::Entered> NotBuiltWindow::EnterBookedGuest(int, int, const QString&, const QString&,
                                                                           const QString&, const QDate&) {
    NotYetAvailable();
    return std::nullopt;
}

bool NotBuiltWindow::searchMember() {
    NotYetAvailable();
    return false;
}

bool NotBuiltWindow::takeMemberPhoto() {
    NotYetAvailable();
    return false;
}

void NotBuiltWindow::changeSelectedPass(const QString&) { NotYetAvailable(); }

NotBuiltWindow& NotBuilt() {
    // Created on the first call and shared by every role reference that standIn hands out.
    static NotBuiltWindow standIn;
    return standIn;
}

}  // namespace kelvora
