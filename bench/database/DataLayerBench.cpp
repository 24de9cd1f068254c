// The data layer next to the same work done with bare client calls: a procedure call
// with commit-retaining, and a 100,000-row select walked to its end; and what a grid
// over those rows reads to open. The verdict is the paired procedure calls' ratio (layer over
// bare, of each side's lower decile, target 1.1): printed under "Over target" and the exit code 1
// when it is above.
#include "bench/support/BenchDatabase.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr double kTargetRatio = 1.1;

// The paired calls' ratio once they ran (-1 until then).
double& pairedRatio() {
    static double ratio = -1;
    return ratio;
}

QString& databasePath() {
    static QString path;
    return path;
}

void prepareDatabase() {
    databasePath() = benchsupport::createBenchDatabase();
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    c.executeImmediate(
        "create table BENCH (AZON integer not null primary key, NEV varchar(60), OSSZEG numeric(18,4), DATUM "
        "timestamp)");
    c.executeImmediate("create generator GEN_BENCH_AZON");
    c.executeImmediate(
        "create procedure PROC_BENCH_BESZURAS (NEV varchar(60), OSSZEG numeric(18,4)) returns (AZONOSITO integer) as "
        "begin AZONOSITO = gen_id(GEN_BENCH_AZON, 1); end");
    c.commit();
    c.executeImmediate(
        "execute block as declare i integer = 0; begin while (i < 100000) do begin "
        "insert into BENCH values (:i, 'Tag ' || :i || ' Árvíztűrő', :i * 1.25, current_timestamp); i = i + 1; end "
        "end");
    c.commit();
    // Walk the fresh rows once so neither side pays the first visit's clean-up.
    db::Query warm(c);
    warm.setSql("select count(*) from BENCH");
    warm.open();
    c.commit();
}

void check(const ISC_STATUS* st) {
    if (st[0] == 1 && st[1]) {
        std::fprintf(stderr, "firebird error %ld\n", static_cast<long>(st[1]));
        std::abort();
    }
}

struct Bare {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    Bare() {
        ISC_STATUS_ARRAY st;
        const QByteArray path = databasePath().toUtf8();
        const char dpb[] = {isc_dpb_version1,
                            isc_dpb_user_name,
                            6,
                            'S',
                            'Y',
                            'S',
                            'D',
                            'B',
                            'A',
                            isc_dpb_lc_ctype,
                            7,
                            'W',
                            'I',
                            'N',
                            '1',
                            '2',
                            '5',
                            '0'};
        isc_attach_database(st, 0, path.constData(), &db, sizeof dpb, dpb);
        check(st);
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        isc_start_transaction(st, &tr, 1, &db, sizeof tpb, tpb);
        check(st);
    }
    ~Bare() {
        ISC_STATUS_ARRAY st;
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
    }
};

void BM_ProcedureCall_Layer(benchmark::State& state) {
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    db::StoredProc p(c, "Proc_Bench_Beszuras");
    for (auto _ : state) {
        p.setParam("NEV", QStringLiteral("Kovács Péter"));
        p.setParam("OSSZEG", QVariant::fromValue(db::Decimal(125000, 4)));
        p.execute();
        benchmark::DoNotOptimize(p.output("AZONOSITO").toInt());
        c.commitRetaining();
    }
}

// The procedure call with bare client calls, prepared once.
struct BareCall {
    Bare b;
    ISC_STATUS_ARRAY st;
    isc_stmt_handle stmt = 0;
    XSQLDA* in = nullptr;
    XSQLDA* out = nullptr;
    char nameBuf[64];
    ISC_INT64 amount = 125000;
    short nullInd = 0, outInd = 0;
    ISC_LONG key = 0;

