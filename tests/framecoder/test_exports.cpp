// Tests of the exported functions of libQovLib.so, written
// once against a table of function pointers (QovApi.h). exports_linked.cpp
// runs them against the linked library, exports_dlopen.cpp against a dlopen
// of the .so file.
#include "test_exports.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <set>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kAbc{0x61, 0x62, 0x63};
// The coder's answer for kAbc when seq is 7 and the other header arguments are 0. Bytes 5 and 6
// declare the packed length 4 (three payload bytes plus one extra), and a zero is sent as 0x80.
// The byte before the end, 0x32, is the sum of bytes 1..12: 818 mod 256 = 50.
const Bytes kAbcFrame{0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x04, 0x01, 0x01, 0x61, 0x62, 0x63, 0x80, 0x32, 0xFE};
// A header is reported as 0..255 and a status is at most 214, so this value still being there
// after a call proves that the output was not written.
constexpr std::int32_t kSentinel = 0x5A5A5A5A;
// Differs from zero, so the zero byte written behind a result stands out from untouched buffer
// bytes.
constexpr std::uint8_t kFill = 0xEE;

// The fields stand in the argument order of the coder and decoder, not in frame order, and the
// tests fill them by position: Headers{0, 0, 7, 0, 0, 0} sets seq. Reordering them would silently
// change every such test.
struct Headers {
    std::int32_t h2 = 0, h1 = 0, seq = 0, h3 = 0, h8 = 0, h7 = 0;
};

// What one coder call left behind, copied so that it outlives the library's string. A refusal
// shows as no string and a count of 0, as the coder has no status.
struct Coded {
    bool string = false;     // a QovString came back
    Bytes bytes;             // string contents, or buffer contents up to the count
    std::int32_t count = 0;  // the count after the call
    Bytes buffer;            // the whole caller's buffer after the call
};

// The decoder's counterpart of Coded, with the status and the six reported headers. After a
// refusal count, out and buffer still hold what was put in before the call.
struct Decoded {
    bool string = false;
    Bytes bytes;
    std::int32_t count = 0;
    std::int32_t status = 0;
    Headers out;
    Bytes buffer;
};

}  // namespace

// -------------------------------------------------------------------------
// Calls with a buffer of bufferSize bytes (filled with kFill) and a count.

static Coded Code(const QovApi& api, const Bytes& input, std::int32_t count, std::size_t bufferSize, const Headers& h) {
    // An empty input or a bufferSize of 0 is passed as a null pointer, because data() of an empty
    // vector need not be null. The count is passed as given, even where it does not fit the
    // buffer, so refusals can be tested too.
    Coded r;
    r.buffer.assign(bufferSize, kFill);
    r.count = count;
    QovString s = api.coder(input.empty() ? nullptr : input.data(), static_cast<std::int32_t>(input.size()),
                            bufferSize ? r.buffer.data() : nullptr, &r.count, h.h2, h.h1, h.seq, h.h3, h.h8, h.h7);
    if (s != nullptr) {
        r.string = true;
        // The length comes from the library, not from a search for a zero, since the contents are
        // binary. They are copied here because the string is freed below.
        r.bytes.assign(s, s + api.stringByteLen(s));
        EXPECT_EQ(s[r.bytes.size()], 0) << "first zero byte behind a string";
        EXPECT_EQ(s[r.bytes.size() + 1], 0) << "second zero byte behind a string";
        std::uint32_t prefix = 0;
        // The length stands in the four bytes before the first character; memcpy reads it without
        // assuming alignment.
        std::memcpy(&prefix, s - 4, 4);
        EXPECT_EQ(prefix, r.bytes.size()) << "byte length just before the string";
        // Freed last: the checks above still read behind and before the string.
        api.freeString(s);
    } else if (r.count > 0 && static_cast<std::size_t>(r.count) <= bufferSize) {
        // Reached only with a count that fits the buffer, so the copy stays inside it; after a
        // refusal the count is 0 and bytes stays empty.
        r.bytes.assign(r.buffer.begin(), r.buffer.begin() + r.count);
    }
    return r;
}

