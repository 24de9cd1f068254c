// The two waits of a receptionist's first day on the demo's data (a fresh database made by
// scripts/createdb with the demo rows): the day ticket's "Igen", from the click to the closed
// dialog with the ticket, its entry and its till line committed; and the log-in, from the
// attachment to the main window's data ready (the operator and unit, the workstation's row,
// seller and currency, and the loading window's 33 steps). Target: each under 0.3 s (median).
#include "bench/support/FomenuHost.h"
#include "bench/support/WindowBench.h"
#include "core/DayTicketNumbers.h"
#include "core/FrontDeskTabs.h"
#include "core/StartupSteps.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

// Must equal the AZON that demoDatabase() inserts into ALK, since both benchmarks load this
// operator from that row.
constexpr int kOperator = 2;  // the desk host's operator
constexpr int kWorkstation = 1;

// The demo's database with a receptionist who may log in, made once.
QString demoDatabase() {
    // The static initialiser runs on the first call only, so both benchmarks share one file. A
    // failure is kept too: the empty path is returned again, and each benchmark skips itself. The
    // static QTemporaryDir inside keeps the folder until the program ends; as a plain local it
    // would delete the database on return.
    static const QString path = [] {
        static QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("firstday.fdb"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));
        env.insert(QStringLiteral("CREATEDB_EXTRA"), QStringLiteral(CLUB_SOURCE_ROOT "/database/demo/demo_data.sql"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/createdb"), {file});
        p.waitForFinished(600000);
        if (p.exitCode() != 0) return QString();
        db::Connection conn;
        conn.attach({file, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        conn.startTransaction();
        // The new operator takes its flags, unit, warehouse and till from operator 1; only the
        // values written as literals differ. Without a row AZON = 1 the select yields nothing and
        // no operator is added.
        conn.executeImmediate(QStringLiteral(
            "insert into ALK (AZON, NEV, AKTIV, BELEPHET, RAKTARAZON, EGYSEGAZON, SORSZAM, KASSZA, ALKAZON, DATUM, "
            "CSALADIPOTLEK, AKTIVM, KASSZAELLENOR, VISSZABELEPTETHET, CAPSLOCK, BERLETSZUNVAN, BERLETSZUNSZER, "
            "BERLETSZUNNAP, KUPONCSAKUJTAGNAK, CSAKSAJATBTOROL, CSAKSAJATKTOROL, CSAKSAJATTTOROL, ROVIDNEV, "
            "KUPONCSAK2ALKALOMKOR, GYARTASNAL, ATVETELNEL, UTCAINAL) "
            "select 2, 'Recepciós Réka', 'T', 'T', RAKTARAZON, EGYSEGAZON, 2, KASSZA, 1, CURRENT_TIMESTAMP, "
            "CSALADIPOTLEK, AKTIVM, KASSZAELLENOR, VISSZABELEPTETHET, 'F', BERLETSZUNVAN, BERLETSZUNSZER, "
            "BERLETSZUNNAP, KUPONCSAKUJTAGNAK, CSAKSAJATBTOROL, CSAKSAJATKTOROL, CSAKSAJATTTOROL, 'RR', "
            "KUPONCSAK2ALKALOMKOR, GYARTASNAL, ATVETELNEL, UTCAINAL from ALK where AZON = 1"));
        // The benchmarks attach through connections of their own, which see the row only once it
        // is committed.
        conn.commit();
        conn.detach();
        return file;
    }();
    return path;
}

void BM_DayTicketIgen(benchmark::State& state) {
    const QString path = demoDatabase();
    if (path.isEmpty()) {
        state.SkipWithError("no demo database");
        return;
    }
    db::Connection conn;
    conn.attach({path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
    kelvora::startup::LoadOperatorAndUnit(dm, kOperator);
    benchsupport::FomenuHost host;
    kelvora::TNapijegyesbelepes dialog(dm, host);
    // Takes the finished receipt and does nothing with it, so no output device adds to the
    // measured time.
    dialog.setReceiptSink([](const report::PreparedReport&, const QString&) {});
    auto* igen = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    std::vector<qint64> ns;
    for (auto _ : state) {
        // Asked anew on each pass, because the sale of the pass before has used up its number.
        kelvora::DayTicketNumbers numbers(conn);
        const auto type = numbers.findType(QStringLiteral("7"));
        const auto number = type ? numbers.next(*type) : std::nullopt;
        if (!number) {
            state.SkipWithError("no day-ticket type 7");
            return;
        }
        dialog.SetFromBooking(false);
        dialog.SetBoardContext(kelvora::TabFomenu, QStringLiteral("7"));
        dialog.Prepare(type->id, QString::number(*number));
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("Vendég Viktor"));
        // Handles the pending show and paint events before the clock starts, so that opening the
        // dialog is not counted as part of the click.
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // click() runs the connected slots before it returns. The loop below covers whatever the
        // dialog still does through the event loop, for at most 3 seconds.
        igen->click();
        const QDeadlineTimer deadline(3000);
        while (dialog.isVisible() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 elapsed = t.nsecsElapsed();
        int coupon = 0, free = 0;
        // A dialog still open here ran into the deadline; a closed one without an entry sold
        // nothing. Either would give a meaningless time, so the benchmark stops and reports the
        // messages shown.
        if (dialog.isVisible() || !dialog.EntryDone(coupon, free)) {
            state.SkipWithError(qPrintable(QStringLiteral("no sale: ") + ui::Messages::shownTexts().join(" | ")));
            return;
        }
        ns.push_back(elapsed);
        // The library expects seconds: 250,000,000 ns becomes 0.25 s, within the 0.3 s target.
        state.SetIterationTime(elapsed / 1e9);
    }
    // The library's own time is the mean of the passes; the median keeps one slow pass from
    // deciding the result.
    state.counters["median_ms"] = benchsupport::medianMs(ns);
}

void BM_LogIn(benchmark::State& state) {
    const QString path = demoDatabase();
    if (path.isEmpty()) {
        state.SkipWithError("no demo database");
        return;
    }
    std::vector<qint64> ns, attaching;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // A new connection on each pass keeps the cost of attaching inside the measurement.
        db::Connection conn;
        conn.attach({path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        {
            // The inner block destroys the data module before conn.detach(), as it works on that
            // connection.
            db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
            // The clock runs on from here, so this value is a part of the total and not an
            // addition to it.
            attaching.push_back(t.nsecsElapsed());
            using namespace kelvora::startup;
            LoadOperatorAndUnit(dm, kOperator);
            OpenGroupsStockAndCurrencies(dm);
            LocateSettingsRow(dm, kWorkstation, QString::number(kWorkstation));
            SelectGate(dm);
            SelectSeller(dm);
            SelectCurrency(dm);
            for (int step = 1; step <= kLoadingSteps; ++step) RunLoadingStep(dm, step, kOperator);
            // Read before the data module is destroyed and the connection detached, which leaves
            // closing out of the log-in time.
            const qint64 elapsed = t.nsecsElapsed();
            ns.push_back(elapsed);
            state.SetIterationTime(elapsed / 1e9);
        }
        conn.detach();
    }
    state.counters["median_ms"] = benchsupport::medianMs(ns);
    // Of that, the attachment and the data module.
    state.counters["attach_ms"] = benchsupport::medianMs(attaching);
}

// The fixed count also bounds the data written: 15 passes leave 15 sales in the shared database.
BENCHMARK(BM_DayTicketIgen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LogIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWindowBenchmarks(argc, argv); }
