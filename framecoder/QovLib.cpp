// Exported coder and decoder functions.
//
// Every call stands alone: it creates a TQov object for the call and works on
// 256-byte arrays of its own. Calls whose shape lies outside those arrays are
// refused before anything but the status (decoder) or the count (coder) is
// written. No crash reporter and no signal handler is installed: a library
// must not take over its host process.
#include <atomic>
#include <cstring>

#include <time.h>
#include <unistd.h>

#include "Qov.h"
#include "QovLib.h"
#include "QovString.h"

namespace qov {
namespace {

// Pseudo-random generator for the default sequence number: SplitMix64.
// The shared state is seeded once from the clock when the library is loaded
// (dynamic initialisation of g_rngSeed). Each thread takes its own starting
// point from it with one atomic fetch_add on its first draw and then advances
// a thread-local counter, so threads that code at once neither share nor
// tear a state, need no lock and do not contend for one cache line.
constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;

constexpr std::uint64_t Mix(std::uint64_t z) noexcept {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t LoadSeed() noexcept {
    timespec real{};
    timespec mono{};
    ::clock_gettime(CLOCK_REALTIME, &real);
    ::clock_gettime(CLOCK_MONOTONIC, &mono);
    std::uint64_t seed =
        static_cast<std::uint64_t>(real.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(real.tv_nsec);
    seed ^= (static_cast<std::uint64_t>(mono.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(mono.tv_nsec)) << 17;
    seed ^= static_cast<std::uint64_t>(::getpid()) << 40;
    return seed;
}

std::atomic<std::uint64_t> g_rngSeed{LoadSeed()};

thread_local std::uint64_t t_rngState = 0;
thread_local bool t_rngSeeded = false;

std::uint64_t NextRandom() noexcept {
    if (!t_rngSeeded) {
        t_rngState = Mix(g_rngSeed.fetch_add(kGamma, std::memory_order_relaxed));
        t_rngSeeded = true;
    }
    t_rngState += kGamma;
    return Mix(t_rngState);
}

// Uniform in 1..250 (multiply-shift of the top 32 bits).
std::uint8_t RandomSequence() noexcept {
    const std::uint64_t r = NextRandom() >> 32;
    return static_cast<std::uint8_t>(1 + ((r * kMaxSequence) >> 32));
}

inline std::uint8_t LowByte(std::int32_t v) noexcept {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFFu);
}

inline std::int32_t OrDefault(std::int32_t v, std::uint8_t def) noexcept { return v == 0 ? def : v; }

}  // namespace
}  // namespace qov

extern "C" {

QOVLIB_API int32_t QovLibVer(void) { return 1; }

QOVLIB_API QovString QovCoder(const uint8_t* input, int32_t inputCount, uint8_t* buffer, int32_t* count,
                              int32_t header2, int32_t header1, int32_t sequence, int32_t header3, int32_t header8,
                              int32_t header7) {
    using namespace qov;
    // Refused call shapes: nil, count 0, nothing else written.
    if (count == nullptr) return nullptr;
    const std::int32_t wanted = *count;
    if (inputCount < 0 || inputCount > kMaxInput || wanted < 0 || (input == nullptr && inputCount > 0) ||
        (buffer == nullptr && wanted > 0)) {
        *count = 0;
        return nullptr;
    }

    // 1. The input into an array of our own.
    ByteArray source{};
    if (inputCount > 0) std::memcpy(source.data(), input, static_cast<std::size_t>(inputCount));

    // 2. Defaults in place of zero values; bit 2 of header byte 3.
    header2 = OrDefault(header2, 0xFA);
    header1 = OrDefault(header1, 1);
    const std::uint8_t seq = sequence == 0 ? RandomSequence() : LowByte(sequence);
    if ((header3 & 4) == 0) header3 = static_cast<std::int32_t>(static_cast<std::uint32_t>(header3) + 4u);
    header8 = OrDefault(header8, 1);
    header7 = OrDefault(header7, 1);

    // 3.-6. The frame.
    TQov qov;
    ByteArray frame{};
    qov.BuildHeader(frame, LowByte(header1), 1);
    const int length = qov.Pack8To7(source, frame, inputCount);  // 0..245: count checked above
    TQov::SetPayloadLength(frame, length);
    frame[2] = LowByte(header2);
    frame[4] = seq;
    frame[8] = LowByte(header8);
    frame[7] = LowByte(header7);
    frame[3] = LowByte(header3);
    frame[static_cast<std::size_t>(9 + length)] = qov.CalcCheckByte(frame);
    frame[static_cast<std::size_t>(10 + length)] = kEndByte;
    const std::int32_t frameLength = length + kFrameOverhead;

    // 7. Delivery.
    const std::int32_t delivered = wanted < frameLength ? wanted : frameLength;
    if (delivered != 0) {
        std::memcpy(buffer, frame.data(), static_cast<std::size_t>(delivered));
        buffer[delivered] = 0;
        *count = delivered;
        return nullptr;
    }
    QovString s = AllocStringByteLen(frame.data(), frameLength);
    *count = s != nullptr ? frameLength : 0;
    return s;
}

QOVLIB_API QovString QovDecoder(const uint8_t* frameIn, int32_t frameCount, uint8_t* buffer, int32_t* count,
                                int32_t* header2, int32_t* header1, int32_t* sequence, int32_t* header3,
                                int32_t* header8, int32_t* header7, int32_t* status) {
    using namespace qov;
    // 1. Status -100 on entry; a refused call shape leaves it there.
    if (status == nullptr) return nullptr;
    *status = -100;
    if (frameIn == nullptr || count == nullptr || header2 == nullptr || header1 == nullptr || sequence == nullptr ||
        header3 == nullptr || header8 == nullptr || header7 == nullptr)
        return nullptr;
    if (frameCount < kFrameOverhead || frameCount > kArraySize) return nullptr;
    const std::int32_t wanted = *count;
    if (wanted > 0 && buffer == nullptr) return nullptr;

    // 2. The frame into an array of our own.
    ByteArray frame{};
    std::memcpy(frame.data(), frameIn, static_cast<std::size_t>(frameCount));
    TQov qov;

    // 3.-5. Start byte, end byte, length, check byte.
    if (frame[0] != kStartByte) {
        *status = -1;
        return nullptr;
    }
    if (frame[static_cast<std::size_t>(frameCount - 1)] != kEndByte) {
        *status = -2;
        return nullptr;
    }
    const int length = TQov::GetPayloadLength(frame);
    if (length > kMaxPayload || length + kFrameOverhead != frameCount) {
        *status = -3;
        return nullptr;
    }
    if (!qov.VerifyCheckByte(frame)) {
        *status = -3;
        return nullptr;
    }

    // 6. Header values.
    *header2 = frame[2];
    *header1 = frame[1];
    *sequence = frame[4];
    *header3 = frame[3] > 4 ? frame[3] - 4 : frame[3];
    *header8 = frame[8];
    *header7 = frame[7];

    // 7. Payload.
    ByteArray out{};
    const int n = qov.Unpack7To8(frame, out, length);  // 0..214: length checked above
    *status = n;

    // 8. Delivery.
    if (n == 0) {
        *count = 0;
        return nullptr;
    }
    if (wanted > 0) {
        const std::int32_t delivered = wanted < n ? wanted : n;
        std::memcpy(buffer, out.data(), static_cast<std::size_t>(delivered));
        buffer[delivered] = 0;
        *count = delivered;
        return nullptr;
    }
    QovString s = AllocStringByteLen(out.data(), n);
    *count = s != nullptr ? n : 0;
    return s;
}

}  // extern "C"
