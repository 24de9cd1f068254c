// The library's stand-in for the OLE automation string (BSTR): a block of
// [uint32_t byte length][raw bytes][0][0] whose address of the raw bytes is
// handed out. Allocation is internal; QovFreeString and QovStringByteLen of
// QovLib.h are the caller's side.
#pragma once

#include <cstdint>

#include "QovLib.h"

namespace qov {

// Copies length raw bytes into a new string (like SysAllocStringByteLen).
// Returns nullptr when length is negative or memory runs out.
QovString AllocStringByteLen(const std::uint8_t* bytes, std::int32_t length) noexcept;

}  // namespace qov