    BareCall() {
        isc_dsql_allocate_statement(st, &b.db, &stmt);
        check(st);
        out = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(1)));
        out->version = SQLDA_VERSION1;
        out->sqln = 1;
        isc_dsql_prepare(st, &b.tr, &stmt, 0, "execute procedure PROC_BENCH_BESZURAS(?, ?)", 3, out);
        check(st);
        in = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(2)));
        in->version = SQLDA_VERSION1;
        in->sqln = 2;
        isc_dsql_describe_bind(st, &stmt, 3, in);
        check(st);
        in->sqlvar[0].sqltype = SQL_VARYING + 1;
        in->sqlvar[0].sqldata = nameBuf;
        in->sqlvar[0].sqlind = &nullInd;
        in->sqlvar[1].sqltype = SQL_INT64 + 1;
        in->sqlvar[1].sqlscale = -4;
        in->sqlvar[1].sqldata = reinterpret_cast<char*>(&amount);
        in->sqlvar[1].sqlind = &nullInd;
        out->sqlvar[0].sqldata = reinterpret_cast<char*>(&key);
        out->sqlvar[0].sqltype = SQL_LONG + 1;
        out->sqlvar[0].sqlind = &outInd;
    }
    ~BareCall() {
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        free(in);
        free(out);
    }
    BareCall(const BareCall&) = delete;
    BareCall& operator=(const BareCall&) = delete;
    void call() {
        static const char name[] =
            "Kov\xe1"
            "cs P\xe9ter";
        const short len = sizeof name - 1;
        std::memcpy(nameBuf, &len, 2);
        std::memcpy(nameBuf + 2, name, len);
        in->sqlvar[0].sqllen = len;
        isc_dsql_execute2(st, &b.tr, &stmt, 3, in, out);
        check(st);
        benchmark::DoNotOptimize(key);
        isc_commit_retaining(st, &b.tr);
        check(st);
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
// The time below which a tenth of the calls lie.
double lowerDecile(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[(v.size() - 1) / 10];
}

void BM_ProcedureCall_Bare(benchmark::State& state) {
    BareCall bare;
    for (auto _ : state) bare.call();
}

// The same calls in turns, the order swapping at every pair, so that a shared machine's load
// falls on both alike. Judged: the ratio of each side's lower decile (the target: layer / bare at
// most 1.1). A loaded machine only adds to a call, now and then, and the medians' ratio moved
// from run to run enough to flip the verdict (docs/measuring.md has the spreads of both).
void BM_ProcedureCall_Pairs(benchmark::State& state) {
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    db::StoredProc p(c, "Proc_Bench_Beszuras");
    BareCall bare;
    auto layer = [&] {
        p.setParam("NEV", QStringLiteral("Kovács Péter"));
        p.setParam("OSSZEG", QVariant::fromValue(db::Decimal(125000, 4)));
        p.execute();
        benchmark::DoNotOptimize(p.output("AZONOSITO").toInt());
        c.commitRetaining();
    };
    std::vector<double> ours, theirs;
    bool layerFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool runLayer = (k == 0) == layerFirst;
            const auto start = std::chrono::steady_clock::now();
            if (runLayer)
                layer();
            else
                bare.call();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            (runLayer ? ours : theirs).push_back(us);
        }
        layerFirst = !layerFirst;
    }
    const double m = median(ours), bm = median(theirs);
    const double d = lowerDecile(ours), bd = lowerDecile(theirs);
    state.counters["layer_median_us"] = m;
    state.counters["bare_median_us"] = bm;
    state.counters["median_ratio"] = bm > 0 ? m / bm : 0;
    state.counters["ratio"] = bd > 0 ? d / bd : 0;
    pairedRatio() = bd > 0 ? d / bd : -1;
}

