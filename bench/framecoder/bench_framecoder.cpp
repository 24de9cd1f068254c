// Coding and decoding of 214-byte blocks (the largest input of a frame).
// Each benchmark reports "MB/s" (10^6 bytes of input block, or of decoded
// payload, per second of one core) besides Google Benchmark's own bytes/s.
// Target: at least 1000 MB/s per core for coding.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Qov.h"
#include "QovLib.h"

namespace {

constexpr int kBlock = 214;

std::vector<std::uint8_t> RandomBlock() {
    std::mt19937 rng(214);
    std::vector<std::uint8_t> v(kBlock);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

void Report(benchmark::State& state, std::int64_t bytesPerIteration) {
    const auto bytes = static_cast<double>(state.iterations()) * static_cast<double>(bytesPerIteration);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& input) {
    std::vector<std::uint8_t> frame(257);
    std::int32_t count = 256;
    QovCoder(input.data(), kBlock, frame.data(), &count, 0, 0, 7, 0, 0, 0);
    frame.resize(static_cast<std::size_t>(count));
    return frame;
}

// QovCoder into the caller's buffer with `sequence` (0: the default, a random one).
void CoderIntoBuffer(benchmark::State& state, std::int32_t sequence) {
    const auto input = RandomBlock();
    std::uint8_t frame[257];
    for (auto _ : state) {
        std::int32_t count = 256;
        QovCoder(input.data(), kBlock, frame, &count, 0, 0, sequence, 0, 0, 0);
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(count);
    }
    Report(state, kBlock);
}

// QovCoder into the caller's buffer, fixed sequence number.
void BM_CoderBuffer(benchmark::State& state) { CoderIntoBuffer(state, 7); }
BENCHMARK(BM_CoderBuffer);

// QovCoder into the caller's buffer with the default (random) sequence number.
void BM_CoderBufferRandomSequence(benchmark::State& state) { CoderIntoBuffer(state, 0); }
BENCHMARK(BM_CoderBufferRandomSequence)->ThreadRange(1, 4);

// QovCoder returning a string (allocation and release included).
void BM_CoderString(benchmark::State& state) {
    const auto input = RandomBlock();
    for (auto _ : state) {
        std::int32_t count = 0;
        QovString s = QovCoder(input.data(), kBlock, nullptr, &count, 0, 0, 7, 0, 0, 0);
        benchmark::DoNotOptimize(s);
        QovFreeString(s);
    }
    Report(state, kBlock);
}
BENCHMARK(BM_CoderString);

// QovDecoder of a 256-byte frame into the caller's buffer.
void BM_DecoderBuffer(benchmark::State& state) {
    const auto frame = Frame(RandomBlock());
    std::uint8_t out[215];
    for (auto _ : state) {
        std::int32_t count = 214, h2, h1, seq, h3, h8, h7, status;
        QovDecoder(frame.data(), static_cast<std::int32_t>(frame.size()), out, &count, &h2, &h1, &seq, &h3, &h8, &h7,
                   &status);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(status);
    }
    Report(state, kBlock);
}
BENCHMARK(BM_DecoderBuffer);

// QovDecoder returning a string.
void BM_DecoderString(benchmark::State& state) {
    const auto frame = Frame(RandomBlock());
    for (auto _ : state) {
        std::int32_t count = 0, h2, h1, seq, h3, h8, h7, status;
        QovString s = QovDecoder(frame.data(), static_cast<std::int32_t>(frame.size()), nullptr, &count, &h2, &h1, &seq,
                                 &h3, &h8, &h7, &status);
        benchmark::DoNotOptimize(s);
        QovFreeString(s);
    }
    Report(state, kBlock);
}
BENCHMARK(BM_DecoderString);

// The class alone: Pack8To7 and Unpack7To8 of a 214-byte block.
void BM_Pack8To7(benchmark::State& state) {
    const auto input = RandomBlock();
    qov::ByteArray source{};
    std::copy(input.begin(), input.end(), source.begin());
    qov::ByteArray frame{};
    qov::TQov q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.Pack8To7(source, frame, kBlock));
        benchmark::ClobberMemory();
    }
    Report(state, kBlock);
}
BENCHMARK(BM_Pack8To7);

void BM_Unpack7To8(benchmark::State& state) {
    const auto f = Frame(RandomBlock());
    qov::ByteArray frame{};
    std::copy(f.begin(), f.end(), frame.begin());
    qov::ByteArray dest{};
    qov::TQov q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.Unpack7To8(frame, dest, 245));
        benchmark::ClobberMemory();
    }
    Report(state, kBlock);
}
BENCHMARK(BM_Unpack7To8);

}  // namespace

BENCHMARK_MAIN();
