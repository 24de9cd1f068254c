/*
 * Passes the window's check to the shared countdown dialog and returns its answer.
 */
#include "query/ForcedExit.h"

#include "shared/ExitCountdownDialog.h"

namespace vaduv {

bool SharedForcedExit::CheckForcedExit() { return ui::CheckForcedExit(rendszer_, dialog_); }

}  // namespace vaduv
