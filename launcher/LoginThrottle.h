#pragma once
// The launcher counts wrong codes with the programs' shared throttle.
#include "shared/LoginThrottle.h"

namespace verevo {
using ::LoginThrottle;
}  // namespace verevo
