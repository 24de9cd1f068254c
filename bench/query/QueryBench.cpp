// The query program on a database of 1,000,000 entries, painted offscreen at 1366×768.
// BM_FirstRows: a saved query over every entry of the archive (joined to its member) run
// from "Lekérdez" until the grid shows its first screenful; median in milliseconds, target
// under 300 ms. The grid reads the rows it shows and fetches the rest as it scrolls.
//
// The database is CLUB_LARGE_DB, or made once next to this program by gendb_large.sh. The
// saved query is added for the run and removed afterwards.
#include "bench/LargeDatabase.h"
#include "bench/support/WindowBench.h"
#include "database/Query.h"
#include "query/Lekerdezes.h"
#include "query/VaduvProgram.h"
#include "shared/DBControls.h"
#include "shared/LauncherArguments.h"

#include <QDateTimeEdit>
#include <QPushButton>

namespace {

// Selects six columns; the FEJLEC and IGAZITAS texts inserted in open() hold six comma-separated
// entries each, so a column added here needs one in both.
const char* const kSelect =
    "select B.AZON, B.DATUM, B.REGIDOKI, T.NEV, T.EAN, B.ALKALOM from BSTATTOROL B "
    "join TAGOK T on T.AZON = B.TAGOKAZON where B.DATUM >= :Datumtol";

// Works over two connections: admin writes and later deletes the saved query, while the program is
// started on the same database path by itself.
struct QueryDesk {
    db::Connection admin;
    std::unique_ptr<vaduv::VaduvProgram> program;
    int group = 0;
    int query = 0;

    // Returns false when there is no database or the program does not start. In the second case
    // the two rows are already committed, so removeQuery() is still needed.
    bool open() {
        const QString path =
            bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
        if (path.isEmpty()) return false;
        db::ConnectionParams p;
        p.database = path;
        admin.attach(p);
        db::Query q(admin);
        q.setSql(QStringLiteral("select min(AZON) from ALK where AZON > 1"));
        q.open();
        const int operatorKey = q.field(0).toInt();
        // Both keys are drawn before the inserts because they are used again: the query row names
        // its group by key, the window is steered to them, and removeQuery() deletes by them.
        group = int(admin.generatorNext(QStringLiteral("GEN_LEKERDEZESCSOP_AZON")));
        query = int(admin.generatorNext(QStringLiteral("GEN_LEKERDEZES_AZON")));
        db::Query w(admin);
        w.setSql(
            QStringLiteral("insert into LEKERDEZESCSOP (AZON, MEGNEV, AKTIV, BELSO) values (:A, 'Mérés', 'T', 'F')"));
        w.setParam(QStringLiteral("A"), group);
        w.execSql();
        w.setSql(
            QStringLiteral("insert into LEKERDEZES (AZON, MEGNEV, SZELEKT, FEJLEC, IGAZITAS, DATUMTOL, AKTIV, BELSO, "
                           "LEKERDEZESCSOPAZON) values (:A, 'Belépések', :S, 'Kód,Be,Ki,Név,Vonalkód,Alkalom', "
                           "'J,K,K,B,B,J', 'T', 'T', 'F', :G)"));
        w.setParam(QStringLiteral("A"), query);
        w.setParam(QStringLiteral("S"), QString::fromLatin1(kSelect));
        w.setParam(QStringLiteral("G"), group);
        w.execSql();
        // Must come before the program starts: another connection cannot see uncommitted rows.
        admin.commit();

        program = std::make_unique<vaduv::VaduvProgram>();
        const QStringList args = {QStringLiteral("SYSDBA"),
                                  QStringLiteral("x"),
                                  QStringLiteral("WIN1250"),
                                  QStringLiteral("1"),
                                  QStringLiteral("0"),
                                  QString::number(operatorKey),
                                  path};
        if (!program->start(args)) return false;
        auto& window = program->queryWindow();
        window.resize(1366, 768);
        auto* groups = window.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
        const int at = groups->findData(group);
        groups->setCurrentIndex(at);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to have the window react as to a click.
        emit groups->activated(at);
        program->dm().dataset(QStringLiteral("Lekerdezes")).locate(QStringLiteral("AZON"), query);
        window.ShowQueryParameters();
        // A start date this early lets the condition on :Datumtol take in every entry dated from
        // 2000 on.
        window.findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2000, 1, 1));
        return true;
    }
    // The program is left to the process's end: its windows outlive the benchmark's application.
    void removeQuery() {
        // open() may have returned before attaching; then no row was written.
        if (!admin.isAttached()) return;
        db::Query w(admin);
        w.setSql(QStringLiteral("delete from LEKERDEZES where AZON = :A"));
        w.setParam(QStringLiteral("A"), query);
        w.execSql();
        // The group goes after its query, whose LEKERDEZESCSOPAZON refers to it.
        w.setSql(QStringLiteral("delete from LEKERDEZESCSOP where AZON = :A"));
        w.setParam(QStringLiteral("A"), group);
        w.execSql();
        admin.commit();
    }
};

// Kept apart from the result of desk(), which is null after a failed open(), so that main can
// still remove rows already written.
QueryDesk* opened = nullptr;

// The static initializer runs once, so a failed open() is remembered as null and not tried again.
QueryDesk* desk() {
    static QueryDesk* d = [] {
        opened = new QueryDesk;
        return opened->open() ? opened : nullptr;
    }();
    return d;
}

void BM_FirstRows(benchmark::State& state) {
    // The first callback closes the previous result, so each run executes the query anew.
    benchsupport::timedRuns(
        state, desk(), [](QueryDesk& d) { d.program->queryWindow().result().close(); },
        [](QueryDesk& d) {
            auto& window = d.program->queryWindow();
            window.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            // grab() renders the window at once, which makes the grid fetch and paint its rows
            // even offscreen.
            window.grab();
            QCoreApplication::processEvents();
            // A failed or empty query would pass for a very fast one, so the messages shown are
            // printed and the process ends.
            if (!window.result().isOpen() || window.result().recordCount() == 0) {
                for (const ui::ShownMessage& m : ui::Messages::shown())
                    std::fprintf(stderr, "%s\n%s\n", qPrintable(m.text), qPrintable(m.details));
                std::abort();
            }
        });
    // The result of the last run is still open here, since closing happens only ahead of a run.
    if (desk()) state.counters["rows_read"] = desk()->program->queryWindow().result().recordCount();
}

BENCHMARK(BM_FirstRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchsupport::runWindowBenchmarks(argc, argv);
    // Null when no benchmark asked for the desk, for example when a filter left it out.
    if (opened) opened->removeQuery();
    return rc;
}
