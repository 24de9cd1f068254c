// The lists the café and the kitchen open all day: the lines of an open table of
// 50 lines (target under 10 ms), the production list of a day of 2,000 order lines
// (target under 200 ms) and the day's production print, on a database that also
// holds a month of earlier orders and the open lines of other tables.
#include "bench/support/BenchDatabase.h"
#include "database/Query.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// The café's database, made once before the benchmarks run.
const QString& cafe() {
    static const QString path = benchsupport::createBenchDatabase();
    return path;
}

void fillCafe() {
    db::Connection c;
    c.attach({cafe(), "SYSDBA", "", "WIN1250"});
    // 200 products over the two posts, each with a stock row; 40 tables of 50 open
    // lines (every fifth with an option); 30 days of 200 orders of 10 lines, today
    // among them (2,000 order lines due today).
    c.executeImmediate(
        "execute block as declare i integer = 0; declare d integer; declare o integer; declare l integer; "
        "begin "
        "  insert into KAJAGYPOSZT (AZON, MEGNEV, AKTIV, GYARTASNAL, NYOMTATASBAN) values (2, 'Cukrászat', 'T', 'T', "
        "'T'); "
        "  insert into KAJAGYPOSZT (AZON, MEGNEV, AKTIV, GYARTASNAL, NYOMTATASBAN) values (3, 'Konyha', 'T', 'T', "
        "'F'); "
        "  while (i < 200) do begin "
        "    insert into KAJA (AZON, MEGNEV, AFAKULCSAZON, KAJAGYPOSZTAZON, KELLEK, AKTIV, KAJACSOPAZON) "
        "      values (1000 + :i, 'Termék ' || :i, iif(mod(:i, 3) = 0, 2, 6), 2 + mod(:i, 2), 'F', 'T', 1); "
        "    insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, AKTIV) "
        "      values (gen_id(GEN_RAKTARKESZLET_AZON, 1), 1, 1000 + :i, 100, 500, 'T'); "
        "    i = i + 1; end "
        "  i = 0; "
        "  while (i < 2000) do begin "
        "    l = gen_id(GEN_KMTORZS_AZON, 1); "
        "    insert into KMTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, ASZTALSZAM, PULTSZAM, ALKAZON, DATUM, EGYSEGAZON, "
        "        GYARTOTTMENNYISEG, ATVETTMENNYISEG, GYARTOTTPOTMENNYISEG, ATVETTPOTMENNYISEG, RENDELES, NYOMTATVA) "
        "      values (:l, 1000 + mod(:i * 7, 200), 1 + mod(:i, 3), 500, 1 + :i / 50, 0, 1, current_timestamp, 1, "
        "        0, 0, 0, 0, 'F', 'F'); "
        "    if (mod(:i, 5) = 0) then insert into KMOTORZS (AZON, MEGNEV, KMTORZSAZON, MENNYISEG, OSSZEG, ASZTALSZAM, "
        "        TEMP, KAJAAZON, NYOMTATVA, EGYSEGAZON, GYARTOTTMENNYISEG, ATVETTMENNYISEG) "
        "      values (gen_id(GEN_KMOTORZS_AZON, 1), 'Extra', :l, 1, 100, 1 + :i / 50, 'F', 1000, 'F', 1, 0, 0); "
        "    i = i + 1; end "
        "  d = -29; "
        "  while (d <= 0) do begin "
        "    o = 0; "
        "    while (o < 200) do begin "
        "      insert into RENDJEGY (AZON, NEV, AKTIV, HIBAS, RENDELES, SABLON, UZLET, EGYSEGAZON, FIZMODAZON, "
        "ALKAZON, "
        "          HATDATUM, DATUM, STATUS, ELOLEG) "
        "        values (gen_id(GEN_RENDJEGY_AZON, 1), 'Megrendelő ' || :o, iif(:d = 0, 'T', 'F'), 'F', 'T', 'F', "
        "          iif(mod(:o, 4) = 0, 'T', 'F'), 1, 1, 1, dateadd(:d day to cast(current_date as timestamp)) "
        "          + (8 + mod(:o, 10)) / 24.0000, current_timestamp, 0, 0) returning AZON into :l; "
        "      i = 0; "
        "      while (i < 10) do begin "
        "        insert into KMTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, ASZTALSZAM, PULTSZAM, ALKAZON, DATUM, "
        "            RENDJEGYAZON, EGYSEGAZON, GYARTOTTMENNYISEG, ATVETTMENNYISEG, GYARTOTTPOTMENNYISEG, "
        "            ATVETTPOTMENNYISEG, RENDELES, NYOMTATVA) "
        "          values (gen_id(GEN_KMTORZS_AZON, 1), 1000 + mod(:o * 13 + :i, 200), 2, 800, 0, 0, 1, "
        "            current_timestamp, :l, 1, 0, 0, 0, 0, 'T', 'F'); "
        "        i = i + 1; end "
        "      o = o + 1; end "
        "    d = d + 1; end "
        "end");
    c.commit();
    db::Query warm(c);
    warm.setSql("select count(*) from KMTORZS");
    warm.open();
    c.commit();
}

// Opens a list and reads every row to its end, as the grids fetch them whole.
void walk(benchmark::State& state, const char* sql, const QVariantMap& params, int expectedRows) {
    db::Connection c;
    c.attach({cafe(), "SYSDBA", "", "WIN1250"});
    db::Query q(c);
    q.setSql(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.setParam(it.key(), it.value());
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (q.open(); !q.eof(); q.next()) {
            benchmark::DoNotOptimize(q.field(0));
            ++rows;
        }
        q.close();
    }
    if (rows < expectedRows) state.SkipWithError("the list returned fewer rows than the data holds");
    state.counters["rows"] = rows;
}

QVariantMap today() {
    const QDate d = QDate::currentDate();
    return {{"TOL", QDateTime(d, QTime(0, 0))}, {"IG", QDateTime(d, QTime(23, 59))}};
}

void BM_OpenTableOf50Lines(benchmark::State& state) {
    walk(state, "select * from PROC_KMTORZS_LEKERDEZ(1, null, 7, null, null, 1, 1)", {}, 60);
}

void BM_ProductionListOfADay(benchmark::State& state) {
    walk(state, "select * from PROC_KMTORZS_GYARTAS_LEKERDEZ(3, null, :TOL, :IG)", today(), 2000);
}

void BM_ProductionPrintOfADay(benchmark::State& state) {
    walk(state, "select * from Proc_KMTorzs_Gyartas_Mind(6, null, null, :TOL, :IG, 1, 1)", today(), 200);
}

BENCHMARK(BM_OpenTableOf50Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionListOfADay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionPrintOfADay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    fillCafe();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
