// Every window of the front desk as a receptionist waits for it: the program is started (its
// own wiring, log-in and main window, offscreen) on a fresh copy of the large database at scale 1
// and on one at scale 10, each in a process of its own as at a club's desk, the scales taking
// turns run by run; each button of each tab of the main window (the settings tab among them) is
// pressed once to make its window and three times more, the window it opens painted and closed
// with Escape, or, when it opens none, its action timed. Then the staff program is started on
// each desk's database and each page of its main window and each dialog of its settings page are
// visited the same way (tests/frontdesk/app/StaffTour.h), the query program (Vaduv) is started
// and its one window shown and closed (its first opening is the program's start to its window
// painted), and the launcher (Verevo) is started, its log-in window shown and closed and its code
// change opened. The buttons never pressed are listed with why: a deletion, another program
// (toured on its own), "Kilépés".
//
// Judged on the wall clock, each the median of every run's visits (bench/windows/TourVerdict.h):
// an opening or a button's action 100 ms, the first opening 200 ms, a closing 50 ms (judged on a
// machine at rest), the scale-10/scale-1 ratio of the openings and closings 1.2 (beyond 2 ms of
// the timer's noise; of the lower quartiles of interleaved runs' visits, which a loaded machine
// leaves where they were: a verdict that holds at a load of 8), 250 MB a desk. Printed per stop: its medians at each scale, the ratios, and, as the explanation, the
// records the engine read and the pages it fetched per later visit (counted in one more desk a
// scale, untimed). The exit code is 1 when any is over its target, each named under "Over
// target", 2 when the tour could not run.
//
// bench_window_tour [--runs N] [--scale 1|10] [--only NAMES] [--detail] [--keep DIR]: each desk
// started N times (6); one desk alone, once; only the buttons of these objectNames (separated by
// commas; the launcher's are "Verevo" and "Verevo.BitBtn3"). A desk run for the report (--results
// FILE) writes its samples there instead of printing them; --keep leaves every desk's samples in
// DIR, and bench_window_tour --from DIR judges them again with the same report and exit code
// (--smallest-slowdown: per stop, the least slowdown of the larger club the verdict names). --detail (with --scale) also prints, for
// each front desk window's first opening, the widgets it holds and the statements that gave it
// rows. The databases: CLUB_LARGE_DB and CLUB_LARGE_DB_10, else made once next to the start-up
// benchmark's.
#include "bench/LargeDatabase.h"
#include "bench/support/StartedFrontDesk.h"
#include "bench/windows/TourVerdict.h"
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
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/EngineReads.h"
#include "tests/frontdesk/app/StaffTour.h"
#include "tests/frontdesk/app/WindowTour.h"

#include <QApplication>
#include <QDir>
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

constexpr double kDeskMegabytes = 250;

// One stop at one scale: its samples, the engine's work per later visit, the desk's memory after.
struct Measured {
    QString window;
    tourverdict::Samples samples;
    double records = -1, fetches = -1;
    double rssAfter = -1;
};

// Per stop (tab and button, with the inner one) and scale.
using Results = std::map<std::pair<int, QString>, std::map<int, Measured>>;
std::pair<int, QString> keyOf(const kelvoratest::TourStop& stop) {
    return {stop.tab, stop.button + QLatin1Char('/') + stop.inner};
}