static Decoded Decode(const QovApi& api, const Bytes& frame, std::int32_t count, std::size_t bufferSize) {
    Decoded r;
    r.buffer.assign(bufferSize, kFill);
    r.count = count;
    // Status and headers are preset before the call so that ExpectRefusedDecode can tell an
    // unwritten output from a written one.
    r.status = kSentinel;
    r.out = Headers{kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
    QovString s =
        api.decoder(frame.data(), static_cast<std::int32_t>(frame.size()), bufferSize ? r.buffer.data() : nullptr,
                    &r.count, &r.out.h2, &r.out.h1, &r.out.seq, &r.out.h3, &r.out.h8, &r.out.h7, &r.status);
    if (s != nullptr) {
        r.string = true;
        r.bytes.assign(s, s + api.stringByteLen(s));
        EXPECT_EQ(s[r.bytes.size()], 0);
        EXPECT_EQ(s[r.bytes.size() + 1], 0);
        api.freeString(s);
    } else if (r.count > 0 && static_cast<std::size_t>(r.count) <= bufferSize) {
        // A refused decode leaves the count as it was, so with a count of 8 and a 16-byte buffer
        // this copies eight fill bytes. Look at the status before trusting bytes.
        r.bytes.assign(r.buffer.begin(), r.buffer.begin() + r.count);
    }
    return r;
}

// Count 0 without a buffer selects the string path, which delivers the whole frame whatever its
// length. The checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a
// value.
static Bytes CodeToString(const QovApi& api, const Bytes& input, const Headers& h) {
    Coded c = Code(api, input, 0, 0, h);
    EXPECT_TRUE(c.string);
    EXPECT_EQ(c.count, static_cast<std::int32_t>(c.bytes.size()));
    return c.bytes;
}

// countIn is the count given before the call, which a refused decode must leave alone. A test that
// passes no status pointer gives kSentinel as the expected status.
static void ExpectRefusedDecode(const Decoded& d, std::int32_t status, std::int32_t countIn) {
    EXPECT_EQ(d.status, status);
    EXPECT_FALSE(d.string);
    EXPECT_EQ(d.count, countIn) << "count must stay as it was";
    EXPECT_EQ(d.out.h2, kSentinel);
    EXPECT_EQ(d.out.h1, kSentinel);
    EXPECT_EQ(d.out.seq, kSentinel);
    EXPECT_EQ(d.out.h3, kSentinel);
    EXPECT_EQ(d.out.h8, kSentinel);
    EXPECT_EQ(d.out.h7, kSentinel);
    // ASSERT ends this helper at the first wrong byte instead of reporting each one; the calling
    // test goes on. An empty buffer passes without a check.
    for (std::uint8_t b : d.buffer) ASSERT_EQ(b, kFill) << "buffer must stay as it was";
}

// Unlike the decoder, the coder overwrites the caller's count: 0 is its sign of a refusal,
// whatever count was given.
static void ExpectRefusedCode(const Coded& c) {
    EXPECT_FALSE(c.string);
    EXPECT_EQ(c.count, 0);
    for (std::uint8_t b : c.buffer) ASSERT_EQ(b, kFill) << "buffer must stay as it was";
}

// -------------------------------------------------------------------------

TEST_F(QovExports, AllFunctionsAreThere) {
    const QovApi& api = Api();
    // In the dlopen variant a name that is not found gives a null pointer, which is caught here
    // rather than by a crash in a call.
    ASSERT_NE(api.libVer, nullptr);
    ASSERT_NE(api.coder, nullptr);
    ASSERT_NE(api.decoder, nullptr);
    ASSERT_NE(api.freeString, nullptr);
    ASSERT_NE(api.stringByteLen, nullptr);
}

TEST_F(QovExports, LibVerIsOne) { EXPECT_EQ(Api().libVer(), 1); }

TEST_F(QovExports, StringHelpersAcceptNull) {
    const QovApi& api = Api();
    // Freeing null must do nothing, so that a caller can free whatever a call returned, including
    // the null of the buffer path.
    api.freeString(nullptr);
    EXPECT_EQ(api.stringByteLen(nullptr), 0);
}

TEST_F(QovExports, CoderAbcAsString) {
    const QovApi& api = Api();
    // seq is fixed at 7 because 0 would make the coder draw a number, and the frame could then not
    // be compared with a constant.
    Coded c = Code(api, kAbc, 0, 0, Headers{0, 0, 7, 0, 0, 0});
    EXPECT_TRUE(c.string);
    EXPECT_EQ(c.count, 15);
    EXPECT_EQ(c.bytes, kAbcFrame);
}

// Buffer-size variants of the coder: count in -> bytes delivered.
TEST_F(QovExports, CoderBufferSizes) {
    const QovApi& api = Api();
    // The sizes lie on both sides of the 15-byte frame: 14 cuts its end byte off, 15 fits exactly
    // and 16 leaves room.
    for (std::int32_t size : {1, 4, 14, 15, 16, 100, 256}) {
        SCOPED_TRACE(size);
        // The buffer holds size + 1 bytes as the contract asks, plus 8 guard bytes.
        Coded c = Code(api, kAbc, size, static_cast<std::size_t>(size) + 1 + 8, Headers{0, 0, 7, 0, 0, 0});
        // A buffer that is too small is not a refusal: the frame is cut, and the count says how
        // many bytes were delivered, without the zero byte.
        const std::int32_t expected = std::min<std::int32_t>(size, 15);
        EXPECT_FALSE(c.string);
        EXPECT_EQ(c.count, expected);
        EXPECT_EQ(c.bytes, Bytes(kAbcFrame.begin(), kAbcFrame.begin() + expected));
        EXPECT_EQ(c.buffer[static_cast<std::size_t>(expected)], 0) << "zero byte behind";
        // Everything after the zero byte must keep its fill. For size 4 the buffer has 13 bytes:
        // four of the frame, the zero at index 4, and indexes 5..12 untouched.
        for (std::size_t i = static_cast<std::size_t>(expected) + 1; i < c.buffer.size(); ++i)
            EXPECT_EQ(c.buffer[i], kFill) << "index " << i;
    }
    // Here the buffer is exactly count + 1 bytes, without guard bytes, and is compared as a whole.
    Coded four = Code(api, kAbc, 4, 5, Headers{0, 0, 7, 0, 0, 0});
    EXPECT_EQ(four.buffer, (Bytes{0xFD, 0x01, 0xFA, 0x04, 0x00}));
    EXPECT_EQ(four.count, 4);
}

TEST_F(QovExports, DecoderAbcAsString) {
    const QovApi& api = Api();
    // The decoder takes any count of 0 or below as a request for a string, whereas the coder
    // refuses negative counts.
    for (std::int32_t count : {0, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        Decoded d = Decode(api, kAbcFrame, count, 0);
        EXPECT_TRUE(d.string);
        EXPECT_EQ(d.bytes, kAbc);
        EXPECT_EQ(d.count, 3);
        EXPECT_EQ(d.status, 3);
        EXPECT_EQ(d.out.h2, 250);
        EXPECT_EQ(d.out.h1, 1);
        EXPECT_EQ(d.out.seq, 7);
        EXPECT_EQ(d.out.h3, 4);
        EXPECT_EQ(d.out.h8, 1);
        EXPECT_EQ(d.out.h7, 1);
    }
}

// Buffer-size variants of the decoder.
TEST_F(QovExports, DecoderBufferSizes) {
    const QovApi& api = Api();
    for (std::int32_t size : {1, 2, 3, 4, 100}) {
        SCOPED_TRACE(size);
        Decoded d = Decode(api, kAbcFrame, size, static_cast<std::size_t>(size) + 1 + 8);
        const std::int32_t expected = std::min<std::int32_t>(size, 3);
        EXPECT_FALSE(d.string);
        // The status gives the full payload length even when the buffer is smaller: size 2 gives
        // count 2 and status 3. Comparing the two is how a caller notices a cut payload.
        EXPECT_EQ(d.status, 3);
        EXPECT_EQ(d.count, expected);
        EXPECT_EQ(d.bytes, Bytes(kAbc.begin(), kAbc.begin() + expected));
        EXPECT_EQ(d.buffer[static_cast<std::size_t>(expected)], 0) << "zero byte behind";
        for (std::size_t i = static_cast<std::size_t>(expected) + 1; i < d.buffer.size(); ++i)
            EXPECT_EQ(d.buffer[i], kFill) << "index " << i;
    }
}

TEST_F(QovExports, EmptyInput) {
    const QovApi& api = Api();
    const Bytes frame = CodeToString(api, {}, Headers{0, 0, 7, 0, 0, 0});
    // The shortest frame, 11 bytes: the declared length 0 is sent as 0x80 0x80, and the check byte
    // follows the header directly. Bytes 1..8 sum to 520, which is 8 mod 256.
    EXPECT_EQ(frame, (Bytes{0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x80, 0x01, 0x01, 0x08, 0xFE}));
    for (std::int32_t count : {0, -1, 10}) {
        SCOPED_TRACE(count);
        Decoded d = Decode(api, frame, count, 16);
        EXPECT_EQ(d.status, 0);
        // An empty payload gives no string even when the count asks for one, so a null result is
        // not by itself a refusal; the status decides.
        EXPECT_FALSE(d.string);
        EXPECT_EQ(d.count, 0);
        EXPECT_EQ(d.out.seq, 7);
        // With an empty payload not even the zero byte is written, also for the count of 10 that
        // selects the buffer.
        for (std::uint8_t b : d.buffer) EXPECT_EQ(b, kFill);
    }
    // A null input pointer is fine with a count of 0.
    std::int32_t count = 0;
    QovString s = api.coder(nullptr, 0, nullptr, &count, 0, 0, 7, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count, 11);
    api.freeString(s);
}

TEST_F(QovExports, InputLengthsSixSevenEightThirteen) {
    const QovApi& api = Api();
    // Each started group of seven input bytes costs one extra byte, so 6 and 7 need one and 8 and
    // 13 need two.
    for (int n : {6, 7, 8, 13}) {
        SCOPED_TRACE(n);
        Bytes input;
        // The values run from 0x7A upwards and reach 0x80 at the seventh byte, so from length 7 on
        // the input also holds bytes with the top bit set.
        for (int i = 0; i < n; ++i) input.push_back(static_cast<std::uint8_t>(0x7A + i));
        const Bytes frame = CodeToString(api, input, Headers{});
        const int l = n + (n + 6) / 7;
        EXPECT_EQ(static_cast<int>(frame.size()), l + 11);
        Decoded d = Decode(api, frame, 0, 0);
        EXPECT_EQ(d.status, n);
        EXPECT_EQ(d.bytes, input);
    }
}

TEST_F(QovExports, DefaultsAndLowBytes) {
    const QovApi& api = Api();
    Bytes f = CodeToString(api, kAbc, Headers{0, 0, 9, 0, 0, 0});
    EXPECT_EQ(f[1], 0x01);
    EXPECT_EQ(f[2], 0xFA);
    EXPECT_EQ(f[3], 0x04);
    EXPECT_EQ(f[4], 0x09);
    EXPECT_EQ(f[7], 0x01);
    EXPECT_EQ(f[8], 0x01);
    // Only the low byte is stored; the test for 0 looks at the whole value.
    f = CodeToString(api, kAbc, Headers{0x100, 0x1FF, 0x105, 0x100, 0x211, -1});
    // 0x100 is not 0, so the default 0xFA does not apply, and its low byte 0 is sent.
    EXPECT_EQ(f[2], 0x00);
    EXPECT_EQ(f[1], 0xFF);
    EXPECT_EQ(f[4], 0x05);
    // The low byte of 0x100 is 0, but this byte is sent with bit 4 set, so it becomes 4.
    EXPECT_EQ(f[3], 0x04);
    EXPECT_EQ(f[8], 0x11);
    EXPECT_EQ(f[7], 0xFF);
    Decoded d = Decode(api, f, 0, 0);
    EXPECT_EQ(d.status, 3);
    EXPECT_EQ(d.out.h2, 0x00);
    EXPECT_EQ(d.out.h1, 0xFF);
    EXPECT_EQ(d.out.seq, 0x05);
    EXPECT_EQ(d.out.h3, 0x04);
    EXPECT_EQ(d.out.h8, 0x11);
    EXPECT_EQ(d.out.h7, 0xFF);
}

TEST_F(QovExports, HeaderByte3RoundTrips) {
    const QovApi& api = Api();
    struct Case {
        std::int32_t given, sent, reported;
    };
    // The coder sets bit 4, and the decoder takes 4 off again unless the byte is exactly 4. Hence
    // 1 travels as 5 and comes back as 1, but 5 also comes back as 1, and 0 comes back as 4: not
    // every value survives the trip.
    for (const Case& c : {Case{1, 5, 1}, Case{0, 4, 4}, Case{5, 5, 1}, Case{4, 4, 4}, Case{3, 7, 3},
                          Case{0x80, 0x84, 0x80}, Case{0xFB, 0xFF, 0xFB}, Case{0xFF, 0xFF, 0xFB}}) {
        SCOPED_TRACE(c.given);
        const Bytes f = CodeToString(api, kAbc, Headers{0, 0, 7, c.given, 0, 0});
        EXPECT_EQ(f[3], c.sent);
        Decoded d = Decode(api, f, 0, 0);
        EXPECT_EQ(d.status, 3);
        EXPECT_EQ(d.out.h3, c.reported);
    }
    // Runs from negative values past two multiples of 256 to show that only the low byte counts:
    // -8 has the low byte 0xF8, is sent as 0xFC and reported as 0xF8.
    for (std::int32_t given = -8; given < 0x208; ++given) {
        const Bytes f = CodeToString(api, {}, Headers{0, 0, 7, given, 0, 0});
        const int sent = (static_cast<int>(static_cast<std::uint32_t>(given) & 0xFF)) | 4;
        ASSERT_EQ(f[3], sent) << given;
        Decoded d = Decode(api, f, 0, 0);
        ASSERT_EQ(d.out.h3, sent > 4 ? sent - 4 : sent) << given;
    }
}

TEST_F(QovExports, CheckByteFolding) {
    const QovApi& api = Api();
    // Empty input with defaults: the bytes 1..8 sum to 1 + 0xFA + 4 + seq + 0x100 + 1 + 1,
    // i.e. to seq + 1 (mod 256).
    struct Case {
        std::int32_t seq;
        std::uint8_t sum, check;
    };
    // A sum of 0 is sent as 0x80 and a sum above 250 loses 128, so 251 becomes 123 and 255 becomes
    // 127; 250 is the highest that stays. This keeps the check byte in 1..250, clear of the start
    // and end bytes.
    for (const Case& c :
         {Case{255, 0, 0x80}, Case{249, 250, 250}, Case{250, 251, 123}, Case{254, 255, 127}, Case{6, 7, 7}}) {
        SCOPED_TRACE(c.seq);
        const Bytes f = CodeToString(api, {}, Headers{0, 0, c.seq, 0, 0, 0});
        ASSERT_EQ(f.size(), 11u);
        unsigned sum = 0;
        // The start byte is left out of the sum. With an empty payload the header alone is summed,
        // and the check byte stands at index 9.
        for (int i = 1; i <= 8; ++i) sum += f[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<std::uint8_t>(sum), c.sum);
        EXPECT_EQ(f[9], c.check);
        Decoded d = Decode(api, f, 0, 0);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.out.seq, c.seq);
    }
}

TEST_F(QovExports, CheckFaults) {
    const QovApi& api = Api();
    // One payload byte changed.
    Bytes f = kAbcFrame;
    // Byte 10 goes from 0x62 to 0x63, which raises the sum from 50 to 51 while the check byte
    // still says 50.
    f[10] = 0x63;
    ExpectRefusedDecode(Decode(api, f, 0, 0), -3, 0);
    // Check byte changed.
    f = kAbcFrame;
    f[13] = 0x33;
    ExpectRefusedDecode(Decode(api, f, 8, 16), -3, 8);
    // First byte wrong, and the last byte as well: -1 first.
    f = kAbcFrame;
    f[0] = 0xFC;
    f[14] = 0x00;
    ExpectRefusedDecode(Decode(api, f, 0, 0), -1, 0);
    // Last byte wrong.
    f = kAbcFrame;
    f[14] = 0xFD;
    ExpectRefusedDecode(Decode(api, f, 8, 16), -2, 8);
}

// The default sequence number: 1..250, from a generator shared by threads.
TEST_F(QovExports, DefaultSequenceNumber) {
    const QovApi& api = Api();
    std::set<int> seen;
    // 20000 draws are about 80 for each of the 250 values if they are spread evenly, so a missing
    // value would point to the range rather than to chance.
    for (int i = 0; i < 20000; ++i) {
        std::uint8_t buf[16];
        std::int32_t count = 15;
        api.coder(kAbc.data(), 3, buf, &count, 0, 0, 0, 0, 0, 0);
        ASSERT_EQ(count, 15);
        ASSERT_GE(buf[4], 1);
        ASSERT_LE(buf[4], 250);
        seen.insert(buf[4]);
    }
    EXPECT_EQ(seen.size(), 250u) << "every sequence number 1..250 turns up";
}

TEST_F(QovExports, TwoThreadsCodeAtOnce) {
    const QovApi& api = Api();
    // Each thread has its own generator, buffers and result flag, so the library is all they
    // share. The default sequence number is requested in every call, which makes both threads use
    // its generator at once.
    auto work = [&api](int seed, bool* ok) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        for (int i = 0; i < 20000; ++i) {
            // Gives lengths 0..214, the full range the coder accepts. The frame buffer below is
            // sized for the longest frame, 256 bytes, plus the zero byte.
            Bytes input(static_cast<std::size_t>(rng() % 215));
            for (auto& b : input) b = static_cast<std::uint8_t>(rng());
            std::uint8_t frame[257];
            std::int32_t count = 256;
            api.coder(input.data(), static_cast<std::int32_t>(input.size()), frame, &count, 0, 0, 0, 0, 0, 0);
            if (frame[4] < 1 || frame[4] > 250) {
                *ok = false;
                return;
            }
            std::uint8_t out[215];
            std::int32_t outCount = 214, h2, h1, seq, h3, h8, h7, status;
            api.decoder(frame, count, out, &outCount, &h2, &h1, &seq, &h3, &h8, &h7, &status);
            // The number was drawn inside the coder, so the frame itself is the only place to
            // compare the reported one with.
            if (status != static_cast<std::int32_t>(input.size()) || seq != frame[4] ||
                !std::equal(input.begin(), input.end(), out)) {
                *ok = false;
                return;
            }
        }
    };
    bool ok1 = true, ok2 = true;
    std::thread t1(work, 1, &ok1);
    std::thread t2(work, 2, &ok2);
    // Both joins must come before the flags are read: the threads write them, and they live on
    // this stack frame.
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

// Random inputs of every length 0..214, through string and buffer paths.
TEST_F(QovExports, RandomRoundTripsOfEveryLength) {
    const QovApi& api = Api();
    // The fixed seed gives the same inputs on every run, so a failure can be repeated from the
    // traced n and rep.
    std::mt19937 rng(12102);
    for (int n = 0; n <= 214; ++n) {
        for (int rep = 0; rep < 4; ++rep) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", rep = " << rep);
            Bytes input(static_cast<std::size_t>(n));
            for (auto& b : input) b = static_cast<std::uint8_t>(rng());
            Headers h;
            h.h1 = static_cast<std::int32_t>(rng() % 256);
            h.h2 = static_cast<std::int32_t>(rng() % 256);
            // Gives 0..250, where 0 lets the coder draw the number; the other headers take any
            // byte value, with 0 standing for their default.
            h.seq = static_cast<std::int32_t>(rng() % 251);
            h.h3 = static_cast<std::int32_t>(rng() % 256);
            h.h7 = static_cast<std::int32_t>(rng() % 256);
            h.h8 = static_cast<std::int32_t>(rng() % 256);
            const int frameLength = n + (n + 6) / 7 + 11;

            // Coder: string, then a buffer of exactly the frame (+ 1).
            const Bytes frame = CodeToString(api, input, h);
            ASSERT_EQ(static_cast<int>(frame.size()), frameLength);
            ASSERT_EQ(frame.front(), 0xFD);
            ASSERT_EQ(frame.back(), 0xFE);
            for (std::size_t i = 9; i + 1 < frame.size(); ++i) {  // payload and check byte
                ASSERT_GE(frame[i], 0x01);
                // Payload bytes lie in 1..0x80, and only the check byte, second from the end, may
                // go up to 250. So neither the start nor the end byte can turn up between the
                // header and the end.
                ASSERT_LE(frame[i], i + 2 < frame.size() ? 0x80 : 250);
            }
            // With seq 0 a second coding may draw another number and give a different frame, so
            // the two paths are compared only for a fixed one.
            if (h.seq != 0) {
                Coded c = Code(api, input, frameLength, static_cast<std::size_t>(frameLength) + 1, h);
                ASSERT_EQ(c.count, frameLength);
                ASSERT_EQ(c.bytes, frame);
                ASSERT_EQ(c.buffer.back(), 0);
            }

            // Decoder: string, and a buffer of exactly n (+ 1).
            Decoded d = Decode(api, frame, rep % 2 == 0 ? 0 : -5, 0);
            ASSERT_EQ(d.status, n);
            ASSERT_EQ(d.count, n);
            ASSERT_EQ(d.string, n > 0);
            ASSERT_EQ(d.bytes, input);
            ASSERT_EQ(d.out.h1, h.h1 == 0 ? 1 : h.h1);
            ASSERT_EQ(d.out.h2, h.h2 == 0 ? 0xFA : h.h2);
            ASSERT_EQ(d.out.seq, frame[4]);
            if (h.seq != 0) {
                ASSERT_EQ(d.out.seq, h.seq);
            }
            ASSERT_EQ(d.out.h7, h.h7 == 0 ? 1 : h.h7);
            ASSERT_EQ(d.out.h8, h.h8 == 0 ? 1 : h.h8);
            // With n = 0 the count would be 0 and ask for a string, so there is no buffer path to
            // test.
            if (n > 0) {
                Decoded b = Decode(api, frame, n, static_cast<std::size_t>(n) + 1);
                ASSERT_EQ(b.status, n);
                ASSERT_EQ(b.count, n);
                ASSERT_EQ(b.bytes, input);
                ASSERT_EQ(b.buffer.back(), 0);
            }
        }
    }
}

