#include "core/FrontDeskWindows.h"

#include "shared/Messages.h"

namespace kelvora {

void NotYetAvailable() { ui::Messages::info(kNotYetAvailableMessage); }

}  // namespace kelvora
