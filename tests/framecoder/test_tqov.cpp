// Tests of the class TQov: the frame format as byte vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "Qov.h"

namespace {

using qov::ByteArray;
using qov::TQov;
using Bytes = std::vector<std::uint8_t>;

// Bytes of v past the array's size are dropped silently, and places that v does not reach stay 0,
// so a short vector gives a frame with zeros behind it.
ByteArray ToArray(const Bytes& v) {
    ByteArray a{};
    for (std::size_t i = 0; i < v.size() && i < a.size(); ++i) a[i] = v[i];
    return a;
}

// There is no range check: from + count must stay within the array, so a negative count such as a
// refused -1 must be caught before calling this.
Bytes Slice(const ByteArray& a, int from, int count) { return Bytes(a.begin() + from, a.begin() + from + count); }

// The cast wraps at 256, so values may run past 0xFF. Range(0x7A, 7) gives 0x7A to 0x80, which
// crosses the point where the top bit becomes set.
Bytes Range(std::uint8_t first, int n) {
    Bytes v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(first + i));
    return v;
}

// Codes a frame step by step, in the documented order.
Bytes CodeFrame(const Bytes& input, std::uint8_t h1, std::uint8_t h2, std::uint8_t h3, std::uint8_t seq,
                std::uint8_t h7, std::uint8_t h8) {
    TQov q;
    ByteArray frame{};
    // This has to come before SetPayloadLength, because it writes its own values to all of indices
    // 0 to 8, the length bytes 5 and 6 included. The sequence byte and the other defaults it
    // leaves are replaced below, so the result depends on the arguments alone.
    q.BuildHeader(frame, h1, 1);
    const int l = q.Pack8To7(ToArray(input), frame, static_cast<int>(input.size()));
    TQov::SetPayloadLength(frame, l);
    frame[2] = h2;
    frame[3] = h3;
    frame[4] = seq;
    frame[7] = h7;
    frame[8] = h8;
    // The sum covers indices 1 to 8 + l, so every header and payload byte must be final by now.
    // The check byte follows the payload directly and the end byte follows that.
    frame[static_cast<std::size_t>(9 + l)] = q.CalcCheckByte(frame);
    frame[static_cast<std::size_t>(10 + l)] = qov::kEndByte;
    // Nine header bytes, l payload bytes, the check byte and the end byte make l + 11; for "abc",
    // l is 4 and the frame has 15 bytes.
    return Slice(frame, 0, l + 11);
}

// ---------------------------------------------------------------------------
// Packing: a table of input vectors and their packed payloads.

