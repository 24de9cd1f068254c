#pragma once
// The program answers the engine's search for ICU versions it does not hold (see the .cpp).
#include <string>

namespace db {

// The version of the ICU library the process holds ("72"), or empty when it holds none
// (then the engine searches as it always did).
std::string LoadedIcuVersion();

}  // namespace db
