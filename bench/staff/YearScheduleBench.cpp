// A year's schedule rows for 200 operators, as the yearly schedule rows dialog makes
// them: the progress shown and the window system served after each operator.
#include "bench/support/BenchDatabase.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "staff/FinancialYear.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr int kOperators = 200;

// Members are destroyed in reverse order, so the data module goes before the connection it was
// built on.
struct Fixture {
    db::Connection connection;
    std::unique_ptr<db::DataModule> dm;
    QVariant year;

    Fixture() {
        connection.attach({benchsupport::createBenchDatabase(), "SYSDBA", "", "WIN1250"});
        connection.startTransaction();
        // The %1 becomes 200, so i runs from 0 to 199 and the names from 'Dolgozó 0' to 'Dolgozó
        // 199'; the keys come from the generator.
        connection.executeImmediate(
            QStringLiteral(
                "execute block as declare i integer = 0; begin while (i < %1) do begin "
                "insert into ALK (AZON, NEV, AKTIV, EGYSEGAZON, ALKAZON, DATUM) "
                "values (gen_id(GEN_ALK_AZON, 1), 'Dolgozó ' || :i, 'T', 1, 1, current_timestamp); i = i + 1; end end")
                .arg(kOperators));
        // A retaining commit keeps the transaction open, so the statements below need no new
        // startTransaction.
        connection.commitRetaining();
        static const db::Catalogue catalogue = db::Catalogue::load();
        dm = std::make_unique<db::DataModule>(connection, QStringLiteral("Zovoza"), catalogue);
        // The year with its calendar, before any schedule row.
        db::Query q(connection);
        q.setSql(QStringLiteral("execute procedure PROC_EVEK_BESZURAS(1, '', '2025')"));
        q.execSql();
        connection.commitRetaining();
        // The insert above hands back no key here, so the year is looked up by its name; the
        // calendar and every iteration use the result.
        year = zovoza::FindYear(*dm, QStringLiteral("2025"));
        zovoza::CompleteYearCalendar(*dm, year, 2025, 1);
    }
};

void BM_YearScheduleRowsFor200Operators(benchmark::State& state) {
    // Static, so the database is built once, outside the timed loop, even if the library calls
    // this function again.
    static Fixture f;
    QProgressBar bar;
    QLabel name;
    bar.show();
    name.show();
    for (auto _ : state) {
        // Each iteration must start with no schedule rows. Deleting the previous ones and
        // committing that stays off the clock.
        state.PauseTiming();
        f.connection.executeImmediate(QStringLiteral("delete from ALKBEOSZTAS"));
        f.connection.commitRetaining();
        state.ResumeTiming();
        // Counted on the clock, since the bar needs its range before the first progress call.
        const int total = zovoza::OperatorCount(*f.dm);
        bar.setRange(0, total);
        const int done = zovoza::CreateYearScheduleRows(*f.dm, f.year, [&](int n, int, const QString& who) {
            bar.setValue(n);
            name.setText(who);
            QApplication::processEvents();
        });
        benchmark::DoNotOptimize(done);
    }
    state.counters["operators"] = zovoza::OperatorCount(*f.dm);
}
BENCHMARK(BM_YearScheduleRowsFor200Operators)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, because the platform plugin is chosen there; it
    // replaces any value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