// -------------------------------------------------------------------------
// Refused calls: nothing written but the status (decoder) / the count (coder).

TEST_F(QovExports, CoderRefusesInputCountsOutsideTheArray) {
    const QovApi& api = Api();
    // Longer than the largest positive count tried, so those counts stay within real memory. The
    // coder is called directly because Code takes the count from the input's size.
    const Bytes big(300, 0x41);
    for (std::int32_t n : {215, 216, 256, 300, -1, INT_MIN}) {
        SCOPED_TRACE(n);
        // Count 0 tries the string path and 50 the buffer path; both must refuse before anything
        // is written.
        for (std::int32_t count : {0, 50}) {
            Coded c;
            c.buffer.assign(64, kFill);
            c.count = count;
            QovString s = api.coder(big.data(), n, c.buffer.data(), &c.count, 0, 0, 7, 0, 0, 0);
            EXPECT_EQ(s, nullptr);
            ExpectRefusedCode(c);
        }
    }
    // 214 is still taken.
    Coded ok = Code(api, Bytes(214, 0x41), 0, 0, Headers{});
    // The largest frame: 214 bytes, 31 extra ones and 11 of framing make 256.
    EXPECT_EQ(ok.count, 256);
}

TEST_F(QovExports, CoderRefusesNegativeCount) {
    const QovApi& api = Api();
    for (std::int32_t count : {-1, -15, INT_MIN}) {
        Coded c = Code(api, kAbc, count, 32, Headers{0, 0, 7, 0, 0, 0});
        ExpectRefusedCode(c);
    }
}

