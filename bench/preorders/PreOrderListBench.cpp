// The pre-order list ("Előrendelések") on the large database's 50,000 active orders, shown
// offscreen at 1366×768 and painted. Each benchmark reports the median of its single runs in
// milliseconds (target: under 200 ms):
//  - BM_OpenForSale: mode 1, every date of the buffet's 40,000 orders by name;
//  - BM_OpenProductionDesk: mode 2, today's orders of every unit by deadline.
// The list reads what a screen shows: the counter "rows_read" says how many order rows it
// held, "orders" how many the filter lets through.
#include "bench/support/WindowBench.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "shared/WindowRegistry.h"

#include <QLabel>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    ui::WindowRegistry windows;
    std::unique_ptr<kelvora::TKajarendeles> list;

    bool start() {
        if (!open()) return false;
        list = std::make_unique<kelvora::TKajarendeles>(*dm, windows);
        list->resize(1366, 768);
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

void openIn(Desk& d, int mode) {
    d.list->SetOpenMode(mode);
    d.list->show();
    benchsupport::paint(*d.list);
}

void report(benchmark::State& state) {
    Desk* d = desk();
    if (!d) return;
    state.counters["rows_read"] = d->dm->dataset(QStringLiteral("Rendjegy")).recordCount();
    if (auto* count = d->list->findChild<QLabel*>(QStringLiteral("Panel1")))
        state.counters["orders"] = count->text().toInt();
}

void BM_OpenForSale(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.list->hide(); },
        [](Desk& d) { openIn(d, kelvora::TKajarendeles::PickForSale); });
    report(state);
}

void BM_OpenProductionDesk(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.list->hide(); },
        [](Desk& d) { openIn(d, kelvora::TKajarendeles::ProductionDesk); });
    report(state);
}

BENCHMARK(BM_OpenForSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenProductionDesk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
