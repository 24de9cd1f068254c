// Frame format and the coder class.
//
// A frame carries a block of bytes over a channel of 7-bit values:
//
//   index 0        start byte $FD
//   index 1        header byte 1 (caller value)
//   index 2        header byte 2 (caller value)
//   index 3        header byte 3 (caller value with bit 2 set)
//   index 4        sequence number
//   index 5, 6     payload length L, 14 bits in two 7-bit halves ($80 reads as 0)
//   index 7        header byte 7 (caller value)
//   index 8        header byte 8 (caller value)
//   index 9..8+L   packed payload (eight bits into seven, every byte $01..$80)
//   index 9+L      check byte (1..250)
//   index 10+L     end byte $FE
//
// Every array of the design is 256 bytes, so L is at most 245 and an input
// block at most 214 bytes. The methods below never touch memory outside their
// 256-byte arrays: requests that would (an input above 214 bytes, a payload
// length above 245) are refused instead of being carried out.
//
// This header is internal to the library and its tests; callers outside use
// the C interface of QovLib.h.
#pragma once

#include <array>
#include <cstdint>

namespace qov {

inline constexpr int kArraySize = 256;  // every frame, source and dest array
inline constexpr std::uint8_t kStartByte = 0xFD;
inline constexpr std::uint8_t kEndByte = 0xFE;
inline constexpr int kHeaderBytes = 9;     // indexes 0..8 before the payload
inline constexpr int kFrameOverhead = 11;  // start, 8 header bytes, check, end
inline constexpr int kMaxInput = 214;      // largest input block (packs into 245)
inline constexpr int kMaxPayload = 245;    // largest packed payload in the array
inline constexpr int kMaxSequence = 250;   // sequence numbers run 1..250

using ByteArray = std::array<std::uint8_t, kArraySize>;

// Packed length of an input block of n bytes: n + ceil(n / 7).
constexpr int PackedLength(int n) noexcept { return n + (n + 6) / 7; }

class TQov {
public:
    // FSequence = 1, FMaxLength = 255.
    TQov() noexcept = default;

    // Adds 1 to FSequence, wrapping above 250 to 1, and returns it:
    // a new object hands out 2, 3, ..., 250, 1, 2, ...
    std::uint8_t NextSequence() noexcept;

    // Index 0 = $FD, 1 = a, 2 = $FA, 3 = c + 4 (mod 256), 4 = NextSequence(),
    // 5 = $80, 6 = 0 (placeholders for SetPayloadLength), 7 = 1, 8 = 1.
    void BuildHeader(ByteArray& frame, std::uint8_t a, std::uint8_t c) noexcept;

    // Writes bytes 5 and 6: byte 5 = (L div 128) and $7F, or $80 when that is 0;
    // byte 6 = L mod 128, or $80 when that is 0. Only the low 14 bits of L count.
    static void SetPayloadLength(ByteArray& frame, int length) noexcept;

    // (byte 5 and $7F) * 128 + (byte 6 and $7F); 0..16383.
    static int GetPayloadLength(const ByteArray& frame) noexcept;

    // Packs the first count bytes of source into frame from index 9 on and
    // returns the packed length L. A count outside 0..214 is refused: nothing
    // is written and the result is -1.
    int Pack8To7(const ByteArray& source, ByteArray& frame, int count) const noexcept;

    // Unpacks the L payload bytes that begin at index 9 of frame into dest from
    // index 0 on and returns the number of bytes written (at most 214). An L
    // outside 0..245 is refused: nothing is written and the result is -1.
    int Unpack7To8(const ByteArray& frame, ByteArray& dest, int length) const noexcept;

    // Check byte of the frame for the payload length in bytes 5 and 6: the sum
    // of indexes 1..8+L modulo 256, folded by -128 when 0 or 251 and above, so
    // it lies in 1..250. Returns 0 (matches no frame) when L >= FMaxLength, and
    // also when L > 245, whose check byte would lie outside the array.
    std::uint8_t CalcCheckByte(const ByteArray& frame) const noexcept;

    // False when CalcCheckByte gives 0; else whether index 9 + L holds it.
    bool VerifyCheckByte(const ByteArray& frame) const noexcept;

    std::uint8_t Sequence() const noexcept { return FSequence; }
    std::int32_t MaxLength() const noexcept { return FMaxLength; }

private:
    std::uint8_t FSequence = 1;     // the last sequence number handed out
    std::int32_t FMaxLength = 255;  // payload length from which no check byte is computed
};

// Folds a raw sum (mod 256) into the check byte range 1..250.
constexpr std::uint8_t FoldCheckSum(std::uint8_t sum) noexcept {
    return (sum == 0 || sum >= 251) ? static_cast<std::uint8_t>(sum - 128) : sum;
}

}  // namespace qov
