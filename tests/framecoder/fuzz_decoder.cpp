// libFuzzer target for QovDecoder (built with clang++ -fsanitize=fuzzer,address,undefined).
//
// Input: byte 0 chooses the caller's count (and so the buffer or string path),
// the rest is the frame, given with its exact length in a heap block of its
// own, so that AddressSanitizer sees any read outside it. The caller's buffer
// is exactly count + 1 bytes, as the buffer contract says, so any write past
// the contract is caught too. Invariants of the exported contract are checked and any
// violation aborts.
//
// The same input, when it is at most 214 bytes, is also coded and decoded
// again, which must give it back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QovLib.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    __builtin_printf("invariant violated: %s\n", what);
    std::abort();
}

void Require(bool ok, const char* what) {
    if (!ok) Fail(what);
}

std::int32_t CountFromSelector(std::uint8_t sel) {
    switch (sel & 3) {
    case 0: return 0;                                         // string
    case 1: return -static_cast<std::int32_t>(sel >> 2);      // string, count 0 or below
    default: return static_cast<std::int32_t>(sel >> 2) + 1;  // buffer of 1..64 (+1)
    }
}

void FuzzDecoder(std::uint8_t sel, const std::uint8_t* data, std::size_t size) {
    const std::int32_t countIn = CountFromSelector(sel);
    std::uint8_t* frame = size ? static_cast<std::uint8_t*>(std::malloc(size)) : nullptr;
    if (size) std::memcpy(frame, data, size);
    std::uint8_t* buffer = nullptr;
    if (countIn > 0) {
        buffer = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(countIn) + 1));
        std::memset(buffer, 0xEE, static_cast<std::size_t>(countIn) + 1);
    }
    constexpr std::int32_t kS = 0x5A5A5A5A;
    std::int32_t count = countIn, h2 = kS, h1 = kS, seq = kS, h3 = kS, h8 = kS, h7 = kS, status = kS;
    // A frame of more than 256 bytes is passed with its length too: it must be refused.
    const auto frameCount = static_cast<std::int32_t>(size);
    QovString s = QovDecoder(frame ? frame : data, frameCount, buffer, &count, &h2, &h1, &seq, &h3, &h8, &h7, &status);

    if (status < 0) {
        Require(status == -1 || status == -2 || status == -3 || status == -100, "status value");
        Require(s == nullptr, "nil after a refusal");
        Require(count == countIn, "count untouched after a refusal");
        Require(h2 == kS && h1 == kS && seq == kS && h3 == kS && h8 == kS && h7 == kS,
                "headers untouched after a refusal");
        if (buffer)
            for (std::int32_t i = 0; i <= countIn; ++i) Require(buffer[i] == 0xEE, "buffer untouched after a refusal");
        if (frameCount < 11 || frameCount > 256) Require(status == -100, "size refused");
    } else {
        Require(frameCount >= 11 && frameCount <= 256, "accepted size");
        Require(status <= 214, "at most 214 payload bytes");
        Require(frame[0] == 0xFD && frame[size - 1] == 0xFE, "start and end bytes");
        const int l = (frame[5] & 0x7F) * 128 + (frame[6] & 0x7F);
        Require(l + 11 == frameCount, "declared length matches");
        Require(h2 >= 0 && h2 <= 255 && h1 >= 0 && h1 <= 255 && seq >= 0 && seq <= 255 && h3 >= 0 && h3 <= 255 &&
                    h8 >= 0 && h8 <= 255 && h7 >= 0 && h7 <= 255,
                "header values are bytes");
        if (status == 0) {
            Require(s == nullptr && count == 0, "empty payload");
        } else if (countIn > 0) {
            const std::int32_t expected = countIn < status ? countIn : status;
            Require(s == nullptr && count == expected, "buffer count");
            Require(buffer[expected] == 0, "zero byte behind the payload");
        } else {
            Require(s != nullptr && count == status && QovStringByteLen(s) == status, "string length");
            Require(s[status] == 0 && s[status + 1] == 0, "two zero bytes behind the string");
        }
    }
    QovFreeString(s);
    std::free(buffer);
    std::free(frame);
}

void FuzzRoundTrip(std::uint8_t sel, const std::uint8_t* data, std::size_t size) {
    if (size > 214) return;
    const auto n = static_cast<std::int32_t>(size);
    std::uint8_t frame[257];
    std::int32_t count = 256;
    QovCoder(data, n, frame, &count, sel, sel >> 1, sel >> 2, sel, sel >> 3, sel >> 4);
    Require(count == n + (n + 6) / 7 + 11, "frame length");
    std::uint8_t out[215];
    std::int32_t outCount = 214, h2, h1, seq, h3, h8, h7, status;
    QovString s = QovDecoder(frame, count, out, &outCount, &h2, &h1, &seq, &h3, &h8, &h7, &status);
    Require(s == nullptr, "buffer path");
    Require(status == n && outCount == n, "round trip length");
    Require(n == 0 || std::memcmp(out, data, size) == 0, "round trip bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    FuzzDecoder(data[0], data + 1, size - 1);
    FuzzRoundTrip(data[0], data + 1, size - 1);
    return 0;
}
