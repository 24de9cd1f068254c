// Length-prefixed string block, shaped like an OLE automation string.
#include "QovString.h"

#include <cstdlib>
#include <cstring>

namespace qov {

namespace {
constexpr std::size_t kPrefix = sizeof(std::uint32_t);  // the byte length before the data
constexpr std::size_t kSuffix = 2;                      // two zero bytes after it
}  // namespace

QovString AllocStringByteLen(const std::uint8_t* bytes, std::int32_t length) noexcept {
    if (length < 0) return nullptr;
    const auto n = static_cast<std::size_t>(length);
    auto* block = static_cast<unsigned char*>(std::malloc(kPrefix + n + kSuffix));
    if (block == nullptr) return nullptr;
    const auto len32 = static_cast<std::uint32_t>(length);
    std::memcpy(block, &len32, kPrefix);
    if (n != 0) std::memcpy(block + kPrefix, bytes, n);
    block[kPrefix + n] = 0;
    block[kPrefix + n + 1] = 0;
    return block + kPrefix;
}

}  // namespace qov

extern "C" {

QOVLIB_API void QovFreeString(QovString s) {
    if (s == nullptr) return;
    std::free(s - qov::kPrefix);
}

QOVLIB_API int32_t QovStringByteLen(QovString s) {
    if (s == nullptr) return 0;
    std::uint32_t len = 0;
    std::memcpy(&len, s - qov::kPrefix, qov::kPrefix);
    return static_cast<int32_t>(len);
}

}  // extern "C"
