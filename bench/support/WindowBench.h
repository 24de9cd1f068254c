#pragma once
// What the window benchmarks share: single runs timed by hand, each run's setup left out
// of its time, with the median reported in milliseconds; and the main that runs them
// offscreen with the message boxes answered by the test seam.
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace benchsupport {

inline double medianMs(std::vector<qint64>& ns) {
    if (ns.empty()) return 0;
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return ns[ns.size() / 2] / 1e6;
}

// `desk` is what the runs work on; null when the benchmark cannot run (no large database).
template <typename Desk, typename Setup, typename Work>
void timedRuns(benchmark::State& state, Desk* desk, Setup setup, Work work) {
    if (!desk) {
        state.SkipWithError("no large database");
        return;
    }
    std::vector<qint64> ns;
    QElapsedTimer t;
    for (auto _ : state) {
        setup(*desk);
        t.start();
        work(*desk);
        const qint64 elapsed = t.nsecsElapsed();
        ns.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e9);
    }
    state.counters["median_ms"] = medianMs(ns);
}

inline int runWindowBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
