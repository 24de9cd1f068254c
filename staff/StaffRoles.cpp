#include "staff/StaffRoles.h"

#include "shared/Messages.h"

namespace zovoza {

void NotYetAvailable::openDialog() { ui::Messages::info(kNotYetAvailable); }

NotYetAvailable& NotYetAvailable::instance() {
    static NotYetAvailable standIn;
    return standIn;
}

}  // namespace zovoza
