/*
 * Passes a switch to the settings row's writer, or does nothing without a session.
 */
#include "core/WorkstationSwitches.h"

#include "core/Session.h"
#include "core/WorkstationSettings.h"

namespace kelvora {

void SetWorkstationSwitch(db::DataModule& dm, Session* session, const QString& column, bool on) {
    if (session) StoreWorkstationFlag(dm, *session, column, on);
}

}  // namespace kelvora
