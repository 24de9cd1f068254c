/*
 * Turns the operator and workstation keys found through the window registry into ints, 0 when not
 * numeric.
 */
#include "frontdesk/settings/SettingsContext.h"

#include "core/ProgramRows.h"

namespace kelvora {

int LoggedInOperator(db::DataModule&, const ui::WindowRegistry& windows) { return ProgramOperator(windows).toInt(); }

int OwnWorkstation(db::DataModule&, const ui::WindowRegistry& windows) { return ProgramWorkstation(windows).toInt(); }

}  // namespace kelvora