// A stop visited once to make its window, then kAgain times more (`visit` presses it and closes
// what it opened); every visit a sample, their median judged over all runs.
constexpr int kAgain = 3;
// The desk's database's reads, counted around the later visits.
kelvoratest::EngineReads* engineReads = nullptr;
void measure(int scale, const kelvoratest::TourStop& stop, const std::function<kelvoratest::TourVisit()>& visit,
             Results& results) {
    ui::Messages::clearShown();
    const kelvoratest::TourVisit first = visit();
    Measured& m = results[keyOf(stop)][scale];
    QString window = first.window;
    if (first.openMs >= 0) m.samples.firstOpens.push_back(first.openMs);
    const qint64 readBefore = engineReads ? engineReads->total() : -1;
    const qint64 fetchedBefore = engineReads ? engineReads->pageFetches() : -1;
    for (int i = 0; i < kAgain; ++i) {
        const kelvoratest::TourVisit again = visit();
        if (!again.window.isEmpty()) window = again.window;
        if (again.openMs >= 0) m.samples.opens.push_back(again.openMs);
        if (again.closeMs >= 0) m.samples.closes.push_back(again.closeMs);
    }
    m.window = window;
    m.samples.window = !window.isEmpty();
    const qint64 readAfter = engineReads ? engineReads->total() : -1;
    const qint64 fetchedAfter = engineReads ? engineReads->pageFetches() : -1;
    // An attachment that ended meanwhile takes its count with it.
    m.records = readBefore >= 0 && readAfter >= readBefore ? double(readAfter - readBefore) / kAgain : -1;
    m.fetches =
        fetchedBefore >= 0 && fetchedAfter >= fetchedBefore ? double(fetchedAfter - fetchedBefore) / kAgain : -1;
    m.rssAfter = benchsupport::rssMegabytes();
    std::fprintf(stderr, "scale %d  %s %s: %s %.0f/%.0f ms\n", scale, qPrintable(stop.button), qPrintable(stop.caption),
                 qPrintable(m.window), first.openMs, tourverdict::median(m.samples.opens));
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

QString joined(const std::vector<double>& v) {
    QStringList parts;
    for (double x : v) parts << QString::number(x, 'f', 3);
    return parts.join(QLatin1Char(','));
}
std::vector<double> split(const QString& text) {
    std::vector<double> v;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) v.push_back(part.toDouble());
    return v;
}

// The buttons of the main window's tabs the tour never presses, with why.
QStringList leftOut(kelvora::MainWindow& form) {
    QStringList rows;
    QTabWidget* tabs = kelvoratest::tourTabs(form);
    for (int tab = 0; tab < kelvora::kFrontDeskTabCount; ++tab) {
        QWidget* page = frontdesktest::TabPage(&form, tab);
        if (!page || !tabs || !tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab)) continue;
        QSet<QString> seen;
        for (QPushButton* b : page->findChildren<QPushButton*>()) {
            const QString why = kelvoratest::tourLeftOutBecause(tab, b->objectName());
            if (why.isEmpty() || seen.contains(b->objectName()) || !b->isVisibleTo(page)) continue;
            seen.insert(b->objectName());
            rows << QStringLiteral("%1 \"%2\" (%3): %4").arg(b->objectName(), b->text(), tabs->tabText(tab), why);
        }
    }
    return rows;
}

