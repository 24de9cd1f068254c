// A pass check-in on a database of 100,000 members and 1,000,000 entries: from the scanned
// code to the committed entry through the check-in dialog (prepared and driven, not
// painted), next to the bare statements the entry needs with the program's plans, and the
// least five statements through the C API. Targets: median under 5 ms, within 1.3x of the
// bare statements.
//
// The database is a copy of CLUB_LARGE_DB, or of one made once next to this program by
// scripts/gendb_large.sh (its member codes 10 digits); the copy gets every pass type in
// the gym's pass group, a workstation that prints entries (so every entry takes a ticket number),
// and goes with its folder when the program ends. The copy writes asynchronously: the
// disk's flush at each commit is the same for any code and only
// measures the disk (tens of milliseconds on a busy shared one). CLUB_BENCH_SYNC=1 keeps it.
//
// BM_CheckInLogic is the measure of the targets: the classes the dialog calls, without the
// dialog's widgets, in turns with the bare statements, the C API's five and the program's own
// client calls straight through the C API (ratio_same: the target's ratio), all four on one
// attachment. BM_CheckInRoad drives the dialog itself (hidden) for comparison.
#include "bench/LargeDatabase.h"
#include "bench/support/CApiCheckIn.h"
#include "bench/support/CApiSameCalls.h"
#include "bench/support/CheckInRoad.h"
#include "bench/support/FomenuHost.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString largeDatabase() {
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
}

struct Copy {
    QTemporaryDir dir;
    QString path;
};

// A copy the benchmark may write into, prepared once per run.
const Copy* workingCopy() {
    static const std::unique_ptr<Copy> copy = []() -> std::unique_ptr<Copy> {
        const QString source = largeDatabase();
        if (source.isEmpty()) return nullptr;
        auto c = std::make_unique<Copy>();
        c->path = c->dir.filePath(QStringLiteral("checkin.fdb"));
        if (!QFile::copy(source, c->path)) return nullptr;
        QFile::setPermissions(c->path, QFile::ReadOwner | QFile::WriteOwner);
        if (qEnvironmentVariable("CLUB_BENCH_SYNC") != QStringLiteral("1"))
            QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), c->path});
        db::Connection conn;
        conn.attach({c->path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        conn.startTransaction();
        // Every pass type also in the gym's group, so each member's pass lets him in at "Főmenü".
        for (const char* sql : {"insert into BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, ALKAZON) "
                                "select 1000 + AZON, AZON, 1, 1 from BERLETEK where NAPIJEGY = 'F'",
                                "update IBINI set NYOMTATBELEPES = 'T', KULCSKOTELEZO = 'F' where AZON = 1"}) {
            conn.executeImmediate(QString::fromLatin1(sql));
        }
        conn.commit();
        conn.detach();
        return c;
    }();
    return copy.get();
}

