// Front-desk services on a database of 100,000 members, 1,000,000 entries and 300,000
// products. Each benchmark reports the median of its single calls in microseconds:
//  - member lookup by card code against the bare indexed select that finds the member
//    (target: median under 1 ms and at most 1.3 times the bare select);
//  - a scanned code routed to its window (product barcode, member code) against the bare
//    indexed select of its route (same targets);
//  - pricing one pass for a member with 50 rule rows, the rule fetch included
//    (target: median under 0.5 ms).
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh.
#include "bench/LargeDatabase.h"
#include "bench/support/WindowBench.h"
#include "core/CodeRouting.h"
#include "core/DiscountEngine.h"
#include "core/MemberLookup.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString largeDatabase() {
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
}

db::Connection* connection() {
    static db::Connection* conn = [] {
        const QString path = largeDatabase();
        if (path.isEmpty()) return static_cast<db::Connection*>(nullptr);
        auto* c = new db::Connection;
        db::ConnectionParams p;
        p.database = path;
        c->attach(p);
        return c;
    }();
    return conn;
}

double medianMicros(std::vector<qint64>& ns) {
    if (ns.empty()) return 0;
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return ns[ns.size() / 2] / 1000.0;
}

// Runs `bare` and `service` alternately on the same inputs; reports both medians and their ratio.
template <typename Bare, typename Service>
void compare(benchmark::State& state, Bare bare, Service service) {
    std::vector<qint64> bareNs, serviceNs;
    QElapsedTimer t;
    int i = 0;
    // Each goes first every other time, so neither gains from the other's warm pages.
    auto timed = [&](auto&& fn, std::vector<qint64>& out) {
        t.start();
        fn(i);
        out.push_back(t.nsecsElapsed());
    };
    for (auto _ : state) {
        if (i % 2) {
            timed(bare, bareNs);
            timed(service, serviceNs);
        } else {
            timed(service, serviceNs);
            timed(bare, bareNs);
        }
        ++i;
    }
    const double b = medianMicros(bareNs), s = medianMicros(serviceNs);
    state.counters["bare_median_us"] = b;
    state.counters["median_us"] = s;
    state.counters["ratio"] = b > 0 ? s / b : 0;
}

int bareSelect(db::Query& q, const QString& code) {
    q.setParam(QStringLiteral("C"), code);
    q.open();
    const int id = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return id;
}

// Card codes of active members of the large database, in a scattered order.
const QStringList& memberCodes(db::Connection& conn) {
    static QStringList codes = [&] {
        QStringList out;
        db::Query q(conn);
        q.setSql(
            QStringLiteral("select first 10000 EAN from TAGOK where AKTIV = 'T' and AZON > 2 "
                           "order by mod(AZON * 7919, 100003)"));
        for (q.open(); !q.eof(); q.next()) out << q.field(0).toString();
        return out;
    }();
    return codes;
}

void BM_FindMemberByCode(benchmark::State& state) {
    db::Connection* conn = connection();
    if (!conn) return state.SkipWithError("no large database");
    db::Query bare(*conn);
    bare.setSql(QStringLiteral("select AZON from TAGOK where EAN = :C"));
    kelvora::MemberLookup lookup(*conn);
    int found = 0;
    lookup.onMemberFound = [&](const kelvora::MemberRecord&) { ++found; };
    const QStringList& codes = memberCodes(*conn);
    auto code = [&](int i) { return codes[i % codes.size()]; };
    compare(
        state, [&](int i) { benchmark::DoNotOptimize(bareSelect(bare, code(i))); },
        [&](int i) { lookup.FindMemberByCode(code(i)); });
    if (found != state.iterations()) state.SkipWithError("a member was not found");
}

class NoWindows : public kelvora::PassEntryDialog, public kelvora::ProductSaleWindow, public kelvora::DayTicketDialog {
public:
    void SetFromBooking(bool) override {}
    void SetPreBooking(bool) override {}
    void LoadValidPasses(int, const QString&, const QDate&) override { ++calls; }
    void ShowModal() override {}
    void SetBoardContext(int, const QString&) override {}
    void ShowModal(int, const QString&) override { ++calls; }
    void OpenForProduct(int, bool) override { ++calls; }
    void OpenForExtraCode(int, bool, const db::Decimal&, const db::Decimal&) override { ++calls; }
    int calls = 0;
};

class Desk : public kelvora::FrontDeskView {
public:
    int ActiveTab() const override { return 0; }
    QString HandOverCode() const override { return code; }
    void SetHandOverCode(const QString& c) override { code = c; }
    QString code;
};