TEST_F(QovExports, CoderRefusesNullPointers) {
    const QovApi& api = Api();
    // Input null with a count above 0.
    Coded c;
    c.buffer.assign(32, kFill);
    c.count = 20;
    EXPECT_EQ(api.coder(nullptr, 3, c.buffer.data(), &c.count, 0, 0, 7, 0, 0, 0), nullptr);
    ExpectRefusedCode(c);
    c.count = 0;
    EXPECT_EQ(api.coder(nullptr, 3, c.buffer.data(), &c.count, 0, 0, 7, 0, 0, 0), nullptr);
    ExpectRefusedCode(c);
    // Buffer null with a count above 0.
    std::int32_t count = 20;
    EXPECT_EQ(api.coder(kAbc.data(), 3, nullptr, &count, 0, 0, 7, 0, 0, 0), nullptr);
    EXPECT_EQ(count, 0);
    // Count null.
    std::uint8_t buf[32];
    std::memset(buf, kFill, sizeof buf);
    // Without a count the refusal shows only in the null result, which the buffer path also gives
    // on success.
    EXPECT_EQ(api.coder(kAbc.data(), 3, buf, nullptr, 0, 0, 7, 0, 0, 0), nullptr);
    for (std::uint8_t b : buf) EXPECT_EQ(b, kFill);
}

