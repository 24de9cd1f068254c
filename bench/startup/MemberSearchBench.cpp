// The windows that used to read the whole member list when they opened, on a large database
// (CLUB_LARGE_DB, made once next to this program by gendb_large.sh; CLUB_LARGE_DB=… of
// scale 10 measures that size). Each reports the median of its single runs in milliseconds:
//  - BM_OpenSplitPayment: the split payment shown (target: under 100 ms at scale 10);
//  - BM_OpenMemberSearch: the member search shown;
//  - BM_SearchMemberByName: a name typed into the member search, its list found and one chosen.
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/members/Tagokkeres.h"
#include "shared/DBControls.h"

#include <QCoreApplication>
#include <memory>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    // The desk's operator, unit and settings as the start-up leaves them.
    kelvora::Session session;
    std::unique_ptr<kelvora::TEgyebfizmod> split;
    std::unique_ptr<kelvora::TTagokkeres> search;

    bool start() {
        if (!open()) return false;
        session.takeFrom(*dm);
        split = std::make_unique<kelvora::TEgyebfizmod>(*dm, session);
        search = std::make_unique<kelvora::TTagokkeres>(*dm, session);
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

// Each opening starts from a member list closed, as after the program's start.
void closeLists(Desk& d) {
    d.split->hide();
    d.search->hide();
    d.dm->dataset(QStringLiteral("Tagok")).close();
    QCoreApplication::processEvents();
}

void BM_OpenSplitPayment(benchmark::State& state) {
    benchsupport::timedRuns(state, desk(), closeLists, [](Desk& d) {
        d.split->show();
        QCoreApplication::processEvents();
    });
}

void BM_OpenMemberSearch(benchmark::State& state) {
    benchsupport::timedRuns(state, desk(), closeLists, [](Desk& d) {
        d.search->show();
        QCoreApplication::processEvents();
    });
}

void BM_SearchMemberByName(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            closeLists(d);
            d.search->show();
            QCoreApplication::processEvents();
        },
        [](Desk& d) {
            auto* combo = d.search->findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
            for (const QString& typed : {QStringLiteral("v"), QStringLiteral("va"), QStringLiteral("var")})
                combo->searchFor(typed);
            const int last = combo->count() - 1;
            combo->setCurrentIndex(last);
            emit combo->activated(last);
            QCoreApplication::processEvents();
        });
}

BENCHMARK(BM_OpenSplitPayment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenMemberSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchMemberByName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
