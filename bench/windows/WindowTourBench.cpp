// Every window of the front desk measured in the running program: the program is started
// (its own wiring, log-in and main window, offscreen) on a copy of the large database at scale 1
// and on one at scale 10, each in a process of its own as at a club's desk, and each button of
// each tab of the main window (the settings tab among them) is pressed four times on one desk and
// then on the other, the window it opens painted and closed with Escape. Printed per window: the first opening (which
// creates it) and closing, the later openings and closings (the least of them), the scale-10/scale-1
// ratio of those openings, and the desk's memory after it; then each desk's peak memory and, last,
// the windows over their targets (opening 100 ms, first opening 200 ms, closing 50 ms, ratio
// 1.2 where the scale-10 opening takes 20 ms of processor time or more and the engine reads more records for it
// than 1.2 times scale 1's, 250 MB a desk). Then the staff program is
// started on each desk's database and each page of its main window and each dialog of its
// settings page are visited the same way (tests/frontdesk/app/StaffTour.h), and the query
// program (Vaduv) is started on each and its one window shown and closed: its first opening is
// the program's start to its window painted; last the launcher (Verevo) is started on it, its
// log-in window shown and closed and its code change opened. Nothing fails: the exit code is 0
// when the tour ran.
//
// bench_window_tour [--runs N] [--scale 1|10] [--only NAMES] [--detail]: each desk started N times (6, each scale
// first in half of them), each time the least of them, then once more untimed
// with the engine's reads counted (--count-reads); one desk alone, once; only the buttons of these objectNames
// (separated by commas; the launcher's are "Verevo" and "Verevo.BitBtn3"). A desk run for the
// report (--results FILE) writes its figures there instead of printing them. --detail (with --scale) also prints,
// for each front desk window's first opening, the widgets it holds and the statements that gave it rows. The databases: CLUB_LARGE_DB and CLUB_LARGE_DB_10, else made
// once next to the start-up benchmark's.
#include "bench/LargeDatabase.h"
#include "bench/support/StartedFrontDesk.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "query/Lekerdezes.h"
#include "query/VaduvProgram.h"
#include "shared/IniFile.h"
#include "shared/Messages.h"
#include "shared/StablePaletteStyle.h"
#include "tests/frontdesk/app/EngineReads.h"
#include "tests/frontdesk/app/StaffTour.h"
#include "tests/frontdesk/app/WindowTour.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr double kOpenMs = 100, kFirstOpenMs = 200, kCloseMs = 50, kRatio = 1.2, kDeskMegabytes = 250;
// Below this a shared machine's noise decides the ratio: a window opening within it (in processor
// time, at the higher scale) is not judged by it.
constexpr double kRatioFloorMs = 20;

struct Measured {
    QString window;
    double firstOpen = -1, firstClose = -1, open = -1, close = -1;
    double openCpu = -1;  // the opening's processor time
    double records = -1;  // the records the engine read for a later visit (opening and closing)
    double rssAfter = -1;
};

// Per stop (tab and button, with the inner one) and scale.
using Results = std::map<std::pair<int, QString>, std::map<int, Measured>>;
std::pair<int, QString> keyOf(const kelvoratest::TourStop& stop) {
    return {stop.tab, stop.button + QLatin1Char('/') + stop.inner};
}

