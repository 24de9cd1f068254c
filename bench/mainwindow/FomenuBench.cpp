// The "Főmenü" tab on a database of 100,000 members, 1,000,000 entries, 20,000 passes and
// 300,000 products, painted offscreen at 1366×768. Each benchmark reports the median of
// its single runs in milliseconds (target: under 300 ms):
//  - BM_OpenLists: the pass, product and credit lists opened, sized and painted, as at start;
//  - BM_RedrawAfterChange: the pass list reopened on its row and repainted, as a pass window
//    does after every change;
//  - BM_TypeAhead: a name typed into the pass list, the list moved and repainted.
// The lists read the rows a screen shows (and a first block for sizing), never a whole table.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/LargeDatabase.h"
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    // The desk's operator, unit and settings as the start-up leaves them.
    kelvora::Session session;
    std::unique_ptr<kelvora::TFomenuTab> tab;

    bool start() {
        if (!open()) return false;
        session.takeFrom(*dm);
        tab = std::make_unique<kelvora::TFomenuTab>(*dm, session);
        tab->resize(1366 - 220, 768 - 60);
        tab->show();
        return true;
    }
};

const char* const kLists[] = {"BTorzsQuery1", "KTorzsQuery1", "Hitel"};

void paint(Desk& d) { benchsupport::paint(*d.tab); }

void BM_OpenLists(benchmark::State& state) {
    benchsupport::timedRuns<Desk>(
        state,
        [](Desk& d) {
            for (const char* name : kLists) d.dm->dataset(QString::fromLatin1(name)).close();
        },
        [](Desk& d) {
            for (const char* name : kLists) d.dm->dataset(QString::fromLatin1(name)).open();
            d.tab->mainWindowShown();
            paint(d);
        });
}

void BM_RedrawAfterChange(benchmark::State& state) {
    benchsupport::timedRuns<Desk>(
        state,
        [](Desk& d) {
            db::Dataset& passes = d.dm->dataset(QStringLiteral("BTorzsQuery1"));
            if (!passes.isOpen()) passes.open();
            passes.setCurrentIndex(std::min(40, passes.recordCount() - 1));
        },
        [](Desk& d) {
            d.dm->dataset(QStringLiteral("BTorzsQuery1")).reopenKeepPosition();
            d.tab->passList()->AutoSizeColumns();
            paint(d);
        });
}

void BM_TypeAhead(benchmark::State& state) {
    benchsupport::timedRuns<Desk>(
        state,
        [](Desk& d) {
            db::Dataset& passes = d.dm->dataset(QStringLiteral("BTorzsQuery1"));
            passes.close();
            passes.open();
            d.tab->passList()->setFocus();
            d.tab->passList()->setCurrentIndex(d.tab->passList()->model()->index(0, 0));
        },
        [](Desk& d) {
            // A name from the middle of the alphabet: the list reads up to it.
            QTest::keyClicks(d.tab->passList(), QStringLiteral("ko"));
            paint(d);
        });
}

BENCHMARK(BM_OpenLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RedrawAfterChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TypeAhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
