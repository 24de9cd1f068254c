// The product editor's recipe view of a three-level, 40-line recipe, and one product
// sale with its stock update, on a copy of the large database with 300,000 products.
// The database is CLUB_LARGE_DB, or made once next to this program by
// scripts/gendb_large.sh; products it lacks are added to the copy here.
// Targets: the recipe view under 20 ms, the sale under 2 ms.
#include "bench/LargeDatabase.h"
#include "bench/support/BenchSql.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "database/StoredProc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kProducts = 300000;

struct Setup {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> conn;
    int recipe = 0;
    int firstProduct = 0;
    int lastProduct = 0;
};

Setup& setup() {
    static Setup s;
    return s;
}

using benchsupport::scalar;

// Products up to 300,000, each with a stock row in the main warehouse.
void topUpProducts(db::Connection& c) {
    const int have = scalar(c, "select count(*) from KAJA");
    if (have < kProducts) {
        std::fprintf(stderr, "Adding %d products ...\n", kProducts - have);
        c.executeImmediate(
            QStringLiteral(
                "execute block as declare i integer = 0; declare k integer; begin "
                "while (i < %1) do begin "
                "k = gen_id(GEN_KAJA_AZON, 1); "
                "insert into KAJA (AZON, MEGNEV, EAN, AFAKULCSAZON, KAJACSOPAZON, MERTEKEAZON, AKTIV, KELLEK, "
                "MENNYSZORZO, KILOSAR, TAPANYAGVAN, KISZERELES, GYARTVESZT, ALKAZON, DATUM) "
                "values (:k, 'Termék ' || :k, 599 || lpad(:k, 10, '0'), 1, 1, 1, 'T', 'F', 0.1, 'F', 'F', 1, 0, 1, "
                "current_timestamp); "
                "insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, BESZERAR, AR2, BESZERMENNY, "
                "MENNYISEG2, AKTIV) values (gen_id(GEN_RAKTARKESZLET_AZON, 1), 1, :k, 100, 500 + mod(:k, 900), "
                "300 + mod(:k, 500), 0, 0, 0, 'T'); "
                "i = i + 1; end end")
                .arg(kProducts - have));
        c.commit();
    }
}

void line(db::Connection& c, int of, int ingredient, int position) {
    db::StoredProc p(c, "P_Kajaturmix_Beszuras", "PROC_KAJATURMIX_BESZURAS");
    p.setParam("KAJAAZON", of);
    p.setParam("OSSZETEVOAZON", ingredient);
    p.setParam("MENNYISEG2", QVariant::fromValue(*db::Decimal::parse("1.25")));
    p.setParam("GYARTASNAL", "T");
    p.setParam("GYARTAS1DB", "F");
    p.setParam("SORSZAM", position);
    p.setParam("ALKAZON", 1);
    p.execute();
}

// 40 lines over three levels: the product has 10 lines, two of them made products
// of 10 lines each, and one line of each of those a made product of 5 lines.
int makeRecipe(db::Connection& c, int firstLeaf) {
    const int top = firstLeaf;
    int leaf = firstLeaf + 10;
    auto leaves = [&](int of, int n, int from) {
        for (int i = 0; i < n; ++i) line(c, of, leaf++, from + i);
    };
    const int mid[2] = {firstLeaf + 1, firstLeaf + 2};
    const int low[2] = {firstLeaf + 3, firstLeaf + 4};
    line(c, top, mid[0], 1);
    line(c, top, mid[1], 2);
    leaves(top, 8, 3);
    for (int m = 0; m < 2; ++m) {
        line(c, mid[m], low[m], 1);
        leaves(mid[m], 9, 2);
        leaves(low[m], 5, 1);
    }
    c.commit();
    return top;
}

void prepare() {
    Setup& s = setup();
    // Measure the procedures, not the disk: the copy skips the flush after each commit.
    s.path = bench::largeDatabaseCopy(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT),
                                      s.dir.path() + "/products.fdb");
    if (s.path.isEmpty()) return;
    s.conn = std::make_unique<db::Connection>();
    s.conn->attach({s.path, "SYSDBA", "", "WIN1250"});
    topUpProducts(*s.conn);
    // Rows a loader wrote with their own keys: the ledger's generator starts past them.
    const int lastKey = scalar(*s.conn,
                               "select maxvalue(coalesce((select max(AZON) from KTORZS), 0), "
                               "coalesce((select max(AZON) from KTOROL), 0)) from RDB$DATABASE");
    s.conn->executeImmediate(QStringLiteral("set generator GEN_KTORZS_AZON to %1").arg(lastKey));
    s.conn->commit();
    s.firstProduct = scalar(*s.conn, "select min(AZON) from KAJA");
    s.lastProduct = scalar(*s.conn, "select max(AZON) from KAJA");
    s.recipe = makeRecipe(*s.conn, s.lastProduct - 100);
    // Read the stock table once so no measurement pays the first visit's clean-up.
    scalar(*s.conn, "select count(*) from RAKTARKESZLET");
    s.conn->commit();
}

void BM_RecipeView(benchmark::State& state) {
    Setup& s = setup();
    if (!s.conn) return state.SkipWithError("no database");
    db::Query q(*s.conn, "Kajaturmix_Lekerdez");
    q.setSql("select * from proc_kajaturmix_lekerdez(:Kajaazon,:Raktarazon,:Szint,:Gyartasnal,:Gyartmenny)");
    int rows = 0;
    for (auto _ : state) {
        q.close();
        q.setParam("Kajaazon", s.recipe);
        q.setParam("Raktarazon", 1);
        q.setParam("Szint", 0);
        q.setParam("Gyartasnal", "F");
        q.setParam("Gyartmenny", 1);
        q.open();
        rows = 0;
        while (!q.eof()) {
            ++rows;
            q.next();
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RecipeView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One sale of a random product: the movement, the stock row's update, commit-retaining.
void BM_SaleWithStockUpdate(benchmark::State& state) {
    Setup& s = setup();
    if (!s.conn) return state.SkipWithError("no database");
    db::StoredProc p(*s.conn, "P_KTorzs_Eladas", "PROC_KTORZS_ELADAS");
    const QVariant quantity = QVariant::fromValue(*db::Decimal::parse("-1"));
    const QVariant price = QVariant::fromValue(*db::Decimal::parse("650"));
    auto* rng = QRandomGenerator::global();
    for (auto _ : state) {
        p.setParam("SZEKRENYAZON", 1);
        p.setParam("KAJAAZON", s.firstProduct + static_cast<int>(rng->bounded(s.lastProduct - s.firstProduct)));
        p.setParam("MENNYISEG", quantity);
        p.setParam("SZAMLAVAN", "F");
        p.setParam("RAKTARAZON", 1);
        p.setParam("FIZMODAZON", 1);
        p.setParam("KAJAAR", price);
        p.setParam("VASMODAZON", 1);
        p.setParam("KAMATAZON", 1);
        p.setParam("EGYSEGAZON", 1);
        p.setParam("ALKAZON", 1);
        p.execute();
        s.conn->commitRetaining();
    }
}
BENCHMARK(BM_SaleWithStockUpdate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup().conn.reset();
    return 0;
}