double best(const std::vector<double>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); }

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A stop visited once to make its window, then kAgain times more (`visit` presses it and closes
// what it opened); the later visits' least is the desk's opening and closing. What else the
// machine runs only ever adds to a time: a single opening of 20 ms took up to twice as long from
// one visit to the next, in processor time as much as on the wall (this machine shares its host).
constexpr int kAgain = 3;
// The desk's database's reads, counted around the later visits.
kelvoratest::EngineReads* engineReads = nullptr;
void measure(int scale, const kelvoratest::TourStop& stop, const std::function<kelvoratest::TourVisit()>& visit,
             Results& results) {
    ui::Messages::clearShown();
    const kelvoratest::TourVisit first = visit();
    std::vector<double> opens, closes, cpus;
    QString window = first.window;
    const qint64 readBefore = engineReads ? engineReads->total() : -1;
    for (int i = 0; i < kAgain; ++i) {
        const kelvoratest::TourVisit again = visit();
        if (!again.window.isEmpty()) window = again.window;
        opens.push_back(again.openMs);
        closes.push_back(again.closeMs);
        cpus.push_back(again.openCpuMs);
    }
    Measured& m = results[keyOf(stop)][scale];
    m.window = window;
    m.firstOpen = first.openMs;
    m.firstClose = first.closeMs;
    m.open = best(opens);
    m.close = best(closes);
    m.openCpu = best(cpus);
    const qint64 readAfter = engineReads ? engineReads->total() : -1;
    // An attachment that ended meanwhile takes its count with it.
    m.records = readBefore >= 0 && readAfter >= readBefore ? double(readAfter - readBefore) / kAgain : -1;
    m.rssAfter = benchsupport::rssMegabytes();
    std::fprintf(stderr, "scale %d  %s %s: %s %.0f/%.0f ms\n", scale, qPrintable(stop.button), qPrintable(stop.caption),
                 qPrintable(m.window), m.firstOpen, m.open);
}

// --detail: what each first opening of a front desk window made and read, printed beside its time.
bool detail = false;

// The rows each list of the desk's data module holds.
std::map<QString, int> rowsHeld(db::DataModule& dm) {
    std::map<QString, int> held;
    for (const QString& name : dm.datasetNames()) held[name] = dm.dataset(name).recordCount();
    return held;
}

void tour(benchsupport::StartedFrontDesk& desk, const std::vector<kelvoratest::TourStop>& stops, Results& results) {
    for (const kelvoratest::TourStop& stop : stops) {
        bool first = true;
        measure(
            desk.scale(), stop,
            [&] {
                if (!detail || !first) return kelvoratest::visitStop(*desk.form(), stop);
                first = false;
                db::DataModule& dm = desk.program().dm();
                const std::map<QString, int> before = rowsHeld(dm);
                qsizetype widgets = 0;
                const kelvoratest::TourVisit visit = kelvoratest::visitStop(
                    *desk.form(), stop, [&](QWidget* w) { widgets = w->findChildren<QWidget*>().size() + 1; });
                // Read while the window was open, as its lists held them after it closed.
                QStringList lists;
                int rows = 0;
                for (const auto& [name, held] : rowsHeld(dm)) {
                    const auto was = before.find(name);
                    if (was != before.end() && was->second == held) continue;
                    lists << QStringLiteral("%1 %2").arg(name).arg(held);
                    rows += held;
                }
                std::fprintf(stderr, "detail scale %d  %s %s: %lld widgets; lists read: %d rows (%s)\n", desk.scale(),
                             qPrintable(stop.button), qPrintable(visit.window), static_cast<long long>(widgets), rows,
                             qPrintable(lists.join(QStringLiteral(", "))));
                return visit;
            },
            results);
    }
}

// The rest of a visit to a window shown by hand: `clock` runs since the visit began (the window
// made or its program started); painted, timed, hidden, timed.
kelvoratest::TourVisit showThenHide(QWidget& window, kelvoratest::TourClock& clock) {
    kelvoratest::TourVisit visit;
    window.show();
    window.grab();
    QCoreApplication::processEvents();
    visit.openMs = clock.ms();
    visit.openCpuMs = clock.cpuMs();
    visit.window = window.objectName();
    clock.restart();
    window.hide();
    QCoreApplication::processEvents();
    visit.closeMs = clock.ms();
    return visit;
}

// A row of another program's stops, listed once after the front desk's.
void listOnce(std::vector<kelvoratest::TourStop>& rows, const kelvoratest::TourStop& row) {
    if (std::none_of(rows.begin(), rows.end(), [&](const kelvoratest::TourStop& r) { return keyOf(r) == keyOf(row); }))
        rows.push_back(row);
}

// The staff program's stops are listed after the front desk's, their pages numbered from here.
constexpr int kStaffTab = 1000;

void tourStaff(benchsupport::StartedFrontDesk& desk, const QStringList& only, Results& results,
               std::vector<kelvoratest::TourStop>& rows) {
    zovoza::ZovozaProgram staff;
    QTemporaryDir folder;
    if (!kelvoratest::startStaff(staff, desk.path(), folder.path())) {
        std::fprintf(stderr, "no staff program at scale %d: %s\n", desk.scale(),
                     qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
        return;
    }
    zovoza::TZovozamodosit& main = *staff.mainWindow();
    main.resize(1366, 768);
    main.grab();
    for (const kelvoratest::StaffStop& stop : kelvoratest::staffStops(main)) {
        const QString button = stop.button.isEmpty() ? QStringLiteral("Zovoza") : stop.button;
        if (!only.isEmpty() && !only.contains(button)) continue;
        const kelvoratest::TourStop row{kStaffTab + stop.page, button, stop.caption, {}};
        measure(
            desk.scale(), row, [&] { return kelvoratest::visitStaffStop(main, stop); }, results);
        listOnce(rows, row);
    }
    main.onExitClicked();
}

// The query program's one window, listed after the staff program's.
constexpr int kQueryTab = 2000;

// The programs outlive the tour: their windows go with the process.
std::vector<std::unique_ptr<vaduv::VaduvProgram>>& queryPrograms() {
    static std::vector<std::unique_ptr<vaduv::VaduvProgram>> programs;
    return programs;
}

void tourQuery(benchsupport::StartedFrontDesk& desk, const QStringList& only, Results& results,
               std::vector<kelvoratest::TourStop>& rows) {
    const kelvoratest::TourStop row{kQueryTab, QStringLiteral("Vaduv"), QStringLiteral("Lekérdezés"), {}};
    if (!only.isEmpty() && !only.contains(row.button)) return;
    db::Connection admin;
    admin.attach({desk.path(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    db::Query q(admin);
    q.setSql(QStringLiteral("select min(AZON) from ALK where AZON > 1"));
    q.open();
    const QString operatorKey = q.field(0).toString();
    q.close();
    admin.detach();
    auto program = std::make_unique<vaduv::VaduvProgram>();
    vaduv::VaduvProgram& query = *program;
    queryPrograms().push_back(std::move(program));
    bool started = false;
    measure(
        desk.scale(), row,
        [&] {
            kelvoratest::TourVisit visit;
            kelvoratest::TourClock t;
            t.start();
            if (!started) {
                started = query.start({QStringLiteral("SYSDBA"), QStringLiteral("x"), QStringLiteral("WIN1250"),
                                       QStringLiteral("1"), QStringLiteral("0"), operatorKey, desk.path()});
                if (!started) return visit;
            }
            vaduv::TLekerdezes& window = query.queryWindow();
            window.resize(1366, 768);
            return showThenHide(window, t);
        },
        results);
    if (!started)
        std::fprintf(stderr, "no query program at scale %d: %s\n", desk.scale(),
                     qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
    listOnce(rows, row);
}

// The launcher's windows, listed last: its log-in window, started on the desk's database from
// an "IB.ini" of its own (the first opening is the window made, connected and painted), and the
// code change ("M") it opens. Its clock dialog is never shown by the launcher.
constexpr int kLauncherTab = 3000;

void tourLauncher(benchsupport::StartedFrontDesk& desk, const QStringList& only, Results& results,
                  std::vector<kelvoratest::TourStop>& rows) {
    const kelvoratest::TourStop loginRow{kLauncherTab, QStringLiteral("Verevo"), QStringLiteral("Belépő"), {}};
    const kelvoratest::TourStop codeRow{kLauncherTab, QStringLiteral("BitBtn3"), QStringLiteral("M"), {}};
    const bool wantLogin = only.isEmpty() || only.contains(loginRow.button);
    const bool wantCode = only.isEmpty() || only.contains(QStringLiteral("Verevo.") + codeRow.button);
    if (!wantLogin && !wantCode) return;
    QTemporaryDir root;
    IbIniSection section{QStringLiteral("Klub"), true, {}};
    section.keys = {{QStringLiteral("USER"), QStringLiteral("SYSDBA")},
                    {QStringLiteral("PASSWORD"), QStringLiteral("masterkey")},
                    {QStringLiteral("CHARTYPE"), QStringLiteral("WIN1250")},
                    {QStringLiteral("DATABASE"), desk.path()},
                    {QStringLiteral("GEPSZAM"), QStringLiteral("1")}};
    if (!WriteIbIni(QDir(root.path()).filePath(QStringLiteral("IB.ini")), {section})) return;
    verevo::TDM dm;
    std::unique_ptr<verevo::TPassword> login;
    auto show = [&] {
        kelvoratest::TourVisit visit;
        kelvoratest::TourClock t;
        t.start();
        if (!login) {
            login = std::make_unique<verevo::TPassword>(dm, root.path(), QString());
            if (login->ended()) return visit;
        }
        return showThenHide(*login, t);
    };
    if (wantLogin) measure(desk.scale(), loginRow, show, results);
    if (!login) show();
    if (login->ended()) {
        std::fprintf(stderr, "no launcher at scale %d: %s\n", desk.scale(),
                     qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
        return;
    }
    if (wantCode) {
        login->show();
        QCoreApplication::processEvents();
        auto* button = login->findChild<QPushButton*>(codeRow.button);
        measure(
            desk.scale(), codeRow, [&] { return kelvoratest::visitButton(login.get(), button, {}); }, results);
        login->hide();
    }
    if (wantLogin) listOnce(rows, loginRow);
    if (wantCode) listOnce(rows, codeRow);
}

// A window whose engine reads no more records at the higher scale (counted, and within the ratio)
// does the same work for a bigger club: a time ratio over the target is then the machine's, not
// the window's, and its verdict would turn from run to run.
bool readsGrow(const Measured& low, const Measured& high) {
    return low.records < 0 || high.records < 0 || high.records > kRatio * low.records;
}

QString over(const Measured& low, const Measured* high, double ratio) {
    QStringList why;
    for (const Measured* m : {&low, high}) {
        if (!m) continue;
        if (m->firstOpen > kFirstOpenMs) why << QStringLiteral("first %1 ms").arg(m->firstOpen, 0, 'f', 0);
        if (m->open > kOpenMs) why << QStringLiteral("open %1 ms").arg(m->open, 0, 'f', 0);
        if (m->close > kCloseMs) why << QStringLiteral("close %1 ms").arg(m->close, 0, 'f', 0);
    }
    if (ratio > kRatio && high && high->openCpu >= kRatioFloorMs && readsGrow(low, *high))
        why << QStringLiteral("ratio %1 (records read %2 / %3)")
                   .arg(ratio, 0, 'f', 2)
                   .arg(low.records)
                   .arg(high->records);
    why.removeDuplicates();
    return why.join(QStringLiteral(", "));
}

void printReport(const std::vector<kelvoratest::TourStop>& stops, const Results& results, const QList<int>& scales,
                 const std::map<int, double>& peaks) {
    const int low = scales.first(), high = scales.last();
    const bool paired = scales.size() > 1;
    // Each column named after the scale it ran (a desk toured alone with --scale 10 is scale 10's).
    const auto heading = [](int scale) { return QStringLiteral("scale %1: first/close open/close").arg(scale); };
    std::printf("\n%-9s %-24s %-26s %27s", "button", "caption", "window", qPrintable(heading(low)));
    if (paired) std::printf("  %28s  ratio   wall", qPrintable(heading(high)));
    std::printf("  MB after  records\n");
    QStringList overTarget, sameReads;
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found == results.end()) continue;
        const auto l = found->second.find(low);
        if (l == found->second.end()) continue;
        const Measured& a = l->second;
        const auto h = found->second.find(high);
        const Measured* b = paired && h != found->second.end() ? &h->second : nullptr;
        if (a.window.isEmpty() && (!b || b->window.isEmpty())) continue;  // no window of its own
        // Judged in processor time: the desk's own work, whatever else ran beside it.
        const double ratio = b && a.openCpu > 0 ? b->openCpu / a.openCpu : -1;
        const double wall = b && a.open > 0 ? b->open / a.open : -1;
        std::printf("%-9s %-24s %-26s %7.0f/%-6.0f %7.1f/%-6.1f", qPrintable(stop.button),
                    qPrintable(stop.caption.left(24)), qPrintable(a.window.left(26)), a.firstOpen, a.firstClose, a.open,
                    a.close);
        if (b)
            std::printf("  %7.0f/%-6.0f %7.1f/%-6.1f %6.2f %6.2f", b->firstOpen, b->firstClose, b->open, b->close,
                        ratio, wall);
        std::printf("  %6.0f", b ? b->rssAfter : a.rssAfter);
        std::printf("  %7.0f", a.records);
        if (b) std::printf("/%-7.0f", b->records);
        std::printf("\n");
        const QString why = over(a, b, ratio);
        if (b && ratio > kRatio && b->openCpu >= kRatioFloorMs && !readsGrow(a, *b))
            sameReads << QStringLiteral("%1 (%2 \"%3\"): ratio %4, records read %5 / %6")
                             .arg(a.window, stop.button, stop.caption)
                             .arg(ratio, 0, 'f', 2)
                             .arg(a.records)
                             .arg(b->records);
        if (!why.isEmpty())
            overTarget << QStringLiteral("%1 (%2 \"%3\"): %4").arg(a.window, stop.button, stop.caption, why);
    }
    std::printf("\nWithout a window of their own:");
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found != results.end() && found->second.begin()->second.window.isEmpty())
            std::printf(" %s", qPrintable(stop.button));
    }
    std::printf("\npeak memory (target %.0f MB a desk):", kDeskMegabytes);
    for (const auto& [scale, peak] : peaks)
        std::printf("  scale %d: %.0f MB %s", scale, peak, peak <= kDeskMegabytes ? "\u2714" : "\u2718");
    std::printf("\n");
    std::printf("\nOver target (%d):\n", static_cast<int>(overTarget.size()));
    for (const QString& line : overTarget) std::printf("  %s\n", qPrintable(line));
    if (!sameReads.isEmpty()) {
        std::printf(
            "\nOver the ratio in time alone, the engine reading as many records at both scales (not judged):\n");
        for (const QString& line : sameReads) std::printf("  %s\n", qPrintable(line));
    }
}

// A desk's figures handed to the report: one line a stop, in the order visited, then its peak.
void writeResults(const QString& path, int scale, const std::vector<kelvoratest::TourStop>& stops,
                  const Results& results) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found == results.end() || !found->second.count(scale)) continue;
        const Measured& m = found->second.at(scale);
        out << stop.tab << '\t' << stop.button << '\t' << stop.caption << '\t' << stop.inner << '\t' << m.window << '\t'
            << m.firstOpen << '\t' << m.firstClose << '\t' << m.open << '\t' << m.close << '\t' << m.rssAfter << '\t'
            << m.openCpu << '\t' << m.records << '\n';
    }
    out << "peak\t" << benchsupport::peakRssMegabytes() << '\n';
}