// A product barcode of an active product: one indexed select, then the sale window.
void BM_RouteProductBarcode(benchmark::State& state) {
    db::Connection* conn = connection();
    if (!conn) return state.SkipWithError("no large database");
    db::Query bare(*conn);
    bare.setSql(QStringLiteral("select AZON from KAJA where EAN = :C"));
    NoWindows windows;
    Desk desk;
    kelvora::CodeRouter router(*conn, desk, {&windows, &windows, &windows});
    const QDate today = QDate::currentDate();
    auto code = [](int i) { return QStringLiteral("59%1").arg(1 + (i * 7919) % 300000, 11, 10, QLatin1Char('0')); };
    auto active = [&](int i) {  // every 50th product above 1,000 is withdrawn
        int k = 1 + (i * 7919) % 300000;
        return k <= 1000 || k % 50 != 0;
    };
    compare(
        state, [&](int i) { benchmark::DoNotOptimize(bareSelect(bare, code(active(i) ? i : i + 1))); },
        [&](int i) { router.RouteScannedCode(code(active(i) ? i : i + 1), false, today); });
    if (windows.calls != state.iterations()) state.SkipWithError("a code missed its window");
}

// A ten-character member code: the member list is searched by card code, then the pass entry.
void BM_RouteMemberCode(benchmark::State& state) {
    db::Connection* conn = connection();
    if (!conn) return state.SkipWithError("no large database");
    db::Query bare(*conn);
    bare.setSql(QStringLiteral("select AZON from TAGOK where EAN = :C"));
    NoWindows windows;
    Desk desk;
    kelvora::CodeRouter router(*conn, desk, {&windows, &windows, &windows});
    const QDate today = QDate::currentDate();
    auto code = [](int i) {
        return QStringLiteral("77%1").arg(10 * (1 + (i * 7919) % 10000), 8, 10, QLatin1Char('0'));
    };
    compare(
        state, [&](int i) { benchmark::DoNotOptimize(bareSelect(bare, code(i))); },
        [&](int i) { router.RouteScannedCode(code(i), false, today); });
    if (windows.calls != state.iterations()) state.SkipWithError("a code missed its window");
}

// A member holding passes, with 50 rule rows that concern the sale: time of day on the
// pass type, holders of the member's pass types, the member, turnover, fixed amounts and
// the member on the pass type. The rows are added in the benchmark's transaction and
// rolled back at the end.
void BM_PricePassFiftyRules(benchmark::State& state) {
    db::Connection* conn = connection();
    if (!conn) return state.SkipWithError("no large database");
    db::Query pick(*conn);
    pick.setSql(QStringLiteral("select first 1 TAGOKAZON, BERLETEKAZON from BTORZS where TAGOKAZON > 2 order by AZON"));
    pick.open();
    if (pick.eof()) return state.SkipWithError("no member with a pass");
    const int member = pick.field(0).toInt(), held = pick.field(1).toInt();
    pick.close();
    const int type = held == 1 ? 2 : 1;
    db::Query add(*conn);
    add.setSql(QStringLiteral(
        "insert into DIJSZABAS (AZON, DIJSZABASCSOPAZON, AKTIV, ALLANDO, TANFOLYAMI, BERLETKEDVKAMATAZON, "
        "KAJAKEDVKAMATAZON, TOL, IG, NAPOKAZON, BERLETEKAZON, TAGOKAZON, NAPSZAM, OSSZEGTOL, OSSZEGIG, "
        "BERLETKEDVOSSZEG, ELADASTOL) values (gen_id(GEN_DIJSZABAS_AZON, 1), :G, 'T', 'T', 'F', :R, :R, "
        "'00:00', '23:59:59', :N, :B, :M, :D, 0, 1000000, 100, 'F')"));
    const int groups[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3,
                          3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 7, 7, 7, 7, 7};
    const int weekday = QDate::currentDate().dayOfWeek() % 7 + 1;
    for (int k = 0; k < 50; ++k) {
        add.setParam("G", groups[k]);
        add.setParam("R", 2 + k % 3);
        add.setParam("N", weekday);
        add.setParam("B", groups[k] == 2 || groups[k] == 5 ? held : type);
        add.setParam("M", member);
        add.setParam("D", 7 + 30 * (k % 3));
        add.execSql();
    }
    kelvora::DiscountEngine engine(*conn);
    int moved = 0;
    engine.onRateListMove = [&](int) { ++moved; };
    const kelvora::SaleContext context{type, 10, 1, member, 1, 0};
    const db::Decimal base = db::Decimal::fromInt(12000);
    std::vector<qint64> ns;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(engine.ComputeDiscountRate(kelvora::SaleKind::PassOrDayTicket, 10, base,
                                                            kelvora::RuleGroups::all(), false, context));
        ns.push_back(t.nsecsElapsed());
    }
    state.counters["median_us"] = medianMicros(ns);
    state.counters["rate"] = engine.lastResult().rate;
    conn->rollback();
}

BENCHMARK(BM_FindMemberByCode)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteProductBarcode)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteMemberCode)->Iterations(5000)->Unit(benchmark::kMicrosecond);
void BM_PricePass(benchmark::State& state) {
    try {
        BM_PricePassFiftyRules(state);
    } catch (const db::DbError& e) {
        static std::string text;
        text = (e.message() + QStringLiteral(" / ") + e.statement()).toStdString();
        state.SkipWithError(text.c_str());
    }
}

BENCHMARK(BM_PricePass)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