// Members with a pass: every fifth member from 3 on. Each is entered once per run.
QString memberCode(int i) { return QStringLiteral("%1").arg(3 + 5 * i, 10, 10, QLatin1Char('0')); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int nextMember = 0;  // shared by both benchmarks, so each entry uses a fresh member

void BM_CheckInRoad(benchmark::State& state) {
    const Copy* copy = workingCopy();
    if (!copy) {
        state.SkipWithError("no large database");
        return;
    }
    db::Connection conn;
    conn.attach({copy->path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load());
    benchsupport::FomenuHost host;
    kelvora::TBerletesbelepes dialog(dm, host);
    dialog.setReceiptSink([](const report::PreparedReport&, const QString&) {});
    std::vector<double> ms;
    for (auto _ : state) {
        const QString code = memberCode(nextMember++);
        QElapsedTimer t;
        t.start();
        dialog.LoadValidPasses(kelvora::TabFomenu, code, QDate::currentDate());
        dialog.show();  // a showing resets the dialog and loads the member
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (dialog.lastEntry().entryId == 0) {
            state.SkipWithError(qPrintable(QStringLiteral("no entry for ") + code + QStringLiteral(": ") +
                                           dialog.messages().join(QLatin1String(" | "))));
            return;
        }
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
    }
    state.counters["median_ms"] = median(ms);
}

// The road without the dialog: the classes the dialog calls, in the order it calls them.
struct LogicRoad {
    explicit LogicRoad(db::Connection& conn) : road(std::make_unique<benchsupport::CheckInRoad>(conn, 2, 1)) {}
    // Milliseconds from the code to the committed entry; negative with `error` set on failure.
    double enter(const QString& code, QString& error) {
        QElapsedTimer t;
        t.start();
        if (!road->enter(code, error)) return -1;
        return t.nsecsElapsed() / 1e6;
    }
    std::unique_ptr<benchsupport::CheckInRoad> road;
};

// The same entry as bare statements: what the entry must read (the member by his code,
// his row and extra codes, his passes for the tab, the type's rule facts with the operator's
// right, credit and today's entries, the entry windows) and write (the occasions, the ticket
// number, the entry row, the commit), prepared once, nothing between them, with the plans
// the program's statements have (the "+ 0" keeps the key's index out of the member's find).
struct BareRoad {
    explicit BareRoad(db::Connection& c)
        : conn(c), find(conn), member(conn), extra(conn), passes(conn), facts(conn), windows(conn), use(conn),
          ticket(conn), entry(conn) {
        find.setSql(QStringLiteral("select first 1 AZON from TAGOK where EAN = :KOD and AKTIV = 'T' and AZON + 0 > 2"));
        member.setSql(
            QStringLiteral("select NEV, EAN, MOBIL, FIGYELMEZTETES, FIGYELMEZTETESVAN, HITELOSSZEG, KEP, "
                           "NEFENYKEP, TORZSVASARLO from TAGOK where AZON = :A"));
        extra.setSql(QStringLiteral("select AZON, NEV, EAN from TAGOKEANOK where TAGOKAZON = :T and AKTIV = 'T'"));
        passes.setSql(kelvora::PassCheckInData::validPassSql(kelvora::TabFomenu, false));
        facts.setSql(kelvora::PassCheckInData::ruleFactsSql());
        windows.setSql(QStringLiteral("select Napokazon,Tol,Ig from Berletbelephet where Berletekazon=:B"));
        use.setSql(QStringLiteral("execute procedure PROC_BTORZS_MODOSITAS_ALKALOM(:MELYIK, -1, 0, 0, 0)"));
        ticket.setSql(QStringLiteral("select EAN2 from PROC_BSTAT_BELEPOJEGY_KOV"));
        entry.setSql(QStringLiteral(
            "execute procedure PROC_BSTAT_BESZURAS_REGIDOBE(:TAG, :BERLET, :BTORZS, 1, null, :DATUM, :DATUM, :TOL, "
            ":IG, :IG, :EAN, :EAN2, 1, 1, 1, 1, 1, null, 'F', 'T', 1, 2)"));
    }
    static void run(db::Query& q) {
        q.open();
        while (!q.eof()) q.next();
        q.close();
    }
    double enter(const QString& code, QString& error) {
        QElapsedTimer t;
        t.start();
        find.setParam(QStringLiteral("KOD"), code);
        find.open();
        const int memberId = find.eof() ? 0 : find.field(0).toInt();
        find.close();
        member.setParam(QStringLiteral("A"), memberId);
        run(member);
        extra.setParam(QStringLiteral("T"), memberId);
        run(extra);
        passes.setParam(QStringLiteral("Tag"), memberId);
        passes.setParam(QStringLiteral("Datum"), QDate::currentDate());
        passes.open();
        const int passId = passes.eof() ? 0 : passes.field(QStringLiteral("AZON")).toInt();
        const int typeId = passes.eof() ? 0 : passes.field(QStringLiteral("BERLETEKAZON")).toInt();
        passes.close();
        if (!passId) {
            error = QStringLiteral("no pass for ") + code;
            return -1;
        }
        facts.setParam(QStringLiteral("A"), typeId);
        facts.setParam(QStringLiteral("OP"), 2);
        facts.setParam(QStringLiteral("TAG"), memberId);
        facts.setParam(QStringLiteral("MA"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        run(facts);
        windows.setParam(QStringLiteral("B"), typeId);
        run(windows);
        use.setParam(QStringLiteral("MELYIK"), passId);
        use.execSql();
        ticket.open();
        const QString number = ticket.field(0).toString();
        ticket.close();
        entry.setParam(QStringLiteral("TAG"), memberId);
        entry.setParam(QStringLiteral("BERLET"), typeId);
        entry.setParam(QStringLiteral("BTORZS"), passId);
        entry.setParam(QStringLiteral("DATUM"), QDate::currentDate());
        entry.setParam(QStringLiteral("TOL"), QTime::currentTime());
        entry.setParam(QStringLiteral("IG"), QTime(22, 0));
        entry.setParam(QStringLiteral("EAN"), code);
        entry.setParam(QStringLiteral("EAN2"), number);
        entry.execSql();
        conn.commitRetaining();
        return t.nsecsElapsed() / 1e6;
    }
    db::Connection& conn;
    db::Query find, member, extra, passes, facts, windows, use, ticket, entry;
};

// The three roads in turns on one attachment, the order rotating, so that the load of a
// shared machine falls on all alike; the iteration time is the check-in's, the counters
// give the three medians and the check-in's ratio to each reference.
void BM_CheckInLogic(benchmark::State& state) {
    const Copy* copy = workingCopy();
    if (!copy) {
        state.SkipWithError("no large database");
        return;
    }
    db::Connection conn;
    conn.attach({copy->path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    LogicRoad logic(conn);
    BareRoad bare(conn);
    benchsupport::CApiCheckIn capi(conn);
    benchsupport::CApiSameCalls same(conn, 2, 1);
    auto timed = [](auto& road, const QString& code, QString& error) {
        QElapsedTimer t;
        t.start();
        return road.enter(code, error) ? t.nsecsElapsed() / 1e6 : -1.0;
    };
    constexpr int kRoads = 4;
    std::vector<double> times[kRoads];
    int turn = 0;
    for (auto _ : state) {
        QString error;
        double now[kRoads] = {};
        for (int k = 0; k < kRoads; ++k) {
            const int road = (turn + k) % kRoads;
            const QString code = memberCode(nextMember++);
            now[road] = road == 0   ? logic.enter(code, error)
                        : road == 1 ? bare.enter(code, error)
                        : road == 2 ? timed(capi, code, error)
                                    : timed(same, code, error);
            if (now[road] < 0) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
        ++turn;
        for (int k = 0; k < kRoads; ++k) times[k].push_back(now[k]);
        state.SetIterationTime(now[0] / 1000);
    }
    const double m = median(times[0]), bm = median(times[1]), cm = median(times[2]), sm = median(times[3]);
    state.counters["median_ms"] = m;
    state.counters["bare_median_ms"] = bm;
    state.counters["capi_median_ms"] = cm;
    state.counters["same_median_ms"] = sm;
    state.counters["ratio"] = bm > 0 ? m / bm : 0;
    state.counters["ratio_capi"] = cm > 0 ? m / cm : 0;
    state.counters["ratio_same"] = sm > 0 ? m / sm : 0;
}

BENCHMARK(BM_CheckInLogic)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_CheckInRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