// The table, what was left out, the memory and the verdict; the number of stops over a target.
int printReport(const std::vector<kelvoratest::TourStop>& stops, const Results& results, const QList<int>& scales,
                const std::map<int, double>& peaks, const QStringList& notPressed) {
    const int low = scales.first(), high = scales.last();
    const bool paired = scales.size() > 1;
    const auto heading = [](int scale) { return QStringLiteral("scale %1: first open close").arg(scale); };
    std::printf("\n%-9s %-24s %-26s %26s", "button", "caption", "window", qPrintable(heading(low)));
    if (paired) std::printf("  %27s  ratio open close", qPrintable(heading(high)));
    std::printf("  MB after  records  fetches\n");
    std::vector<tourverdict::Stop> judged;
    QStringList disabled;
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found == results.end()) continue;
        const auto l = found->second.find(low);
        if (l == found->second.end()) continue;
        const Measured& a = l->second;
        const auto h = found->second.find(high);
        const Measured* b = paired && h != found->second.end() ? &h->second : nullptr;
        const QString window =
            a.window.isEmpty() ? (b && !b->window.isEmpty() ? b->window : QStringLiteral("(action)")) : a.window;
        if (a.samples.opens.empty() && (!b || b->samples.opens.empty())) {
            disabled << QStringLiteral("%1 \"%2\"").arg(stop.button, stop.caption);
            continue;
        }
        const tourverdict::Figures fa = tourverdict::figures(a.samples);
        std::printf("%-9s %-24s %-26s %7.0f %7.1f %6.1f", qPrintable(stop.button), qPrintable(stop.caption.left(24)),
                    qPrintable(window.left(26)), fa.firstOpen, fa.open, fa.close);
        if (b) {
            const tourverdict::Figures fb = tourverdict::figures(b->samples);
            std::printf("  %11.0f %7.1f %6.1f  %10.2f %5.2f", fb.firstOpen, fb.open, fb.close,
                        tourverdict::judgedRatio(a.samples.opens, b->samples.opens),
                        tourverdict::judgedRatio(a.samples.closes, b->samples.closes));
        }
        std::printf("  %6.0f", b ? b->rssAfter : a.rssAfter);
        std::printf("  %7.0f", a.records);
        if (b) std::printf("/%-7.0f", b->records);
        std::printf("  %7.0f", a.fetches);
        if (b) std::printf("/%-7.0f", b->fetches);
        std::printf("\n");
        judged.push_back({QStringLiteral("%1 (%2 \"%3\")").arg(window, stop.button, stop.caption), a.samples,
                          b ? std::optional<tourverdict::Samples>(b->samples) : std::nullopt});
    }
    std::printf("\nNot pressed:\n");
    for (const QString& row : notPressed) std::printf("  %s\n", qPrintable(row));
    for (const QString& row : disabled) std::printf("  %s: disabled at every visit\n", qPrintable(row));
    std::printf("\nRatio not judged, the list not growing with the club:\n");
    for (const tourverdict::NotGrowing& n : tourverdict::kListsThatDoNotGrow)
        std::printf("  %s: %s\n", n.window, n.why);
    QStringList over = tourverdict::judge(judged);
    std::printf("\npeak memory (target %.0f MB a desk):", kDeskMegabytes);
    for (const auto& [scale, peak] : peaks) {
        std::printf("  scale %d: %.0f MB %s", scale, peak, peak <= kDeskMegabytes ? "\u2714" : "\u2718");
        if (peak > kDeskMegabytes)
            over << QStringLiteral("the desk at scale %1: %2 MB").arg(scale).arg(peak, 0, 'f', 0);
    }
    std::printf("\n\nOver target (%d):\n", static_cast<int>(over.size()));
    for (const QString& line : over) std::printf("  %s\n", qPrintable(line));
    return static_cast<int>(over.size());
}

// A desk's samples handed to the report: one line a stop, in the order visited, the buttons left
// out, then its peak.
void writeResults(const QString& path, int scale, const std::vector<kelvoratest::TourStop>& stops,
                  const Results& results, const QStringList& notPressed) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found == results.end() || !found->second.count(scale)) continue;
        const Measured& m = found->second.at(scale);
        out << stop.tab << '\t' << stop.button << '\t' << stop.caption << '\t' << stop.inner << '\t' << m.window << '\t'
            << joined(m.samples.firstOpens) << '\t' << joined(m.samples.opens) << '\t' << joined(m.samples.closes)
            << '\t' << m.rssAfter << '\t' << m.records << '\t' << m.fetches << '\n';
    }
    for (const QString& row : notPressed) out << "left out\t" << row << '\n';
    out << "peak\t" << benchsupport::peakRssMegabytes() << '\n';
}

// Reads what writeResults wrote; the stops not yet listed are added in their order, the samples
// pooled over the runs, the memory the highest; of a desk that counted the engine's reads, only
// those. False when the desk wrote nothing.
bool readResults(const QString& path, int scale, bool readsOnly, std::vector<kelvoratest::TourStop>& stops,
                 Results& results, std::map<int, double>& peaks, QStringList& notPressed) {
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
        if (f.size() == 2 && f[0] == QLatin1String("left out")) {
            if (!notPressed.contains(f[1])) notPressed << f[1];
            continue;
        }
        if (f.size() != 11) continue;
        const kelvoratest::TourStop stop{f[0].toInt(), f[1], f[2], f[3]};
        if (std::none_of(stops.begin(), stops.end(),
                         [&](const kelvoratest::TourStop& s) { return keyOf(s) == keyOf(stop); }))
            stops.push_back(stop);
        Measured& m = results[keyOf(stop)][scale];
        if (m.window.isEmpty()) m.window = f[4];
        if (readsOnly) {
            m.records = f[9].toDouble();
            m.fetches = f[10].toDouble();
            continue;
        }
        m.samples.window = m.samples.window || !f[4].isEmpty();
        for (const auto& [into, text] : {std::pair{&m.samples.firstOpens, f[5]}, std::pair{&m.samples.opens, f[6]},
                                         std::pair{&m.samples.closes, f[7]}}) {
            const std::vector<double> v = split(text);
            into->insert(into->end(), v.begin(), v.end());
        }
        m.rssAfter = std::max(m.rssAfter, f[8].toDouble());
    }
    return any;
}