// Each stop's times at each scale, one a run: first opening and closing, opening and closing,
// the opening's processor time, the records read.
using Samples = std::map<std::pair<std::pair<int, QString>, int>, std::array<std::vector<double>, 6>>;

// Reads what writeResults wrote; the stops not yet listed are added in their order, the times
// kept a run each, the memory the highest; of a desk that counted the engine's reads, only those.
// False when the desk wrote nothing.
bool readResults(const QString& path, int scale, bool readsOnly, std::vector<kelvoratest::TourStop>& stops,
                 Results& results, Samples& samples, std::map<int, double>& peaks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QTextStream in(&file);
    bool any = false;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        if (f.size() == 2 && f[0] == QLatin1String("peak")) {
            if (!readsOnly) peaks[scale] = std::max(peaks[scale], f[1].toDouble());
            any = true;
            continue;
        }
        if (f.size() != 12) continue;
        const kelvoratest::TourStop stop{f[0].toInt(), f[1], f[2], f[3]};
        if (std::none_of(stops.begin(), stops.end(),
                         [&](const kelvoratest::TourStop& s) { return keyOf(s) == keyOf(stop); }))
            stops.push_back(stop);
        Measured& m = results[keyOf(stop)][scale];
        if (m.window.isEmpty()) m.window = f[4];
        std::array<std::vector<double>, 6>& times = samples[{keyOf(stop), scale}];
        if (readsOnly) {
            times[5].push_back(f[11].toDouble());
            continue;
        }
        for (int i = 0; i < 4; ++i) times[i].push_back(f[5 + i].toDouble());
        times[4].push_back(f[10].toDouble());
        m.rssAfter = std::max(m.rssAfter, f[9].toDouble());
    }
    return any;
}

