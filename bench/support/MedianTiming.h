#pragma once
// Benchmarks of windows time each single run by hand (the setup of a run is not timed) and
// report the median of the runs in milliseconds as the counter "median_ms".
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace benchsupport {

inline double medianMs(std::vector<qint64>& ns) {
    if (ns.empty()) return 0;
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return ns[ns.size() / 2] / 1e6;
}

// `setup(fixture)` untimed, then `work(fixture)` timed, once per iteration; a missing
// fixture (no large database) skips the benchmark.
template <typename Fixture, typename Setup, typename Work>
void timedMedian(benchmark::State& state, Fixture* fixture, Setup setup, Work work) {
    if (!fixture) {
        state.SkipWithError("no large database");
        return;
    }
    std::vector<qint64> ns;
    QElapsedTimer t;
    for (auto _ : state) {
        setup(*fixture);
        t.start();
        work(*fixture);
        const qint64 elapsed = t.nsecsElapsed();
        ns.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e9);
    }
    state.counters["median_ms"] = medianMs(ns);
}

}  // namespace benchsupport