// The desks' samples written in `folder`: scaleS-R.tsv of each run R, scaleS-reads.tsv of the desk
// that counted the engine's reads.
struct Folder {
    std::vector<kelvoratest::TourStop> stops;
    Results results;
    std::map<int, double> peaks;
    QStringList notPressed;
    int runs = 0;
};
// False when a scale left no samples.
bool readFolder(const QString& folder, const QList<int>& scales, Folder& f) {
    for (const int scale : scales) {
        int read = 0;
        for (int run = 0;; ++run) {
            const QString file = QDir(folder).filePath(QStringLiteral("scale%1-%2.tsv").arg(scale).arg(run));
            if (!QFile::exists(file)) break;
            if (readResults(file, scale, false, f.stops, f.results, f.peaks, f.notPressed)) ++read;
        }
        if (read == 0) {
            std::fprintf(stderr, "no samples of the desk at scale %d in %s\n", scale, qPrintable(folder));
            return false;
        }
        f.runs = std::max(f.runs, read);
        readResults(QDir(folder).filePath(QStringLiteral("scale%1-reads.tsv").arg(scale)), scale, true, f.stops,
                    f.results, f.peaks, f.notPressed);
    }
    return true;
}

// The desks' samples judged: the report printed, 0 when nothing is over, 1 when any is, 2 when a
// scale left no samples.
int judgeFolder(const QString& folder, const QList<int>& scales) {
    Folder f;
    if (!readFolder(folder, scales, f)) return 2;
    const auto& [stops, results, peaks, notPressed, runs] = f;
    std::printf(
        "\nEach desk started %d times, the scales in turns; each figure the median on the wall clock of "
        "every run's visits (first: the first of each run; open and close: the %d after it; a button "
        "without a window: its action, in \"open\"). Records and fetches: the engine's per visit.\n",
        runs, kAgain);
    const int over = printReport(stops, results, scales, peaks, notPressed);
    std::fflush(stdout);
    return over > 0 ? 1 : 0;
}

// --smallest-slowdown: per stop within its targets, the least factor that, planted on the larger
// club's visits as they were measured, the verdict names; what the verdict sees on this machine's
// samples at their load.
int smallestSlowdowns(const QString& folder, const QList<int>& scales) {
    Folder f;
    if (!readFolder(folder, scales, f)) return 2;
    const std::vector<kelvoratest::TourStop>& stops = f.stops;
    const Results& results = f.results;
    std::vector<double> factors;
    int namedAt13 = 0;
    for (const kelvoratest::TourStop& stop : stops) {
        const auto found = results.find(keyOf(stop));
        if (found == results.end() || !found->second.count(scales.first()) || !found->second.count(scales.last()))
            continue;
        const tourverdict::Samples& low = found->second.at(scales.first()).samples;
        const tourverdict::Samples& high = found->second.at(scales.last()).samples;
        if (low.opens.empty() || high.opens.empty() || !tourverdict::overTarget(low, &high).isEmpty()) continue;
        double factor = -1;
        for (int step = 1; step <= 60 && factor < 0; ++step) {
            const double f = 1 + step * 0.05;
            tourverdict::Samples slower = high;
            for (double& x : slower.opens) x *= f;
            for (double& x : slower.firstOpens) x *= f;
            if (!tourverdict::overTarget(low, &slower).isEmpty()) factor = f;
        }
        if (factor < 0) continue;
        factors.push_back(factor);
        if (factor <= 1.3 + 1e-9) ++namedAt13;
        std::printf("%-9s %-24s %6.1f ms  named from %.2f\n", qPrintable(stop.button),
                    qPrintable(stop.caption.left(24)), tourverdict::lowerQuartile(low.opens), factor);
    }
    if (factors.empty()) return 2;
    std::printf(
        "\nsmallest slowdown named, over %d stops: lower quartile %.2f, median %.2f, upper quartile %.2f, "
        "most %.2f; a 1.3 times slower opening named at %d of them\n",
        static_cast<int>(factors.size()), tourverdict::quantile(factors, 0.25), tourverdict::median(factors),
        tourverdict::quantile(factors, 0.75), *std::max_element(factors.begin(), factors.end()), namedAt13);
    return 0;
}

