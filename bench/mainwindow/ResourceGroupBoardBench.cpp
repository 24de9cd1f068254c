// A resource-group board ("Szoli - Szauna") on the large database, painted offscreen at
// 1366×768, for a group whose four machines hold 30 bookings each on the day shown. Each
// benchmark reports the median of its single runs in milliseconds (target: under 50 ms):
//  - BM_LoadBoardDay: the day loaded (four lists, tokens, head counts), the group shown and
//    the board painted, as when the tab is shown or a day is picked;
//  - BM_NextGroup: the next group picked and shown, as numpad + does.
// The fixture rows are written in the bench's own transaction and never committed.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/support/BenchSql.h"
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "database/Query.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"

#include <memory>

namespace {

constexpr int kBookingsPerItem = 30;

using benchsupport::run;

int makeGroup(db::Connection& conn, const QString& name) {
    run(conn,
        QStringLiteral("execute procedure PROC_GEPEK_BESZURAS(:N, null, 'T', 'Gép 1', null, 'T', 'Gép 2', null, 'T', "
                       "'Gép 3', null, 'T', 'Gép 4', null, 'T', 1, 1)"),
        {{QStringLiteral("N"), name}});
    db::Query q(conn);
    q.setSql(QStringLiteral("select max(AZON) from GEPEKCSOP where MEGNEV = :N"));
    q.setParam(QStringLiteral("N"), name);
    q.open();
    return q.field(0).toInt();
}

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    std::unique_ptr<kelvora::Session> session;
    std::unique_ptr<kelvora::TResourceGroupBoard> board;
    int group = 0;

    bool start() {
        const bool opened = open([this](db::Connection& conn) {
            // Two groups sorted first, the first full of today's bookings, half of them entered.
            group = makeGroup(conn, QStringLiteral("  Bench gépek"));
            makeGroup(conn, QStringLiteral("  Bench gépek 2"));
            for (int item = 1; item <= 4; ++item)
                for (int i = 0; i < kBookingsPerItem; ++i)
                    run(conn,
                        QStringLiteral("execute procedure PROC_SZOLI_BESZURAS('Bench Vendég', '1000000001', 5, "
                                       "current_date, :T, :T, null, :G, :E, 1, :S, 1, '0611', 'F', 'F', 1)"),
                        {{QStringLiteral("T"), QTime(6, 0).addSecs(i * 600)},
                         {QStringLiteral("G"), group},
                         {QStringLiteral("E"), i % 2 ? QVariant(900000 + i) : QVariant()},
                         {QStringLiteral("S"), item}});
        });
        if (!opened) return false;
        session = std::make_unique<kelvora::Session>();
        session->setUnit(1, QStringLiteral("Központ"), 1);
        board = std::make_unique<kelvora::TResourceGroupBoard>(*dm, kelvora::SunbedBoardDesign(), *session);
        board->resize(1366 - 20, 768 - 60);
        board->show();  // shows the tab: opens the group and item lists
        return true;
    }
};

void paint(Desk& d) { benchsupport::paint(*d.board); }

void BM_LoadBoardDay(benchmark::State& state) {
    benchsupport::timedRuns<Desk>(
        state, [](Desk& d) { d.board->groupList().locate(QStringLiteral("AZON"), d.group); },
        [](Desk& d) {
            d.board->LoadDay();
            d.board->ShowGroup();
            paint(d);
            if (d.board->bookingList(4).recordCount() != kBookingsPerItem) std::abort();
        });
}

void BM_NextGroup(benchmark::State& state) {
    benchsupport::timedRuns<Desk>(
        state, [](Desk& d) { d.board->groupList().locate(QStringLiteral("AZON"), d.group); },
        [](Desk& d) {
            d.board->groupList().next();
            d.board->resourceMoved();
            paint(d);
        });
}

BENCHMARK(BM_LoadBoardDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NextGroup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The fixture rows are never committed: they go with the bench's transaction when it ends.
int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
