// Frame format and the coder class.
//
// The full groups of seven input bytes are packed and unpacked eight bytes at
// a time in one 64-bit word (SWAR) on little-endian machines; the partial last
// group and big-endian machines take the byte-by-byte path, which follows the
// frame format one byte at a time.
#include "Qov.h"

#include <bit>
#include <cstring>

namespace qov {

namespace {

// A data byte: the low seven bits, or $80 when those are 0.
inline std::uint8_t DataByte(std::uint8_t b) noexcept {
    const std::uint8_t low = b & 0x7F;
    return low != 0 ? low : 0x80;
}

// A top-bits byte as written: $80 when no bit is set.
inline std::uint8_t TopByte(unsigned acc) noexcept { return acc != 0 ? static_cast<std::uint8_t>(acc) : 0x80; }

constexpr bool kSwar = std::endian::native == std::endian::little;

constexpr std::uint64_t kLow7 = 0x007F7F7F7F7F7F7Full;   // low seven bits of bytes 0..6
constexpr std::uint64_t kHigh7 = 0x0080808080808080ull;  // bit 7 of bytes 0..6

// Gathers bit 7 of byte k (k = 0..6) into bit 6 - k of the top byte: with
// m = (x & kHigh7) >> 7, the product m * kGather puts bit 8k of m at bit
// 62 - k, and no two partial products meet, so no carry disturbs bits 56..62.
constexpr std::uint64_t kGather =
    (1ull << 62) | (1ull << 53) | (1ull << 44) | (1ull << 35) | (1ull << 26) | (1ull << 17) | (1ull << 8);

// Spreads bit 6 - k of the top-bits value into bit 8k + 7 (k = 0..6): the
// product puts bit j at j + 9k + 1; again no two partial products meet.
constexpr std::uint64_t kSpread =
    (1ull << 1) | (1ull << 10) | (1ull << 19) | (1ull << 28) | (1ull << 37) | (1ull << 46) | (1ull << 55);

inline std::uint64_t Load64(const std::uint8_t* p) noexcept {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store64(std::uint8_t* p, std::uint64_t v) noexcept { std::memcpy(p, &v, sizeof v); }

// One full group: seven input bytes at in (eight readable) to eight frame bytes.
inline void PackGroup(const std::uint8_t* in, std::uint8_t* out) noexcept {
    const std::uint64_t x = Load64(in);
    const std::uint64_t d = x & kLow7;
    // Per byte: d + $7F has bit 7 set exactly when d is not 0 (no carry leaves a byte).
    const std::uint64_t nonzero = (d + kLow7) & kHigh7;
    const std::uint64_t data = d | (~nonzero & kHigh7);
    const auto top = static_cast<unsigned>((((x & kHigh7) >> 7) * kGather) >> 56) & 0x7Fu;
    Store64(out, data | (static_cast<std::uint64_t>(TopByte(top)) << 56));
}

// One full group: eight frame bytes at in to seven output bytes (eight are
// written; the caller makes sure the eighth is overwritten afterwards).
inline void UnpackGroup(const std::uint8_t* in, std::uint8_t* out) noexcept {
    const std::uint64_t x = Load64(in);
    std::uint64_t bits = x >> 56;
    if (bits == 0x80) bits = 0;
    const std::uint64_t high = (bits * kSpread) & kHigh7;
    Store64(out, (x & kLow7) | high);
}

}  // namespace

std::uint8_t TQov::NextSequence() noexcept {
    unsigned next = FSequence + 1u;
    if (next > static_cast<unsigned>(kMaxSequence)) next = 1;
    FSequence = static_cast<std::uint8_t>(next);
    return FSequence;
}

void TQov::BuildHeader(ByteArray& frame, std::uint8_t a, std::uint8_t c) noexcept {
    frame[0] = kStartByte;
    frame[1] = a;
    frame[2] = 0xFA;
    frame[3] = static_cast<std::uint8_t>(c + 4);
    frame[4] = NextSequence();
    frame[5] = 0x80;
    frame[6] = 0;
    frame[7] = 1;
    frame[8] = 1;
}

void TQov::SetPayloadLength(ByteArray& frame, int length) noexcept {
    const auto l = static_cast<unsigned>(length);
    const unsigned high = (l >> 7) & 0x7F;
    const unsigned low = l & 0x7F;
    frame[5] = high != 0 ? static_cast<std::uint8_t>(high) : 0x80;
    frame[6] = low != 0 ? static_cast<std::uint8_t>(low) : 0x80;
}

int TQov::GetPayloadLength(const ByteArray& frame) noexcept { return (frame[5] & 0x7F) * 128 + (frame[6] & 0x7F); }

int TQov::Pack8To7(const ByteArray& source, ByteArray& frame, int count) const noexcept {
    if (count < 0 || count > kMaxInput) return -1;
    const std::uint8_t* in = source.data();
    std::uint8_t* out = frame.data() + kHeaderBytes;
    int i = 0;
    // Full groups: seven data bytes and their top-bits byte.
    if constexpr (kSwar) {
        // The source array has 256 bytes, so the eighth byte read of a full
        // group (at most index 214) lies inside it.
        for (; i + 7 <= count; i += 7, in += 7, out += 8) PackGroup(in, out);
    }
    for (; i + 7 <= count; i += 7, in += 7, out += 8) {
        unsigned acc = 0;
        for (int k = 0; k < 7; ++k) {
            out[k] = DataByte(in[k]);
            acc |= static_cast<unsigned>(in[k] & 0x80) >> (k + 1);
        }
        out[7] = TopByte(acc);
    }
    // A last, partial group is followed by its top-bits byte as well.
    const int rest = count - i;
    if (rest > 0) {
        unsigned acc = 0;
        for (int k = 0; k < rest; ++k) {
            out[k] = DataByte(in[k]);
            acc |= static_cast<unsigned>(in[k] & 0x80) >> (k + 1);
        }
        out[rest] = TopByte(acc);
        out += rest + 1;
    }
    return static_cast<int>(out - (frame.data() + kHeaderBytes));
}

int TQov::Unpack7To8(const ByteArray& frame, ByteArray& dest, int length) const noexcept {
    if (length < 0 || length > kMaxPayload) return -1;
    const std::uint8_t* f = frame.data();
    std::uint8_t* out = dest.data();
    int p = kHeaderBytes;                   // group start
    const int end = kHeaderBytes + length;  // one past the last payload byte
    if constexpr (kSwar) {
        // Full groups that a group with at least one data byte follows (ten
        // or more payload bytes left): the eighth byte that a group writes is
        // then overwritten by the next one, so nothing lands past the result.
        for (; end - p >= 10; p += 8, out += 7) UnpackGroup(f + p, out);
    }
    while (p < end) {
        int dataCount;
        int top;
        if (end - p < 8) {  // the last, partial group
            dataCount = end - p - 1;
            top = end - 1;
        } else {
            dataCount = 7;
            top = p + 7;
        }
        unsigned bits = f[top];
        if (bits == 0x80) bits = 0;
        for (int k = 0; k < dataCount; ++k) {
            bits <<= 1;
            *out++ = static_cast<std::uint8_t>((f[p + k] & 0x7F) | (bits & 0x80));
        }
        p = top + 1;
    }
    return static_cast<int>(out - dest.data());
}

std::uint8_t TQov::CalcCheckByte(const ByteArray& frame) const noexcept {
    const int length = GetPayloadLength(frame);
    if (length >= FMaxLength || length > kMaxPayload) return 0;
    // Sum of indexes 1..8+L modulo 256: eight bytes at a time into 16-bit
    // lanes (at most 31 words of 255 per lane and half: no lane overflows).
    const std::uint8_t* p = frame.data() + 1;
    int n = 8 + length;
    unsigned sum = 0;
    if constexpr (kSwar) {
        constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFull;
        std::uint64_t lanes = 0;
        for (; n >= 8; n -= 8, p += 8) {
            const std::uint64_t w = Load64(p);
            lanes += (w & kEven) + ((w >> 8) & kEven);
        }
        sum = static_cast<unsigned>((lanes * 0x0001000100010001ull) >> 48);
    }
    for (; n > 0; --n) sum += *p++;
    return FoldCheckSum(static_cast<std::uint8_t>(sum));
}

bool TQov::VerifyCheckByte(const ByteArray& frame) const noexcept {
    const std::uint8_t check = CalcCheckByte(frame);
    if (check == 0) return false;
    return frame[static_cast<std::size_t>(9 + GetPayloadLength(frame))] == check;
}

}  // namespace qov