// Each scale's desk in a process of its own: two programs in one process share its event loop,
// engine and caches, and the desk started second measured a third slower at the same scale.
// A whole process also runs now and then a third slower than the one before on this shared
// machine, closings with no statement as much as openings: each desk is started `runs` times,
// the scales taking turns, and each time is the best of its runs (their median moves by a third
// at scale 10 on a shared machine). The engine's
// reads are counted in one more desk a scale, untimed: the monitoring's snapshots take time and
// memory of their own.
int tourEachInItsOwnProcess(const QList<int>& scales, const QString& only, int runs) {
    QTemporaryDir folder;
    std::vector<kelvoratest::TourStop> stops;
    Results results;
    Samples samples;
    std::map<int, double> peaks;
    const auto startDesk = [&](int scale, const QString& name, bool countReads) {
        const QString file = folder.filePath(name);
        QStringList args{QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--results"), file};
        if (!only.isEmpty()) args << QStringLiteral("--only") << only;
        if (countReads) args << QStringLiteral("--count-reads");
        QProcess desk;
        desk.setProcessChannelMode(QProcess::ForwardedChannels);
        desk.start(QCoreApplication::applicationFilePath(), args);
        desk.waitForFinished(-1);
        if (desk.exitStatus() == QProcess::NormalExit && desk.exitCode() == 0 &&
            readResults(file, scale, countReads, stops, results, samples, peaks))
            return true;
        std::fprintf(stderr, "the desk at scale %d did not finish its tour\n", scale);
        return false;
    };
    for (int run = 0; run < runs; ++run) {
        // Each scale goes first in every other run: the desk started second in a run measured
        // slower at the same scale.
        QList<int> order = scales;
        if (run % 2) std::reverse(order.begin(), order.end());
        for (const int scale : order)
            if (!startDesk(scale, QStringLiteral("scale%1-%2.tsv").arg(scale).arg(run), false)) return 1;
    }
    for (const int scale : scales)
        if (!startDesk(scale, QStringLiteral("scale%1-reads.tsv").arg(scale), true)) return 1;
    for (const auto& [where, times] : samples) {
        Measured& m = results[where.first][where.second];
        m.firstOpen = best(times[0]);
        m.firstClose = best(times[1]);
        m.open = best(times[2]);
        m.close = best(times[3]);
        m.openCpu = best(times[4]);
        m.records = median(times[5]);
    }
    std::printf(
        "\nEach desk started %d times; each time the least of its runs, an opening and closing the least "
        "of the %d after the first. The ratio judged is of the openings' least processor time; \"wall\" "
        "is of their least time on the wall clock, not judged:\n",
        runs, kAgain);
    printReport(stops, results, scales, peaks);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    // As the programs do first thing (PrepareProgram).
    ui::InstallStablePaletteStyle();
    QList<int> scales{1, 10};
    QString only, resultsFile;
    int runs = 6;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale")) scales = {args[i + 1].toInt()};
        if (args[i] == QLatin1String("--only")) only = args[i + 1];
        if (args[i] == QLatin1String("--results")) resultsFile = args[i + 1];
        if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
    }
    detail = args.contains(QStringLiteral("--detail"));
    const bool countReads = args.contains(QStringLiteral("--count-reads"));
    if (scales.size() > 1) return tourEachInItsOwnProcess(scales, only, runs);
    const QString root = QStringLiteral(CLUB_SOURCE_ROOT);
    const QString defaultPath = QStringLiteral(CLUB_LARGE_DB_DEFAULT);
    std::vector<std::unique_ptr<benchsupport::StartedFrontDesk>> desks;
    auto end = [&](int code) {
        std::fflush(stdout);
        for (auto& d : desks) d->removeCopy();
        std::_Exit(code);
    };
    // One desk here (a list of scales is toured a process each above); its tour runs inside its
    // main window's loop.
    std::function<void(int)> startFrom = [&](int next) {
        if (next == scales.size()) {
            std::vector<kelvoratest::TourStop> stops = kelvoratest::tourStops(*desks.front()->form());
            if (!only.isEmpty())
                stops.erase(std::remove_if(stops.begin(), stops.end(),
                                           [&](const kelvoratest::TourStop& s) {
                                               return !only.split(QLatin1Char(',')).contains(s.button);
                                           }),
                            stops.end());
            Results results;
            // Every program of the tour attaches to the desk's database on its own.
            std::optional<kelvoratest::EngineReads> reads;
            if (countReads && desks.size() == 1) {
                reads.emplace(desks.front()->path(), kelvoratest::EngineReads::kEveryAttachment);
                engineReads = &*reads;
            }
            for (auto& d : desks) tour(*d, stops, results);
            std::vector<kelvoratest::TourStop> staffRows;
            const QStringList onlyNames = only.isEmpty() ? QStringList() : only.split(QLatin1Char(','));
            for (auto& d : desks) tourStaff(*d, onlyNames, results, staffRows);
            for (auto& d : desks) tourQuery(*d, onlyNames, results, staffRows);
            for (auto& d : desks) tourLauncher(*d, onlyNames, results, staffRows);
            stops.insert(stops.end(), staffRows.begin(), staffRows.end());
            if (!resultsFile.isEmpty())
                writeResults(resultsFile, scales.first(), stops, results);
            else
                printReport(stops, results, scales, {{scales.first(), benchsupport::peakRssMegabytes()}});
            end(0);
        }
        const int scale = scales[next];
        QString scaledDefault = defaultPath;
        if (scale != 1) scaledDefault.replace(QStringLiteral("large.fdb"), QStringLiteral("large%1.fdb").arg(scale));
        const QString source = bench::largeDatabase(root, scaledDefault, scale);
        desks.push_back(std::make_unique<benchsupport::StartedFrontDesk>(scale));
        benchsupport::StartedFrontDesk* desk = desks.back().get();
        const bool started = !source.isEmpty() && desk->start(source, {}, [&, desk, next] {
            std::printf("scale %d started, peak %.0f MB\n", desk->scale(), benchsupport::peakRssMegabytes());
            startFrom(next + 1);
        });
        if (!started) {
            std::fprintf(stderr, "no front desk at scale %d\n", scale);
            end(1);
        }
    };
    startFrom(0);
    app.exec();
    std::fprintf(stderr, "the front desk ended before the tour ran: %s\n",
                 qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
    end(1);
}
