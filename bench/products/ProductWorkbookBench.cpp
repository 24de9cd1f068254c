// The product workbook of a copy of the large database (300,000 products): every product
// exported, and that file imported back (nothing changes, every row is read and compared).
// Each reports its time in seconds (target: under 60 s each) and how far the process's
// peak memory rose while it ran ("peak_growth_mb"): rows are streamed, so it stays flat
// whatever the catalogue's size.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/support/WindowBench.h"
#include "frontdesk/products/ProductWorkbook.h"

#include <QFile>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    QString workbook = benchsupport::scratchFolder() + QStringLiteral("/termekek.xlsx");

    bool start() {
        if (!attachCopy(QStringLiteral("workbook.fdb"))) return false;
        openFrontDesk();
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

// The peak resident size of the process in MB; resettable, so each run sees its own rise.
double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

template <typename Work>
void measured(benchmark::State& state, Work work) {
    Desk* d = desk();
    if (!d) {
        state.SkipWithError("no large database");
        return;
    }
    double growth = 0;
    int rows = 0;
    for (auto _ : state) {
        resetPeak();
        const double before = peakMb();
        QElapsedTimer t;
        t.start();
        rows = work(*d);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        growth = std::max(growth, peakMb() - before);
        if (rows < 0) {
            state.SkipWithError("the workbook failed");
            return;
        }
    }
    state.counters["rows_written"] = rows;
    state.counters["peak_growth_mb"] = growth;
}

void BM_ExportAllProducts(benchmark::State& state) {
    measured(state, [](Desk& d) {
        QString error;
        const auto written =
            kelvora::ProductWorkbook(*d.dm).exportTo(d.workbook, kelvora::WorkbookSelection::All, 1, &error);
        if (!written) std::fprintf(stderr, "%s\n", qPrintable(error));
        return written ? *written : -1;
    });
}

void BM_ImportTheSameFile(benchmark::State& state) {
    measured(state, [](Desk& d) {
        const kelvora::WorkbookImportResult result = kelvora::ProductWorkbook(*d.dm).importFrom(d.workbook, 1, 1);
        if (!result.done) std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return result.done ? result.changed + result.added + result.faulty : -1;
    });
}

BENCHMARK(BM_ExportAllProducts)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ImportTheSameFile)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
