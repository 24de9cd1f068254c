// The till report (PROC_KASSZA) of one busy day on the large database: 2,500 receipts
// with 10,000 lines, 500 passes and day tickets, 2,000 cash-ledger rows and their split
// payments, every switch of the workstation on, for one operator and for all of them.
// Target: under 1 s. The same day in the till window: loading the operator's till day
// with its previous closing amounts, then "Eltérés" with its report, also under 1 s.
//
// The database is CLUB_LARGE_DB, or made once by scripts/gendb_large.sh; the day is
// added to it the first time (a day of 2021, far from the start-up's own rows).
#include "bench/LargeDatabase.h"
#include "bench/support/BenchSql.h"
#include "core/Session.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/cashdesk/Kassza.h"
#include "shared/Clock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <cstdio>

namespace {

// Measures the till report twice: as the bare procedure read to its last row, and through the till
// window. Both benchmarks attach through attachBusyDay, which adds the test day before any timing
// starts, and both report the row count of their last pass. They share the workstation row kDesk,
// whose KASSZAMIND switch each sets and commits before its loop. The SQL texts spell the date out
// as '2021-06-15', so a change of kDay must be made there too.
const QDate kDay(2021, 6, 15);
constexpr int kDesk = 901;

// Scale stays at its default of 1, so only CLUB_LARGE_DB is looked up; the source root and the
// fallback path are compile-time macros.
QString largeDatabase() {
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
}

using benchsupport::scalar;

// The busy day, written by the database itself.
void addBusyDay(db::Connection& c) {
    // Checked apart from the day's rows, so either can be added when the other is already there.
    if (scalar(c, QStringLiteral("select count(*) from IBINI where AZON = %1").arg(kDesk)) == 0) {
        c.executeImmediate(
            QStringLiteral(
                "insert into IBINI (AZON, MEGNEV, KASSZABEVETEL, KASSZAKIADAS, KASSZABERLET, KASSZANAPIJEGY, "
                "KASSZAKAJA, "
                "KASSZAOKTATOK, KASSZATANFOLYAM, KASSZAEGYEB, KASSZAMIND, KASSZAKASSZA, KASSZADOLGOZO, "
                "KASSZAVALTOKASSZA, KASSZAOSSZESEN, KASSZAFIZMOD) values (%1, 'Till bench', 'T', 'T', 'T', 'T', 'T', "
                "'T', 'T', 'T', 'F', 'T', 'T', 'T', 'T', 1)")
                .arg(kDesk));
        c.commitRetaining();
    }
    // Ledger rows stand for the whole day: the block below is one statement with one commit, so
    // its rows arrive together or not at all. A second run would also repeat the fixed BTOROL keys
    // from 50000000 on.
    if (scalar(c, QStringLiteral("select count(*) from TTORZS where DATUM >= '2021-06-15' and DATUM < '2021-06-16'")) >
        0)
        return;
    std::fprintf(stderr, "Adding a busy day to the large database ...\n");
    c.executeImmediate(QStringLiteral(R"(
EXECUTE BLOCK AS
  DECLARE I INTEGER = 0;
  DECLARE R INTEGER;
  DECLARE T INTEGER;
  DECLARE K INTEGER;
  DECLARE W TIMESTAMP;
BEGIN
  WHILE (I < 2500) DO
  BEGIN
    W = DATEADD(I * 12 SECOND TO TIMESTAMP '2021-06-15 07:00:00');
    R = GEN_ID(GEN_RENDJEGY_AZON, 1);
    INSERT INTO RENDJEGYT (AZON, OSSZEG, OSSZESEN, KEDV, FIZMODAZON, AKTIV, HIBAS, EGYSEGAZON, FIZDATUM, ALKFIZ,
                           ALKAZON, DATUM)
      VALUES (:R, 1835, 1835, 0, IIF(MOD(:I, 10) = 0, 9, IIF(MOD(:I, 4) = 0, 14, 1)), 'F', 'F', 1, :W,
              2 + MOD(:I, 3), 2 + MOD(:I, 3), :W);
    K = 0;
    WHILE (K < 4) DO
    BEGIN
      INSERT INTO KMTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, RENDJEGYAZON, EGYSEGAZON, ALKAZON, DATUM)
        VALUES (GEN_ID(GEN_KMTORZS_AZON, 1), (SELECT MIN(AZON) FROM KAJA) + MOD(:I * 4 + :K, 200), 1,
                IIF(:K = 0, 635, 400), :R, 1, 2 + MOD(:I, 3), :W);
      K = K + 1;
    END
    IF (MOD(:I, 10) = 0) THEN
    BEGIN
      INSERT INTO EFTORZS (AZON, RENDJEGYAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :R, 1, 1000, 2 + MOD(:I, 3), :W, 'T');
      INSERT INTO EFTORZS (AZON, RENDJEGYAZON, FIZMODAZON, OSSZEG, ALKAZON, DATUM, AKTIV)
        VALUES (GEN_ID(GEN_EFTORZS_AZON, 1), :R, 14, 835, 2 + MOD(:I, 3), :W, 'T');
    END
    IF (I < 500) THEN
      INSERT INTO BTOROL (AZON, BERLETEKAZON, TAGOKAZON, FIZMODAZON, BERLETAR, MENNYISEG, VASMODAZON, ALKAZON,
                          DATUM, HIBAS)
        VALUES (50000000 + :I, (SELECT MIN(AZON) FROM BERLETEK), IIF(MOD(:I, 2) = 0, 1, 2 + :I),
                IIF(MOD(:I, 5) = 0, 14, 1), 2500 + MOD(:I, 7) * 1000, 1, 1, 2 + MOD(:I, 3), :W, 'F');
    IF (I < 2000) THEN
      INSERT INTO TTORZS (AZON, EGYEBMEGNEV, OSSZEG, FIZMODAZON, BEKIFIZMODAZON, ALKAZON, DATUM, EGYSEGAZON)
        VALUES (GEN_ID(GEN_TTORZS_AZON, 1), 'Tétel ' || MOD(:I, 40), IIF(MOD(:I, 3) = 0, -500, 700),
                IIF(MOD(:I, 6) = 0, 2, 1), DECODE(MOD(:I, 8), 0, 2, 1, 5, 2, 6, 3, 7, 4, 8, 1), 2 + MOD(:I, 3), :W,
                1);
    I = I + 1;
  END
END)"));
    c.commitRetaining();
}

// The switch is stored in the workstation row and committed before the procedure is read, because
// the operator parameter is 2 in both cases.
void runReport(benchmark::State& state, db::Connection& c, bool allOperators) {
    c.executeImmediate(
        QStringLiteral("update IBINI set KASSZAMIND = '%1' where AZON = %2").arg(allOperators ? "T" : "F").arg(kDesk));
    c.commitRetaining();
    db::StoredProc p(c, QStringLiteral("PROC_KASSZA"));
    db::Query q(c);
    q.setSql(p.selectSql());
    int rows = 0;
    for (auto _ : state) {
        q.setParam(QStringLiteral("DATUMTOL"), kDay);
        // The upper bound is the next day's midnight, which takes in the whole of kDay.
        q.setParam(QStringLiteral("DATUMIG"), kDay.addDays(1));
        q.setParam(QStringLiteral("IBINIAZON"), kDesk);
        q.setParam(QStringLiteral("ALKAZON"), 2);
        // Reset in each pass, so the counter holds one report's rows and not their sum.
        rows = 0;
        // Walks to the end so that fetching every row is part of the measured time.
        for (q.open(); !q.eof(); q.next()) ++rows;
        q.close();
    }
    state.counters["rows"] = rows;
}

// The large database with the busy day, or the benchmark skipped.
bool attachBusyDay(benchmark::State& state, db::Connection& c) {
    const QString path = largeDatabase();
    if (path.isEmpty()) {
        // The caller must return on false without entering its timing loop.
        state.SkipWithError("no large database");
        return false;
    }
    c.attach({path, QStringLiteral("SYSDBA"), QString(), QStringLiteral("WIN1250")});
    addBusyDay(c);
    return true;
}

void BM_TillReportOfABusyDay(benchmark::State& state) {
    db::Connection c;
    if (!attachBusyDay(state, c)) return;
    runReport(state, c, state.range(0) == 1);
}
// Real time counts the waiting for a database server, which this process's CPU time would leave
// out.
BENCHMARK(BM_TillReportOfABusyDay)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("allOperators")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct NoWindows : kelvora::TillSideWindows {
    void openMainTillCash(const QString&) override {}
    void openTillProducts(const QDate&, const QDate&) override {}
};

// Fixed at 18:00 on kDay, after the last added row at 15:19:48; the steady time never advances.
struct DayClock : kelvora::Clock {
    QDateTime now() const override { return QDateTime(kDay, QTime(18, 0)); }
    qint64 steadyMs() const override { return 0; }
};

void BM_TillWindowWithItsReport(benchmark::State& state) {
    db::Connection c;
    if (!attachBusyDay(state, c)) return;
    // The report benchmark leaves this switch at 'T' after its all-operators run, and the value
    // stays in the database.
    c.executeImmediate(QStringLiteral("update IBINI set KASSZAMIND = 'F' where AZON = %1").arg(kDesk));
    // Operator 2's day row is added once and kept for later runs.
    if (scalar(c, QStringLiteral("select count(*) from ASTAT where ALKAZON = 2 and BELEPDATUM = '2021-06-15'")) == 0)
        c.executeImmediate(QStringLiteral(
            "insert into ASTAT (AZON, ALKAZON, BELEPDATUM, EGYSEGAZON, VALUTAAZON, KASSZANYITVA, KASSZAVNYITVA, "
            "KASSZAZARVA, KASSZAVZARVA, KASSZAREZER, KASSZATIZEZER) values (GEN_ID(GEN_ASTAT_AZON, 1), 2, "
            "'2021-06-15', 1, 1, 'F', 'F', 'F', 'F', 20, 100)"));
    c.commitRetaining();
    db::DataModule dm(c, QStringLiteral("Kelvora"), db::Catalogue::load());
    for (const char* name : {"Alk", "Ibini", "Egyseg"}) dm.dataset(QString::fromLatin1(name)).open();
    // Both datasets must stand on their rows before the session is filled from the data module
    // below.
    if (!dm.dataset(QStringLiteral("Alk")).locate(QStringLiteral("AZON"), 2) ||
        !dm.dataset(QStringLiteral("Ibini")).locate(QStringLiteral("AZON"), kDesk)) {
        state.SkipWithError("no operator 2 or workstation");
        return;
    }
    dm.dataset(QStringLiteral("Egyseg")).locate(QStringLiteral("AZON"), 1);
    DayClock clock;
    kelvora::Session session;
    session.takeFrom(dm);
    // Built once outside the loop, so construction is not measured. The data module, session and
    // clock are declared earlier and therefore outlive it.
    kelvora::TKassza window(dm, session, std::make_unique<NoWindows>(), {}, clock);
    int rows = 0;
    for (auto _ : state) {
        // Called directly: the window is never shown, so painting is not in the time.
        window.FormShow();
        window.onDifferenceClicked();
        rows = window.report().recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TillWindowWithItsReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
