// The "Aerobic - Jóga" board on the large database, with a year of class bookings behind
// the shown day and 6 slots × 40 bookings on it, painted offscreen at 1366×768. Each
// benchmark reports the median of its single runs in milliseconds (target: under 50 ms):
//  - BM_LoadDay: the day's timetable and six slot lists read again, shown and painted;
//  - BM_NextRoom: the numpad's next room, its day shown and painted.
// The board reads only the day shown, through the bookings' room-and-day index.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh;
// the first run adds the instructor, class type, timetable and bookings it needs.
#include "bench/support/BenchSql.h"
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/mainwindow/AerobicTab.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRooms = 3;
constexpr int kPerSlot = 40;
constexpr int kHistoryDays = 365;

using benchsupport::run;
using benchsupport::scalar;

// Classes in every slot of the rooms, a year of bookings and today's full slots.
void prepare(db::Connection& c) {
    db::ActionGuard guard(c);
    if (scalar(c, QStringLiteral("select count(*) from OKTATOK where NEV = 'Bench oktató'")) == 0) {
        run(c, QStringLiteral("insert into OKTATOK (AZON, NEV, AKTIV) values ((select coalesce(max(AZON), 1) + 1 "
                              "from OKTATOK), 'Bench oktató', 'T')"));
        run(c, QStringLiteral("insert into EDZESTIPUS (AZON, MEGNEV, AKTIV, MAXLETSZAM) values "
                              "((select coalesce(max(AZON), 1) + 1 from EDZESTIPUS), 'Bench óra', 'T', 30)"));
        run(c, QStringLiteral("update ORAREND set OKTATOKAZON = (select AZON from OKTATOK where NEV = 'Bench oktató'), "
                              "EDZESTIPUSAZON = (select AZON from EDZESTIPUS where MEGNEV = 'Bench óra') "
                              "where TEREMAZON <= %1")
                   .arg(kRooms));
    }
    // Block variables are written ": name": the data layer binds ":name" as a parameter.
    const QString fill = QStringLiteral(
        "execute block as\n"
        "declare d integer; declare r integer; declare s integer; declare i integer;\n"
        "declare p integer; declare a integer;\n"
        "begin\n"
        "  select min(AZON) from BERLETEK into p; select min(AZON) from ALK into a;\n"
        "  d = %1;\n"
        "  while (d <= %2) do begin\n"
        "    r = 1;\n"
        "    while (r <= %3) do begin\n"
        "      s = 1;\n"
        "      while (s <= 6) do begin\n"
        "        i = 1;\n"
        "        while (i <= %4) do begin\n"
        "          insert into AEROBIC (AZON, NEV, EAN, TAGOKAZON, ERVDATUM, TEREMAZON, SORSZAM, BSTATAZON,\n"
        "                               ALKALOM, ALKAZON, DATUM, BERLETEKAZON, TEL, TELOK, KUPONOS, INGYENES)\n"
        "            values (gen_id(GEN_AEROBIC_AZON, 1), 'Bench tag ' || : i, '9' || (1000000 + : i), 5,\n"
        "                    current_date - : d, : r, : s, iif(mod(: i, 3) = 0, null, : i), 10, : a,\n"
        "                    dateadd(: i second to current_timestamp), : p, '+3630', 'F',\n"
        "                    iif(mod(: i, 7) = 0, 'T', 'F'), iif(mod(: i, 11) = 0, 'T', 'F'));\n"
        "          i = i + 1;\n"
        "        end\n"
        "        s = s + 1;\n"
        "      end\n"
        "      r = r + 1;\n"
        "    end\n"
        "    d = d + 1;\n"
        "  end\n"
        "end");
    if (scalar(c, QStringLiteral("select count(*) from AEROBIC where ERVDATUM < current_date")) < kHistoryDays * 100)
        run(c, fill.arg(1).arg(kHistoryDays).arg(kRooms).arg(kPerSlot));
    if (scalar(c, QStringLiteral("select count(*) from AEROBIC where ERVDATUM = current_date and TEREMAZON = 1")) == 0)
        run(c, fill.arg(0).arg(0).arg(kRooms).arg(kPerSlot));
    guard.commit();
}

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    // The desk's operator, unit and settings as the start-up leaves them.
    kelvora::Session session;
    std::unique_ptr<kelvora::TAerobicTab> board;

    bool start() {
        if (!open(prepare)) return false;
        session.takeFrom(*dm);
        board = std::make_unique<kelvora::TAerobicTab>(*dm, session);
        board->resize(1366 - 20, 768 - 80);
        board->show();
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

// Laid out and painted into one image kept for the run, as the screen's backing store is.
void paint(Desk& d) {
    QCoreApplication::processEvents();
    static QImage image(d.board->size(), QImage::Format_ARGB32_Premultiplied);
    d.board->render(&image);
}

template <typename Work>
void timed(benchmark::State& state, Work work) {
    benchsupport::timedRuns(
        state, desk(), [](Desk&) {}, work);
    if (Desk* d = desk()) state.counters["rows_shown"] = d->dm->dataset(QStringLiteral("Aer1")).recordCount();
}

void BM_LoadDay(benchmark::State& state) {
    timed(state, [](Desk& d) {
        d.board->LoadAerobicDay();
        d.board->ShowAerobicRoom();
        paint(d);
    });
}

void BM_NextRoom(benchmark::State& state) {
    timed(state, [](Desk& d) {
        db::Dataset& rooms = d.dm->dataset(QStringLiteral("Terem"));
        rooms.next();
        if (rooms.eof()) rooms.first();
        d.board->resourceMoved();
        paint(d);
    });
}

BENCHMARK(BM_LoadDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NextRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