// Each scale's desk in a process of its own: two programs in one process share its event loop,
// engine and caches, and the desk started second measured a third slower at the same scale.
// Each desk is started `runs` times, the scales taking turns and each going first in every other
// run, and every visit of every run is a sample: a run slowed by what else the machine does moves
// a median of many little. The engine's reads are counted in one more desk a scale, untimed: the
// monitoring's snapshots take time and memory of their own. The desks' samples stay in `keep`
// when it is given (to be judged again with --from).
int tourEachInItsOwnProcess(const QList<int>& scales, const QString& only, int runs, const QString& keep) {
    QTemporaryDir temporary;
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    if (!keep.isEmpty()) QDir().mkpath(keep);
    const auto startDesk = [&](int scale, const QString& name, bool countReads) {
        const QString file = QDir(folder).filePath(name);
        QStringList args{QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--results"), file};
        if (!only.isEmpty()) args << QStringLiteral("--only") << only;
        if (countReads) args << QStringLiteral("--count-reads");
        QProcess desk;
        desk.setProcessChannelMode(QProcess::ForwardedChannels);
        desk.start(QCoreApplication::applicationFilePath(), args);
        desk.waitForFinished(-1);
        if (desk.exitStatus() == QProcess::NormalExit && desk.exitCode() == 0 && QFile::exists(file)) return true;
        std::fprintf(stderr, "the desk at scale %d did not finish its tour\n", scale);
        return false;
    };
    for (int run = 0; run < runs; ++run) {
        QList<int> order = scales;
        if (run % 2) std::reverse(order.begin(), order.end());
        for (const int scale : order)
            if (!startDesk(scale, QStringLiteral("scale%1-%2.tsv").arg(scale).arg(run), false)) return 2;
    }
    for (const int scale : scales)
        if (!startDesk(scale, QStringLiteral("scale%1-reads.tsv").arg(scale), true)) return 2;
    return judgeFolder(folder, scales);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    // As the programs do first thing (PrepareProgram).
    ui::InstallStablePaletteStyle();
    QList<int> scales{1, 10};
    QString only, resultsFile, keep, from;
    int runs = 6;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale")) scales = {args[i + 1].toInt()};
        if (args[i] == QLatin1String("--only")) only = args[i + 1];
        if (args[i] == QLatin1String("--results")) resultsFile = args[i + 1];
        if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--keep")) keep = args[i + 1];
        if (args[i] == QLatin1String("--from")) from = args[i + 1];
    }
    detail = args.contains(QStringLiteral("--detail"));
    const bool countReads = args.contains(QStringLiteral("--count-reads"));
    if (!from.isEmpty())
        return args.contains(QStringLiteral("--smallest-slowdown")) ? smallestSlowdowns(from, scales)
                                                                    : judgeFolder(from, scales);
    if (scales.size() > 1) return tourEachInItsOwnProcess(scales, only, runs, keep);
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
            std::vector<kelvoratest::TourStop> stops =
                kelvoratest::tourStops(*desks.front()->form(), kelvoratest::TourScope::EveryAction);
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
            const QStringList notPressed = leftOut(*desks.front()->form());
            if (!resultsFile.isEmpty()) {
                writeResults(resultsFile, scales.first(), stops, results, notPressed);
                end(0);
            }
            const int over =
                printReport(stops, results, scales, {{scales.first(), benchsupport::peakRssMegabytes()}}, notPressed);
            end(over > 0 ? 1 : 0);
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
            end(2);
        }
    };
    startFrom(0);
    app.exec();
    std::fprintf(stderr, "the front desk ended before the tour ran: %s\n",
                 qPrintable(ui::Messages::shownTexts().join(QLatin1Char('|'))));
    end(2);
}
