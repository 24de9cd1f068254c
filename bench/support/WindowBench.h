#pragma once
// What the window benchmarks share: single runs timed by hand, each run's setup left out
// of its time, with the median reported in milliseconds; and the main that runs them
// offscreen with the message boxes answered by the test seam.
#include "bench/LargeDatabase.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace benchsupport {

// The front desk's data module on the large database with business unit 1 current. The
// connection is made first, so it outlives the data module (and a window a derived desk adds).
struct FrontDeskOnLargeDatabase {
    db::Connection conn;
    std::unique_ptr<db::DataModule> dm;

    // False when there is no large database; `prepare` runs on the connection first.
    bool open(const std::function<void(db::Connection&)>& prepare = {}) {
        const QString path =
            bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
        if (path.isEmpty()) return false;
        db::ConnectionParams p;
        p.database = path;
        conn.attach(p);
        if (prepare) prepare(conn);
        dm = std::make_unique<db::DataModule>(conn, QStringLiteral("Kelvora"), db::Catalogue::load(),
                                              kelvora::DataRules());
        db::Dataset& unit = dm->dataset(QStringLiteral("Egyseg"));
        unit.open();
        unit.locate(QStringLiteral("AZON"), 1);
        return true;
    }
};

// The process's peak memory so far.
inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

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
