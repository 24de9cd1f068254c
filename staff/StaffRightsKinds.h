#pragma once
// The kinds of component the staff program keeps in its rights catalogue and switches.
#include "shared/Rights.h"

namespace zovoza {

// No radio groups, and its lookup lists are not registered.
inline ui::RightsKinds StaffRightsKinds() {
    using K = ui::ComponentKind;
    return ui::RightsKinds::all().withoutRegistering({K::LookupList, K::RadioGroup}).withoutApplying({K::RadioGroup});
}

}  // namespace zovoza
