/*
 * Answers the change dialogs' questions from the session and passes their results to the customer
 * display and the shared pass list; when no display is found, the amount is skipped and the call
 * simply returns.
 */
#include "frontdesk/passes/PassChangeHost.h"

#include "core/AmountDisplay.h"
#include "core/PassChangeWriter.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

int FrontDeskPassChangeHost::operatorId() const { return session_.operatorKey(); }

int FrontDeskPassChangeHost::unitId() const { return session_.unitKey(); }

void FrontDeskPassChangeHost::showOnCustomerDisplay(const db::Decimal& amount) {
    if (AmountDisplay* display = FindAmountDisplay(windows_)) display->AddSoldAmount(amount, true);
}

void FrontDeskPassChangeHost::passListChanged(int passKey) { ReloadPassListOn(dm_, passKey); }

}  // namespace kelvora
