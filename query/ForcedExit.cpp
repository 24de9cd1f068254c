#include "query/ForcedExit.h"

#include "staff/KilepesUnit.h"

namespace vaduv {

bool SharedForcedExit::CheckForcedExit() { return zovoza::CheckForcedExit(rendszer_, dialog_); }

}  // namespace vaduv
