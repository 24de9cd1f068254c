// The pre-order list ("Előrendelések") on the large database's 50,000 active orders, shown
// offscreen at 1366×768 and painted. Each benchmark reports the median of its single runs in
// milliseconds (target: under 200 ms):
//  - BM_OpenForSale: mode 1, every date of the buffet's 40,000 orders by name;
//  - BM_OpenProductionDesk: mode 2, today's orders of every unit by deadline;
//  - BM_ButtonOpen and BM_ButtonClose: what the settings tab's "Rendelések" does around the
//    list, timed in two parts: the product and stock views switched to the list's and the
//    list shown (target: under 100 ms), then the list closed and the views given back
//    (target: under 50 ms).
// The list reads what a screen shows: the counter "rows_read" says how many order rows it
// held, "orders" how many the filter lets through.
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/settings/SettingsTabActions.h"

#include <QDialog>
#include <QLabel>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    // No one on duty: the list is timed without an operator or a unit of its own.
    kelvora::Session session;
    std::unique_ptr<kelvora::TKajarendeles> list;

    bool start() {
        if (!open()) return false;
        // The main window's warehouse: the stock views are its details.
        db::Dataset& warehouses = dm->dataset(QStringLiteral("Raktar"));
        warehouses.open();
        warehouses.locate(QStringLiteral("AZON"), 1);
        list = std::make_unique<kelvora::TKajarendeles>(*dm, session);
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

// "Rendelések" as the settings tab runs it: the opening and the closing of one round trip.
struct ButtonTrip {
    qint64 openNs = 0, closeNs = 0;
};
ButtonTrip buttonTrip(Desk& d) {
    ButtonTrip trip;
    QElapsedTimer t;
    t.start();
    kelvora::ShowWithPreOrderViews(*d.dm, [&] {
        openIn(d, kelvora::TKajarendeles::ProductionDesk);
        trip.openNs = t.nsecsElapsed();
        t.restart();
        // Escape, as the list leaves through "Kilépés".
        static_cast<QDialog*>(d.list.get())->reject();
    });
    QCoreApplication::processEvents();
    trip.closeNs = t.nsecsElapsed();
    return trip;
}

template <typename Part>
void timedTrips(benchmark::State& state, Part part) {
    Desk* d = desk();
    if (!d) return state.SkipWithError("no large database");
    std::vector<qint64> ns;
    for (auto _ : state) {
        const qint64 elapsed = part(buttonTrip(*d));
        ns.push_back(elapsed);
        state.SetIterationTime(elapsed / 1e9);
    }
    state.counters["median_ms"] = benchsupport::medianMs(ns);
    state.counters["peak_rss_mb"] = benchsupport::peakMegabytes();
}

void BM_ButtonOpen(benchmark::State& state) {
    timedTrips(state, [](const ButtonTrip& trip) { return trip.openNs; });
}

void BM_ButtonClose(benchmark::State& state) {
    timedTrips(state, [](const ButtonTrip& trip) { return trip.closeNs; });
}

BENCHMARK(BM_OpenForSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenProductionDesk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ButtonOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ButtonClose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
