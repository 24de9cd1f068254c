#include "frontdesk/passes/PassTypeRowDialog.h"

#include "core/ProgramRows.h"

namespace kelvora {

int PassTypeRowDialog::passType() { return CurrentKey(dm_, QStringLiteral("Berletek")).toInt(); }

}  // namespace kelvora
