// The day-ticket window on the large database, offscreen; each benchmark reports the median
// of its single runs in milliseconds (target: each under 100 ms, and as fast with ten times
// the members):
//  - BM_DayTicketFirstOpen: a new window prepared for a day-ticket type, shown and painted
//    with its member list;
//  - BM_DayTicketForNamedMember: the shown window given the member whose name comes last in
//    the alphabet, its list standing on him.
// peak_rss_mb is the process's peak memory after the runs.
#include "bench/support/BenchSql.h"
#include "bench/support/FomenuHost.h"
#include "bench/support/WindowBench.h"
#include "core/StartupSteps.h"
#include "database/Query.h"
#include "frontdesk/members/Napijegyesbelepes.h"

#include <QComboBox>
#include <memory>

namespace {

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    benchsupport::FomenuHost host;
    std::unique_ptr<kelvora::TNapijegyesbelepes> window;
    int dayTicketType = 0;
    int lastMember = 0;
    QString lastName;

    bool start() {
        if (!open()) return false;
        kelvora::startup::LoadOperatorAndUnit(*dm, host.operatorId());
        dayTicketType = benchsupport::scalar(
            conn, "select first 1 AZON from BERLETEK where NAPIJEGY = 'T' and AKTIV = 'T' order by AZON");
        lastMember = benchsupport::scalar(
            conn, "select first 1 AZON from TAGOK where AKTIV = 'T' and AZON > 2 order by NEV desc");
        db::Query q(conn);
        q.setSql(QStringLiteral("select NEV from TAGOK where AZON = :A"));
        q.setParam(QStringLiteral("A"), lastMember);
        q.open();
        lastName = q.eof() ? QString() : q.field(0).toString();
        return dayTicketType > 0 && lastMember > 0;
    }
    void dropWindow() { window.reset(); }
    void showWindow() {
        window = std::make_unique<kelvora::TNapijegyesbelepes>(*dm, host);
        window->setReceiptSink([](const report::PreparedReport&, const QString&) {});
        window->Prepare(dayTicketType, QString());
        window->resize(1366, 768);
        window->show();
        window->grab();
        QCoreApplication::processEvents();
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

void BM_DayTicketFirstOpen(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.dropWindow(); }, [](Desk& d) { d.showWindow(); });
    state.counters["peak_rss_mb"] = benchsupport::peakMegabytes();
}

void BM_DayTicketForNamedMember(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(), [](Desk& d) { d.showWindow(); },
        [](Desk& d) {
            d.window->SelectMember(d.lastMember);
            d.window->grab();
            QCoreApplication::processEvents();
        });
    // 1 when the member list stands on the member, as the receptionist sees it.
    if (Desk* d = desk(); d && d->window) {
        auto* list = d->window->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox4"));
        state.counters["member_shown"] = list && list->currentText() == d->lastName ? 1 : 0;
        d->dropWindow();
    }
    state.counters["peak_rss_mb"] = benchsupport::peakMegabytes();
}

BENCHMARK(BM_DayTicketFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DayTicketForNamedMember)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