TEST_F(QovExports, DecoderRefusesFrameCountsOutsideTheArray) {
    const QovApi& api = Api();
    Bytes big(300, 0xFE);  // ends in $FE at every length
    // With the right start and end bytes in place, the positive counts can be refused only for the
    // size, not with -1 or -2.
    big[0] = 0xFD;
    for (std::int32_t n : {10, 0, -1, INT_MIN, 257, 300}) {
        SCOPED_TRACE(n);
        Decoded d;
        d.buffer.assign(32, kFill);
        d.count = 20;
        d.status = kSentinel;
        d.out = Headers{kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
        QovString s = api.decoder(big.data(), n, d.buffer.data(), &d.count, &d.out.h2, &d.out.h1, &d.out.seq, &d.out.h3,
                                  &d.out.h8, &d.out.h7, &d.status);
        EXPECT_EQ(s, nullptr);
        ExpectRefusedDecode(d, -100, 20);
    }
    // A shortened abc frame (10 bytes, ends in $FE): refused for its size.
    Bytes shortFrame(kAbcFrame.begin(), kAbcFrame.begin() + 10);
    // The cut leaves 0x61 at the end; setting the end byte makes the size the ground for the
    // refusal.
    shortFrame.back() = 0xFE;
    ExpectRefusedDecode(Decode(api, shortFrame, 0, 0), -100, 0);
}

TEST_F(QovExports, DecoderRefusesNullPointers) {
    const QovApi& api = Api();
    const int kPointers = 8;  // frame, count, six headers; status separately
    for (int which = 0; which < kPointers; ++which) {
        SCOPED_TRACE(which);
        Decoded d;
        d.buffer.assign(32, kFill);
        d.count = 20;
        d.status = kSentinel;
        d.out = Headers{kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
        // The addresses are kept apart from d, so one can be withheld while ExpectRefusedDecode
        // still checks all of d's values.
        std::int32_t* ptrs[7] = {&d.count, &d.out.h2, &d.out.h1, &d.out.seq, &d.out.h3, &d.out.h8, &d.out.h7};
        const std::uint8_t* frame = which == 0 ? nullptr : kAbcFrame.data();
        // Index 0 withholds the frame, 1 the count and 2..7 one header each. The rest of the call
        // is valid, so the missing pointer alone causes the refusal.
        if (which > 0) ptrs[which - 1] = nullptr;
        QovString s = api.decoder(frame, 15, d.buffer.data(), ptrs[0], ptrs[1], ptrs[2], ptrs[3], ptrs[4], ptrs[5],
                                  ptrs[6], &d.status);
        EXPECT_EQ(s, nullptr);
        ExpectRefusedDecode(d, -100, 20);
    }
    // Buffer null with a count above 0.
    {
        Decoded d;
        d.count = 5;
        d.status = kSentinel;
        d.out = Headers{kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
        QovString s = api.decoder(kAbcFrame.data(), 15, nullptr, &d.count, &d.out.h2, &d.out.h1, &d.out.seq, &d.out.h3,
                                  &d.out.h8, &d.out.h7, &d.status);
        EXPECT_EQ(s, nullptr);
        ExpectRefusedDecode(d, -100, 5);
    }
    // Status null: nothing can be reported, nothing is written.
    {
        Decoded d;
        d.buffer.assign(32, kFill);
        d.count = 20;
        d.out = Headers{kSentinel, kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
        d.status = kSentinel;
        QovString s = api.decoder(kAbcFrame.data(), 15, d.buffer.data(), &d.count, &d.out.h2, &d.out.h1, &d.out.seq,
                                  &d.out.h3, &d.out.h8, &d.out.h7, nullptr);
        EXPECT_EQ(s, nullptr);
        // The status keeps its preset value because its address was not passed, so kSentinel is
        // expected in place of an error code.
        ExpectRefusedDecode(d, kSentinel, 20);
    }
}

TEST_F(QovExports, DecoderRefusesDeclaredLengthAbove245) {
    const QovApi& api = Api();
    // 245 is the packed length of a full 214-byte payload (214 + 31), so 246 is the first above
    // it, and 16383 is the most that two seven-bit halves can declare.
    for (int l : {246, 250, 254, 255, 300, 16383}) {
        SCOPED_TRACE(l);
        Bytes f(256, 0x01);
        f[0] = 0xFD;
        // The length is split into seven-bit halves, with 0 sent as 0x80: 300 = 2 * 128 + 44 gives
        // the bytes 2 and 44.
        f[5] = static_cast<std::uint8_t>(((l >> 7) & 0x7F) ? ((l >> 7) & 0x7F) : 0x80);
        f[6] = static_cast<std::uint8_t>((l & 0x7F) ? (l & 0x7F) : 0x80);
        f[255] = 0xFE;
        ExpectRefusedDecode(Decode(api, f, 32, 40), -3, 32);
    }
}

TEST_F(QovExports, DecoderRefusesLengthMismatch) {
    const QovApi& api = Api();
    // The abc frame with a trailing $FE: 16 bytes given, 11 + 4 = 15 declared.
    Bytes f = kAbcFrame;
    f.push_back(0xFE);
    ExpectRefusedDecode(Decode(api, f, 0, 0), -3, 0);
    // The abc frame padded to 20 bytes ending in $FE.
    f = kAbcFrame;
    f.resize(19, 0x01);
    f.push_back(0xFE);
    ExpectRefusedDecode(Decode(api, f, 10, 16), -3, 10);
    // Declared length 5 in a 15-byte frame.
    f = kAbcFrame;
    f[6] = 0x05;
    // The frame now declares 11 + 5 = 16 bytes but has 15.
    ExpectRefusedDecode(Decode(api, f, 0, 0), -3, 0);
    // A 214-byte input frame cut to 255 bytes with its end byte kept.
    Bytes big = CodeToString(api, Bytes(214, 0x41), Headers{0, 0, 7, 0, 0, 0});
    ASSERT_EQ(big.size(), 256u);
    // 254 bytes and the end byte make 255, while the header still declares 245 + 11 = 256.
    Bytes cut(big.begin(), big.begin() + 254);
    cut.push_back(0xFE);
    ExpectRefusedDecode(Decode(api, cut, 0, 0), -3, 0);
    // The uncut frame is accepted, which shows that the refusal above comes from the cut.
    Decoded whole = Decode(api, big, 0, 0);
    EXPECT_EQ(whole.status, 214);
}
