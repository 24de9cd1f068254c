#include "frontdesk/settings/SettingsContext.h"

#include "core/ProgramRows.h"

namespace kelvora {

int LoggedInOperator(db::DataModule& dm, const ui::WindowRegistry& windows) {
    return ProgramOperator(dm, windows).toInt();
}

int OwnWorkstation(db::DataModule& dm, const ui::WindowRegistry& windows) {
    return ProgramWorkstation(dm, windows).toInt();
}

}  // namespace kelvora
