// The stock browser ("Rakt.készl.") on a copy of the large database with 300,000 products,
// each with a stock row in the main warehouse, painted offscreen. Each benchmark reports the
// median of its single runs in milliseconds:
//  - BM_OpenStockBrowser: the two-warehouse view set and the window shown and painted, its
//    three lists opened (target: under 300 ms);
//  - BM_ScrollOnePage: the first list scrolled past the rows read, which reads the next block.
// The lists read what a screen shows; the counter "rows_read" says how many rows they held.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh; the
// copy gets a product group, stock rows and the name index where the source lacks them.
#include "bench/support/BenchSql.h"
#include "bench/support/WindowBench.h"
#include "core/Session.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "shared/DBGrid.h"
#include "shared/WindowRegistry.h"

#include <QScrollBar>

namespace {

using benchsupport::scalar;

// What a stocked catalogue has: a group for every product and its row in warehouse 1.
void stockEveryProduct(db::Connection& c) {
    if (scalar(c, "select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IX_KAJA_MEGNEV'") == 0) {
        c.executeImmediate(QStringLiteral("create index IX_KAJA_MEGNEV on KAJA (MEGNEV)"));
        c.commit();
    }
    std::fprintf(stderr, "Stocking the products of the copy ...\n");
    c.executeImmediate(QStringLiteral("update KAJA set KAJACSOPAZON = 1 where KAJACSOPAZON is null"));
    c.executeImmediate(QStringLiteral(
        "insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, BESZERAR, AR2, BESZERMENNY, "
        "MENNYISEG2, AKTIV) select gen_id(GEN_RAKTARKESZLET_AZON, 1), 1, K.AZON, mod(K.AZON, 7) - 2, "
        "500 + mod(K.AZON, 900), 300, 0, 0, 0, 'T' from KAJA K where not exists "
        "(select 1 from RAKTARKESZLET R where R.KAJAAZON = K.AZON and R.RAKTARAZON = 1)"));
    c.commit();
    // Read the stock table once so no measurement pays the first visit's clean-up.
    scalar(c, "select count(*) from RAKTARKESZLET");
    c.commit();
}

struct Desk : benchsupport::FrontDeskOnLargeDatabase {
    ui::WindowRegistry windows;
    kelvora::Session session;
    kelvora::TSzekrenykeszlet* browser = nullptr;

    bool start() {
        if (!attachCopy(QStringLiteral("stock.fdb"))) return false;
        stockEveryProduct(conn);
        openFrontDesk({"Egyseg", "Raktar", "Alk", "Ibini", "Elado"});
        session.takeFrom(*dm);
        windows.add(QStringLiteral("Szekrenykeszlet"),
                    [this] { return new kelvora::TSzekrenykeszlet(*dm, windows, session); });
        windows.createAll();
        browser = windows.get<kelvora::TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
        browser->resize(1366, 768);
        return true;
    }
};

Desk* desk() { return benchsupport::sharedDesk<Desk>(); }

const char* const kLists[] = {"Raktarkeszlet", "Raktarkeszlet2", "Szekrenykeszlet"};

int rowsRead(Desk& d) {
    int rows = 0;
    for (const char* name : kLists) rows += d.dm->dataset(QString::fromLatin1(name)).recordCount();
    return rows;
}

void BM_OpenStockBrowser(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            d.browser->hide();
            for (const char* name : kLists) d.dm->dataset(QString::fromLatin1(name)).close();
        },
        [](Desk& d) {
            d.browser->SetStockView(QStringLiteral("Raktár"));
            d.browser->show();
            benchsupport::paint(*d.browser);
        });
    if (Desk* d = desk()) state.counters["rows_read"] = rowsRead(*d);
}

void BM_ScrollOnePage(benchmark::State& state) {
    benchsupport::timedRuns(
        state, desk(),
        [](Desk& d) {
            if (!d.browser->isVisible()) {
                d.browser->SetStockView(QStringLiteral("Raktár"));
                d.browser->show();
            }
            d.dm->dataset(QStringLiteral("Raktarkeszlet")).close();
            d.dm->dataset(QStringLiteral("Raktarkeszlet")).open();
            benchsupport::paint(*d.browser);
        },
        [](Desk& d) {
            QScrollBar* bar =
                d.browser->findChild<ui::TAutosizeDBGrid*>(QStringLiteral("DBGrid1"))->verticalScrollBar();
            bar->setValue(bar->maximum());
            benchsupport::paint(*d.browser);
        });
    if (Desk* d = desk()) state.counters["rows_read"] = d->dm->dataset(QStringLiteral("Raktarkeszlet")).recordCount();
}

BENCHMARK(BM_OpenStockBrowser)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ScrollOnePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