void BM_Select100k_Layer(benchmark::State& state) {
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    db::Query q(c);
    q.setSql("select AZON, NEV, OSSZEG, DATUM from BENCH");
    for (auto _ : state) {
        qint64 sum = 0;
        qsizetype chars = 0;
        for (q.open(); !q.eof(); q.next()) {
            sum += q.field(0).toInt();
            chars += q.field(1).toString().size();
            sum += q.field(2).value<db::Decimal>().units();
            benchmark::DoNotOptimize(q.field(3));
        }
        benchmark::DoNotOptimize(sum + chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Select100k_Bare(benchmark::State& state) {
    Bare b;
    ISC_STATUS_ARRAY st;
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, &b.db, &stmt);
    XSQLDA* out = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(4)));
    out->version = SQLDA_VERSION1;
    out->sqln = 4;
    isc_dsql_prepare(st, &b.tr, &stmt, 0, "select AZON, NEV, OSSZEG, DATUM from BENCH", 3, out);
    check(st);
    std::vector<std::vector<char>> bufs(4);
    std::vector<short> ind(4);
    for (int i = 0; i < 4; ++i) {
        bufs[i].resize(out->sqlvar[i].sqllen + 2);
        out->sqlvar[i].sqldata = bufs[i].data();
        out->sqlvar[i].sqlind = &ind[i];
    }
    for (auto _ : state) {
        isc_dsql_execute(st, &b.tr, &stmt, 3, nullptr);
        check(st);
        qint64 sum = 0;
        qsizetype chars = 0;
        while (isc_dsql_fetch(st, &stmt, 3, out) == 0) {
            ISC_LONG azon;
            std::memcpy(&azon, bufs[0].data(), 4);
            short len;
            std::memcpy(&len, bufs[1].data(), 2);
            // The same work the layer does for a text: make a QString of it.
            chars += QString::fromLatin1(bufs[1].data() + 2, len).size();
            ISC_INT64 amount;
            std::memcpy(&amount, bufs[2].data(), 8);
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, bufs[3].data(), sizeof ts);
            sum += azon + amount;
            // Same result value as the layer: a date and time.
            benchmark::DoNotOptimize(QDateTime(QDate::fromJulianDay(ts.timestamp_date + 2400001),
                                               QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10))));
        }
        isc_dsql_free_statement(st, &stmt, DSQL_close);
        benchmark::DoNotOptimize(sum + chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    free(out);
}

// A grid over the 100,000 rows: what it reads to open (one screenful block), against
// reading the dataset to its end. The first should not grow with the table.
void BM_Dataset100k_OpenOneBlock(benchmark::State& state) {
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    db::Dataset ds(c, "Bench", "select AZON, NEV, OSSZEG, DATUM from BENCH order by AZON");
    for (auto _ : state) {
        ds.open();
        ds.fetchMore(256);
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
}

void BM_Dataset100k_ReadToTheEnd(benchmark::State& state) {
    db::Connection c;
    c.attach({databasePath(), "SYSDBA", "", "WIN1250"});
    db::Dataset ds(c, "Bench", "select AZON, NEV, OSSZEG, DATUM from BENCH order by AZON");
    for (auto _ : state) {
        ds.open();
        ds.fetchAll();
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_ProcedureCall_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcedureCall_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcedureCall_Pairs)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_Select100k_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select100k_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dataset100k_OpenOneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dataset100k_ReadToTheEnd)->Unit(benchmark::kMillisecond);

// Prints the layer's time over the bare calls' for each pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* pair : {"BM_ProcedureCall", "BM_Select100k"}) {
            const std::string layer = std::string(pair) + "_Layer", bare = std::string(pair) + "_Bare";
            if (times_.count(layer) && times_.count(bare) && times_[bare] > 0)
                std::printf("%s: layer / bare = %.2fx\n", pair, times_[layer] / times_[bare]);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    prepareDatabase();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ratio = pairedRatio();
    if (ratio < 0) return 0;  // the paired calls were not among those run
    std::printf("procedure call, paired: layer / bare = %.3f, lower deciles (target %.2f)\n", ratio, kTargetRatio);
    if (ratio <= kTargetRatio) {
        std::printf("Over target: none\n");
        return 0;
    }
    std::printf("Over target:\n  procedure call through the data layer: %.3f of the bare client call (target %.2f)\n",
                ratio, kTargetRatio);
    return 1;
}