struct PackCase {
    // Also used as the suffix of the generated test name, so it must be unique in its table and
    // hold only letters, digits and underscores.
    const char* name;
    Bytes input;
    Bytes packed;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of a dump of
// the struct.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class PackTable : public ::testing::TestWithParam<PackCase> {};

// Checks one table row in both directions: the packed bytes must match the row exactly, and
// unpacking them must give back the input. The length assertions stop the test before Slice could
// run with a wrong count.
TEST_P(PackTable, PacksAndUnpacks) {
    const PackCase& c = GetParam();
    TQov q;
    ByteArray frame{};
    const int l = q.Pack8To7(ToArray(c.input), frame, static_cast<int>(c.input.size()));
    ASSERT_EQ(l, static_cast<int>(c.packed.size()));
    EXPECT_EQ(l, qov::PackedLength(static_cast<int>(c.input.size())));
    EXPECT_EQ(Slice(frame, 9, l), c.packed);
    // The frame started as zeros, so zeros here show that packing leaves the header alone and can
    // run before or after the header bytes are set.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(frame[static_cast<std::size_t>(i)], 0) << "header index " << i;
    EXPECT_EQ(frame[static_cast<std::size_t>(9 + l)], 0) << "nothing written behind the payload";
    // A zero value is stored as 0x80, which keeps payload bytes within 0x01 to 0x80. None of them
    // can then equal the 0xFD that opens a frame or the 0xFE that ends it.
    for (std::uint8_t b : c.packed) {
        EXPECT_GE(b, 0x01);
        EXPECT_LE(b, 0x80);
    }
    ByteArray dest{};
    const int n = q.Unpack7To8(frame, dest, l);
    ASSERT_EQ(n, static_cast<int>(c.input.size()));
    EXPECT_EQ(Slice(dest, 0, n), c.input);
}

// Each group of up to seven bytes is stored as its low seven bits, followed by one byte collecting
// the top bits, first byte in bit 6. In "zero_and_80" both low parts are 0 and become 0x80, and
// the second byte's top bit lands in bit 5, giving 0x20. In "thirteen" the last six bytes all have
// the top bit set, which fills bits 6 to 1: 0x7E.
INSTANTIATE_TEST_SUITE_P(
    SevenBitPacking, PackTable,
    ::testing::Values(
        PackCase{"abc", {0x61, 0x62, 0x63}, {0x61, 0x62, 0x63, 0x80}}, PackCase{"empty", {}, {}},
        PackCase{"one_zero", {0x00}, {0x80, 0x80}}, PackCase{"one_80", {0x80}, {0x80, 0x40}},
        PackCase{"zero_and_80", {0x00, 0x80}, {0x80, 0x80, 0x20}},
        PackCase{"six", Range(0x7A, 6), {0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80}},
        PackCase{"seven", Range(0x7A, 7), {0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x01}},
        PackCase{"eight", Range(0x7A, 8), {0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x01, 0x01, 0x40}},
        PackCase{"thirteen",
                 Range(0x7A, 13),
                 {0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x7E}},
        PackCase{"seven_ff", Bytes(7, 0xFF), {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
        PackCase{"seven_zero", Bytes(7, 0x00), Bytes(8, 0x80)},
        PackCase{"fourteen_80",
                 Bytes(14, 0x80),
                 {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// One extra byte is needed per started group of seven. For 214 that is 30 full groups and one of
// four bytes, so 214 + 31 = 245.
TEST(TQov, PackedLengthOfEveryInputLength) {
    TQov q;
    for (int n = 0; n <= qov::kMaxInput; ++n) {
        ByteArray frame{};
        const int l = q.Pack8To7(ByteArray{}, frame, n);
        EXPECT_EQ(l, n + (n + 6) / 7) << n;
    }
    EXPECT_EQ(qov::PackedLength(214), 245);
}

// The fixed seed makes every run use the same data, so a failing length can be reproduced.
TEST(TQov, RandomRoundTripsOfEveryLength) {
    std::mt19937 rng(12101);
    std::uniform_int_distribution<int> byte(0, 255);
    TQov q;
    for (int n = 0; n <= qov::kMaxInput; ++n) {
        for (int rep = 0; rep < 8; ++rep) {
            ByteArray src{};
            for (int i = 0; i < n; ++i) src[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(byte(rng));
            ByteArray frame{};
            const int l = q.Pack8To7(src, frame, n);
            ASSERT_EQ(l, qov::PackedLength(n));
            ByteArray dest{};
            ASSERT_EQ(q.Unpack7To8(frame, dest, l), n);
            ASSERT_EQ(Slice(dest, 0, n), Slice(src, 0, n)) << "n = " << n;
        }
    }
}

// ---------------------------------------------------------------------------
// Whole frames.

struct FrameCase {
    const char* name;
    Bytes input;
    // Values for indices 1, 2, 3, 4, 7 and 8, in that order; the length bytes 5 and 6 are derived
    // from the input instead.
    std::uint8_t h1, h2, h3, seq, h7, h8;
    Bytes frame;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameTable : public ::testing::TestWithParam<FrameCase> {};

// Decoding starts from the expected bytes in the table, not from the frame just built, so an error
// shared by the coding and decoding sides cannot cancel out.
TEST_P(FrameTable, CodesAndChecks) {
    const FrameCase& c = GetParam();
    const Bytes frame = CodeFrame(c.input, c.h1, c.h2, c.h3, c.seq, c.h7, c.h8);
    EXPECT_EQ(frame, c.frame);
    TQov q;
    const ByteArray a = ToArray(c.frame);
    EXPECT_TRUE(q.VerifyCheckByte(a));
    const int l = TQov::GetPayloadLength(a);
    EXPECT_EQ(l + 11, static_cast<int>(c.frame.size()));
    ByteArray dest{};
    const int n = q.Unpack7To8(a, dest, l);
    EXPECT_EQ(Slice(dest, 0, n), c.input);
}

// The check byte is the low byte of the sum from index 1 to the end of the payload. For "empty",
// 01+FA+04+07+80+80+01+01 = 0x208, which gives 0x08.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTable,
    ::testing::Values(
        FrameCase{"abc",
                  {0x61, 0x62, 0x63},
                  1,
                  0xFA,
                  4,
                  7,
                  1,
                  1,
                  {0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x04, 0x01, 0x01, 0x61, 0x62, 0x63, 0x80, 0x32, 0xFE}},
        FrameCase{"empty", {}, 1, 0xFA, 4, 7, 1, 1, {0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x80, 0x01, 0x01, 0x08, 0xFE}},
        FrameCase{
            "thirteen_all_headers", Range(0xF0, 13), 0x11, 0x22, 0x35, 0x44, 0x77, 0x88, {0xFD, 0x11, 0x22, 0x35, 0x44,
                                                                                          0x80, 0x0F, 0x77, 0x88, 0x70,
                                                                                          0x71, 0x72, 0x73, 0x74, 0x75,
                                                                                          0x76, 0x7F, 0x77, 0x78, 0x79,
                                                                                          0x7A, 0x7B, 0x7C, 0x7E, 0x35,
                                                                                          0xFE}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Both halves of a zero length are sent as 0x80, so even an empty frame has no zero byte in its
// length field.
TEST(TQov, EmptyInputGivesElevenByteFrame) {
    const Bytes f = CodeFrame({}, 1, 0xFA, 4, 7, 1, 1);
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[5], 0x80);
    EXPECT_EQ(f[6], 0x80);
    TQov q;
    ByteArray dest{};
    EXPECT_EQ(q.Unpack7To8(ToArray(f), dest, 0), 0);
}

// ---------------------------------------------------------------------------
// Header and payload length.

TEST(TQov, ConstructorAndNextSequence) {
    TQov q;
    EXPECT_EQ(q.Sequence(), 1);
    EXPECT_EQ(q.MaxLength(), 255);
    EXPECT_EQ(q.NextSequence(), 2);
    EXPECT_EQ(q.NextSequence(), 3);
    // Every call advances the counter, so the order of these lines matters: two calls have already
    // been made and the loop carries on from 4. After 250 the counter returns to 1, skipping 0.
    for (int expected = 4; expected <= 250; ++expected) ASSERT_EQ(q.NextSequence(), expected);
    EXPECT_EQ(q.NextSequence(), 1);
    EXPECT_EQ(q.NextSequence(), 2);
}

TEST(TQov, BuildHeader) {
    TQov q;
    ByteArray f;
    f.fill(0xEE);
    q.BuildHeader(f, 0x33, 1);
    // A new TQov has sequence 1, yet the header carries 2, because BuildHeader advances the
    // counter before writing it. Index 3 is the last argument plus 4, here 5.
    EXPECT_EQ(Slice(f, 0, 9), (Bytes{0xFD, 0x33, 0xFA, 0x05, 0x02, 0x80, 0x00, 0x01, 0x01}));
    // The fill value survives at index 9, where the payload begins.
    EXPECT_EQ(f[9], 0xEE);
    q.BuildHeader(f, 0, 0xFE);  // 0xFE + 4 wraps to 2
    EXPECT_EQ(f[3], 0x02);
    EXPECT_EQ(f[4], 0x03);
}

// The length is split into two seven-bit halves, high half first, and a half of 0 is written as
// 0x80. For 245 = 1 * 128 + 117 the bytes are 0x01 and 0x75; for 128 they are 0x01 and 0x80.
TEST(TQov, PayloadLengthHalves) {
    struct Case {
        int l;
        std::uint8_t b5, b6;
    };
    for (const Case& c : {Case{0, 0x80, 0x80}, Case{1, 0x80, 0x01}, Case{4, 0x80, 0x04}, Case{127, 0x80, 0x7F},
                          Case{128, 0x01, 0x80}, Case{129, 0x01, 0x01}, Case{245, 0x01, 0x75}, Case{255, 0x01, 0x7F},
                          Case{256, 0x02, 0x80}, Case{16383, 0x7F, 0x7F}}) {
        ByteArray f{};
        TQov::SetPayloadLength(f, c.l);
        EXPECT_EQ(f[5], c.b5) << c.l;
        EXPECT_EQ(f[6], c.b6) << c.l;
        EXPECT_EQ(TQov::GetPayloadLength(f), c.l);
    }
    for (int l = 0; l <= qov::kMaxPayload; ++l) {
        ByteArray f{};
        TQov::SetPayloadLength(f, l);
        EXPECT_EQ(f[5], l < 128 ? 0x80 : 0x01);
        EXPECT_EQ(TQov::GetPayloadLength(f), l);
    }
    // The reader takes $80 as 0 and ignores bit 7.
    ByteArray f{};
    f[5] = 0x81;
    f[6] = 0x00;
    EXPECT_EQ(TQov::GetPayloadLength(f), 128);
}

// ---------------------------------------------------------------------------
// Check byte folding.

// A frame with an empty payload whose header bytes 1..8 sum to `sum` (mod 256).
ByteArray FrameWithSum(std::uint8_t sum) {
    ByteArray f{};
    f[0] = 0xFD;
    f[5] = 0x80;
    f[6] = 0x80;  // L = 0; 0x80 + 0x80 = 0x100 adds nothing mod 256
    f[1] = sum;
    return f;
}

// Sums from 1 to 250 are used as they are; 0 and 251 to 255 are lowered by 128 modulo 256, so 251
// gives 123 and 0 gives 128. The result stays clear of 0 and of the frame markers 0xFD and 0xFE.
TEST(TQov, CheckByteFolding) {
    struct Case {
        std::uint8_t sum, check;
    };
    for (const Case& c : {Case{0, 0x80}, Case{1, 1}, Case{128, 128}, Case{249, 249}, Case{250, 250}, Case{251, 123},
                          Case{252, 124}, Case{253, 125}, Case{254, 126}, Case{255, 127}}) {
        ByteArray f = FrameWithSum(c.sum);
        TQov q;
        EXPECT_EQ(q.CalcCheckByte(f), c.check) << "sum " << int(c.sum);
        f[9] = c.check;
        EXPECT_TRUE(q.VerifyCheckByte(f));
        f[9] = static_cast<std::uint8_t>(c.check + 1);
        EXPECT_FALSE(q.VerifyCheckByte(f));
    }
    for (int s = 0; s < 256; ++s) {
        const std::uint8_t c = qov::FoldCheckSum(static_cast<std::uint8_t>(s));
        EXPECT_GE(c, 1);
        EXPECT_LE(c, 250);
    }
}

TEST(TQov, CheckByteSumsHeaderAndPayload) {
    // The abc frame: 01+FA+04+07+80+04+01+01+61+62+63+80 = 0x332 -> 0x32.
    const ByteArray f =
        ToArray({0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x04, 0x01, 0x01, 0x61, 0x62, 0x63, 0x80, 0x32, 0xFE});
    TQov q;
    EXPECT_EQ(q.CalcCheckByte(f), 0x32);
    ByteArray g = f;
    // The byte was 0x62, so the sum rises by one to 0x33 and no longer matches the stored 0x32.
    g[10] = 0x63;  // one payload byte changed
    EXPECT_FALSE(q.VerifyCheckByte(g));
    g = f;
    g[0] = 0x00;  // index 0 is not summed
    EXPECT_TRUE(q.VerifyCheckByte(g));
}

// A result of 0 can stand for "no check byte", since folding yields only 1 to 250.
TEST(TQov, NoCheckByteForLength255OrMore) {
    TQov q;
    for (int l : {255, 256, 300, 16383}) {
        ByteArray f{};
        TQov::SetPayloadLength(f, l);
        EXPECT_EQ(q.CalcCheckByte(f), 0) << l;
        EXPECT_FALSE(q.VerifyCheckByte(f)) << l;
    }
}

TEST(TQov, NoCheckByteOutsideTheArray) {
    // Mended: 246..254 would sum and look past index 255.
    TQov q;
    for (int l = 246; l <= 254; ++l) {
        ByteArray f;
        f.fill(0x01);
        TQov::SetPayloadLength(f, l);
        EXPECT_EQ(q.CalcCheckByte(f), 0) << l;
        EXPECT_FALSE(q.VerifyCheckByte(f)) << l;
    }
    ByteArray f;
    f.fill(0x01);
    // The largest length that fits: the check byte goes to index 254 and the end byte to 255. One
    // more payload byte would push the end byte out of the array.
    TQov::SetPayloadLength(f, 245);
    EXPECT_NE(q.CalcCheckByte(f), 0);
}

// ---------------------------------------------------------------------------
// Against a plain step-by-step version of the frame algorithm: the
// library's word-at-a-time paths must give the same bytes for every length
// and for foreign payloads (any byte values, top bytes with bit 7 set).

int RefPack(const ByteArray& source, ByteArray& frame, int count) {
    int pos = 9;
    unsigned acc = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned low = source[static_cast<std::size_t>(i)] & 0x7Fu;
        frame[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(low == 0 ? 0x80 : low);
        // The top bit moves to bit 6 for the first byte of a group and to bit 0 for the seventh:
        // 0x80 >> 1 is 0x40, 0x80 >> 7 is 0x01.
        acc |= (source[static_cast<std::size_t>(i)] & 0x80u) >> ((i % 7) + 1);
        if ((i + 1) % 7 == 0) {
            ++pos;
            frame[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(acc == 0 ? 0x80 : acc);
            acc = 0;
        }
        ++pos;
    }
    // A shorter last group still gets its top-bits byte, right behind its data bytes. When count
    // is 0 or a multiple of 7 nothing is pending, and an extra byte here would make the length
    // wrong.
    if (count % 7 != 0) {
        frame[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(acc == 0 ? 0x80 : acc);
        ++pos;
    }
    return pos - 9;
}

int RefUnpack(const ByteArray& frame, ByteArray& dest, int l) {
    int p = 9, out = 0, consumed = 0;
    while (consumed < l) {
        int first = p, last, top;
        // With fewer than eight bytes left, the group ends at the last payload index, l + 8, and
        // that byte holds the top bits. For l = 4 the data bytes are 9 to 11 and the top byte is
        // 12.
        if (l + 9 - p < 8) {
            last = l + 7;
            top = l + 8;
        } else {
            last = p + 6;
            top = p + 7;
        }
        unsigned bits = frame[static_cast<std::size_t>(top)];
        if (bits == 0x80) bits = 0;
        for (int q = first; q <= last; ++q) {
            // Shifting before each use brings bit 6 to bit 7 for the first byte, bit 5 for the
            // second, and so on. Bit 7 of the top byte itself moves out to bit 8 at once and the
            // mask drops it, so it never affects the output.
            bits <<= 1;
            dest[static_cast<std::size_t>(out++)] =
                static_cast<std::uint8_t>((frame[static_cast<std::size_t>(q)] & 0x7F) | (bits & 0x80));
        }
        // This grows by at least 1 even when a group has no data bytes, so the loop ends for every
        // l.
        consumed += (last - first + 1) + 1;
        p = top + 1;
    }
    return out;
}

std::uint8_t RefCheck(const ByteArray& frame) {
    const int l = (frame[5] & 0x7F) * 128 + (frame[6] & 0x7F);
    if (l >= 255) return 0;
    unsigned sum = 0;
    for (int i = 1; i <= 8 + l; ++i) sum += frame[static_cast<std::size_t>(i)];
    sum &= 0xFF;
    // The subtraction is unsigned and wraps, and the mask then leaves the right byte: a sum of 0
    // becomes 128.
    if (sum == 0 || sum >= 251) sum = (sum - 128) & 0xFF;
    return static_cast<std::uint8_t>(sum);
}

TEST(TQovReference, PackMatchesTheAlgorithmText) {
    std::mt19937 rng(7);
    TQov q;
    for (int n = 0; n <= qov::kMaxInput; ++n) {
        for (int rep = 0; rep < 16; ++rep) {
            ByteArray src;
            for (auto& b : src) b = static_cast<std::uint8_t>(rng());
            ByteArray a;
            ByteArray b;
            // Both arrays get the same fill, so comparing them whole also catches bytes written
            // outside the payload.
            a.fill(0xEE);
            b.fill(0xEE);
            ASSERT_EQ(q.Pack8To7(src, a, n), RefPack(src, b, n)) << n;
            ASSERT_EQ(a, b) << "n = " << n;
        }
    }
}

TEST(TQovReference, UnpackMatchesTheAlgorithmTextOnForeignPayloads) {
    std::mt19937 rng(8);
    TQov q;
    for (int l = 0; l <= qov::kMaxPayload; ++l) {
        for (int rep = 0; rep < 16; ++rep) {
            ByteArray frame;
            for (auto& b : frame) b = static_cast<std::uint8_t>(rng());
            // In every fourth round odd values become 0x80, even values not divisible by four
            // become 0, and the rest stay. Purely random bytes would seldom hit these two special
            // values.
            if (rep % 4 == 0)  // top bytes of $80 and data bytes of 0 turn up too
                for (auto& b : frame) b = (b & 1) ? 0x80 : (b & 2) ? 0x00 : b;
            ByteArray a;
            ByteArray b;
            a.fill(0xEE);
            b.fill(0xEE);
            ASSERT_EQ(q.Unpack7To8(frame, a, l), RefUnpack(frame, b, l)) << l;
            ASSERT_EQ(a, b) << "l = " << l << " (nothing written past the result either)";
        }
    }
}

TEST(TQovReference, CheckByteMatchesTheAlgorithmText) {
    std::mt19937 rng(9);
    TQov q;
    for (int l = 0; l <= qov::kMaxPayload; ++l) {
        for (int rep = 0; rep < 16; ++rep) {
            ByteArray frame;
            for (auto& b : frame) b = static_cast<std::uint8_t>(rng());
            // Must follow the random fill, which would otherwise leave arbitrary length bytes and
            // so test a length other than l.
            TQov::SetPayloadLength(frame, l);
            ASSERT_EQ(q.CalcCheckByte(frame), RefCheck(frame)) << l;
        }
    }
}

// ---------------------------------------------------------------------------
// Unpacking of foreign payloads and refused lengths.

TEST(TQov, UnpackTakesTopByte80AsZeroAndPartialGroups) {
    TQov q;
    ByteArray f{};
    // L = 9: one full group and a group of a top-bits byte only.
    const Bytes payload{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x80, 0x7F};
    for (std::size_t i = 0; i < payload.size(); ++i) f[9 + i] = payload[i];
    ByteArray dest{};
    // The ninth byte is a top-bits byte with no data before it, so its 0x7F adds no output.
    EXPECT_EQ(q.Unpack7To8(f, dest, 9), 7);
    EXPECT_EQ(Slice(dest, 0, 7), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    // Largest payload of the array unpacks to at most 214 bytes.
    ByteArray full;
    full.fill(0x7F);
    // 245 is 30 groups of eight plus five bytes: 30 * 7 + 4 = 214.
    EXPECT_EQ(q.Unpack7To8(full, dest, 245), 214);
}

TEST(TQov, RefusesCountsOutsideTheArrays) {
    TQov q;
    ByteArray src;
    src.fill(0x55);
    ByteArray frame;
    frame.fill(0xEE);
    // 215 bytes would pack to 246, one more than the frame has room for. Refusal must come before
    // the first write, which the comparison with the untouched fill confirms.
    EXPECT_EQ(q.Pack8To7(src, frame, 215), -1);
    EXPECT_EQ(q.Pack8To7(src, frame, -1), -1);
    ByteArray untouched;
    untouched.fill(0xEE);
    EXPECT_EQ(frame, untouched);
    EXPECT_EQ(q.Pack8To7(src, frame, 214), 245);

    ByteArray dest;
    dest.fill(0xEE);
    // The frame now holds a real payload from the successful call above, so only the length
    // argument can be the cause of the refusal.
    EXPECT_EQ(q.Unpack7To8(frame, dest, 246), -1);
    EXPECT_EQ(q.Unpack7To8(frame, dest, -1), -1);
    EXPECT_EQ(dest, untouched);
}

}  // namespace
