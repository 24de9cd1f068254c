#pragma once
// The kinds of component the query program keeps in its rights catalogue and switches.
#include "shared/Rights.h"

namespace vaduv {

// No check boxes, tab sheets or radio groups, and its lookup lists are not registered.
inline ui::RightsKinds QueryRightsKinds() {
    using K = ui::ComponentKind;
    return ui::RightsKinds::all()
        .withoutRegistering({K::CheckBox, K::DBCheckBox, K::TabSheet, K::RadioGroup, K::LookupList})
        .withoutApplying({K::CheckBox, K::DBCheckBox, K::TabSheet, K::RadioGroup});
}

}  // namespace vaduv
