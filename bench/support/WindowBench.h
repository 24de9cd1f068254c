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
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace benchsupport {

// A folder of the program's own for the copies of the large database and what the runs write,
// removed when the program ends (the desks that use it are never destroyed).
inline QString scratchFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

// The front desk's data module on the large database, or on a copy of it. The connection is
// made first, so it outlives the data module (and a window a derived desk adds).
struct FrontDeskOnLargeDatabase {
    db::Connection conn;
    std::unique_ptr<db::DataModule> dm;

    // The large database itself with business unit 1 current; false when there is none.
    // `prepare` runs on the connection first.
    bool open(const std::function<void(db::Connection&)>& prepare = {}) {
        if (!attach(bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT))))
            return false;
        if (prepare) prepare(conn);
        openFrontDesk({"Egyseg"});
        return true;
    }

    // A copy of the large database named `fileName`, for a benchmark that changes data; false
    // when there is no large database. The data module is made by `openFrontDesk`.
    bool attachCopy(const QString& fileName) {
        return attach(bench::largeDatabaseCopy(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT),
                                               scratchFolder() + QLatin1Char('/') + fileName));
    }

    // The data module with `datasets` opened; the business unit and the warehouse among them
    // stand on 1.
    void openFrontDesk(std::initializer_list<const char*> datasets = {}) {
        dm = std::make_unique<db::DataModule>(conn, QStringLiteral("Kelvora"), db::Catalogue::load(),
                                              kelvora::DataRules());
        for (const char* name : datasets) {
            db::Dataset& set = dm->dataset(QString::fromLatin1(name));
            set.open();
            if (qstrcmp(name, "Egyseg") == 0 || qstrcmp(name, "Raktar") == 0) set.locate(QStringLiteral("AZON"), 1);
        }
    }

private:
    bool attach(const QString& path) {
        if (path.isEmpty()) return false;
        db::ConnectionParams p;
        p.database = path;
        conn.attach(p);
        return true;
    }
};

// The one desk a benchmark program's runs share, made on first use and started by its
// `start()`; null when it cannot start (no large database). It is never destroyed: its windows
// would outlive the benchmarks' application.
template <typename Desk>
Desk* sharedDesk() {
    static Desk* desk = [] {
        auto* d = new Desk;
        return d->start() ? d : nullptr;
    }();
    return desk;
}

// `w` painted, as the screen's backing store would be, and the events it raised handled.
inline void paint(QWidget& w) {
    w.grab();
    QCoreApplication::processEvents();
}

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

// The same on the program's shared desk.
template <typename Desk, typename Setup, typename Work>
void timedRuns(benchmark::State& state, Setup setup, Work work) {
    timedRuns(state, sharedDesk<Desk>(), setup, work);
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
