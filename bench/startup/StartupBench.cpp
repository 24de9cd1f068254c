// Kelvora's start as the operator sees it: the real program started as a process with the
// argument string, timed until its main window (an ordinary window titled "Vellomar"; a
// message box of that title mapped first fails the run) is mapped on an X display (a virtual one,
// Xvfb, started here when DISPLAY is not set), then ended. Each start runs on a fresh copy
// of a scripts/gendb_large.sh database: scale 1 (100,000 members, 1,000,000 entries, 20,000
// passes) and scale 10 (ten times as many), in interleaved pairs (the order alternates, so
// the load of a shared machine falls on both alike). Prints each start, the medians, their
// ratio and the peak resident memory of the program. After each pair it starts the floor, a
// Qt program that maps a window and does nothing else (bench_startup_floor), and prints the
// medians above it with the load average: on a shared machine the load moves both alike.
// Targets: at most 0.3 s at scale 1 and 10 alike, peak memory under 250 MB at both.
//
// The databases are CLUB_LARGE_DB and CLUB_LARGE_DB_10, or made once next to this program
// (about a minute, and some twenty minutes for scale 10). `--pairs N` sets the number of
// pairs (5). `--steps` prints the time of each step of the preparation and of the loading
// bar instead, in this process, on both databases; `--windows` the time of creating each
// window the start creates and of connecting them; `--datasets` the rows every dataset holds
// after the start and after the pre-order list's views ("Rendelések"), on the scale-1
// database, and fails when one holds more than a screenful or a code table. These three work
// on fresh copies (the steps write the settings row, the shift row and the server's archive).
#include "bench/LargeDatabase.h"
#include "core/StartupSteps.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/settings/SettingsTabActions.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

// Last: X11's macros (None, Bool) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

constexpr int kOperator = 2;
constexpr int kScales[] = {1, 10};

QString databaseOf(int scale) {
    QString path = QStringLiteral(CLUB_LARGE_DB_DEFAULT);
    if (scale != 1) path.replace(QStringLiteral(".fdb"), QStringLiteral("%1.fdb").arg(scale));
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), path, scale);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A child that dies with this program, whatever ends it (a crash, a signal, an X error):
// neither Xvfb nor a Kelvora is left running to hold the output of whatever waits on it.
pid_t spawnChild(const char* const* argv, char* const* envp, bool searchPath) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid < 0 ? 0 : pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the parent was gone before the line above
    if (searchPath)
        execvpe(argv[0], const_cast<char* const*>(argv), envp);
    else
        execve(argv[0], const_cast<char* const*>(argv), envp);
    _exit(127);
}

// A window may go away between its map event and the look at its title: that BadWindow is
// expected, and Xlib's default handler would end this program on it.
int ignoreXError(::Display*, XErrorEvent*) { return 0; }

// A display to map the windows on: DISPLAY, or an Xvfb started for the run.
class XScreen {
public:
    XScreen() {
        QString name = qEnvironmentVariable("DISPLAY");
        if (name.isEmpty()) {
            int fds[2];
            if (pipe(fds) != 0) return;
            const std::string fd = std::to_string(fds[1]);
            const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                                  "1366x768x24", "-nolisten",  "tcp",      nullptr};
            xvfb_ = spawnChild(argv, environ, true);
            if (xvfb_ <= 0) {
                close(fds[0]);
                close(fds[1]);
                return;
            }
            close(fds[1]);
            char buf[32] = {};
            const ssize_t n = read(fds[0], buf, sizeof buf - 1);
            close(fds[0]);
            if (n <= 0) return;
            name = QStringLiteral(":") + QString::fromLatin1(buf).trimmed();
        }
        name_ = name;
        XSetErrorHandler(ignoreXError);
        x_ = XOpenDisplay(qPrintable(name));
        if (x_) XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    }
    ~XScreen() {
        if (x_) XCloseDisplay(x_);
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    bool ok() const { return x_ != nullptr; }
    const QString& name() const { return name_; }
    // Waits until the main window is mapped: an ordinary top-level window whose title begins
    // with `title`. Every message box bears the same title, but as a dialog: one mapped first
    // ends the wait as a failed start.
    enum class Mapped { MainWindow, MessageBox, Nothing };
    Mapped waitForMainWindow(const char* title, int ms, pid_t child) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                if (e.type != MapNotify) continue;
                char* name = nullptr;
                const bool titled =
                    XFetchName(x_, e.xmap.window, &name) && name && std::strncmp(name, title, std::strlen(title)) == 0;
                if (name) XFree(name);
                if (!titled) continue;
                return isDialog(e.xmap.window) ? Mapped::MessageBox : Mapped::MainWindow;
            }
            if (waitpid(child, nullptr, WNOHANG) == child) return Mapped::Nothing;
            fd_set in;
            FD_ZERO(&in);
            FD_SET(ConnectionNumber(x_), &in);
            timeval tv{0, 20000};
            select(ConnectionNumber(x_) + 1, &in, nullptr, nullptr, &tv);
        }
        return Mapped::Nothing;
    }

private:
    // Whether the window says it is a dialog (_NET_WM_WINDOW_TYPE), as a message box does;
    // the main window is an ordinary window.
    bool isDialog(Window w) {
        const Atom typeAtom = XInternAtom(x_, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(x_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(x_, w, typeAtom, 0, 16, False, XA_ATOM, &actual, &format, &count, &after, &data) ==
                Success &&
            data && format == 32) {
            const auto* types = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count && !found; ++i) found = types[i] == dialog;
        }
        if (data) XFree(data);
        return found;
    }

    pid_t xvfb_ = 0;
    ::Display* x_ = nullptr;
    QString name_;
};

struct Start {
    double ms = -1;           // exec to the main window mapped
    double peakMb = 0;        // the program's peak resident memory
    bool messageBox = false;  // a message box came before the main window
};

// A copy of a database at `copy`, on the disk before any clock starts: otherwise the first
// commit waits for the flush of the whole copy, which a real start never does.
bool copyDatabase(const QString& database, const QString& copy) {
    QFile::remove(copy);
    if (!QFile::copy(database, copy)) return false;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    if (const int fd = ::open(copy.toLocal8Bit().constData(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// One start of `program` with `arguments`, timed until its main window is mapped; the
// program is ended then (what it does after that is not counted, not even in its memory).
Start startProgram(XScreen& display, const std::string& program, const std::vector<std::string>& arguments) {
    Start r;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("DISPLAY=" + display.name().toStdString());
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::string password = kDatabasePasswordVariable;
    password += "=masterkey";
    env.push_back(std::move(password));
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    QElapsedTimer t;
    pid_t pid = 0;
    t.start();
    pid = spawnChild(argv.data(), envp.data(), false);
    if (pid <= 0) return r;
    const XScreen::Mapped seen = display.waitForMainWindow("Vellomar", 300000, pid);
    const bool mapped = seen == XScreen::Mapped::MainWindow;
    r.messageBox = seen == XScreen::Mapped::MessageBox;
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!mapped) return r;
    r.ms = ms;
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

// One start of Kelvora on a fresh copy of the database.
Start startOnce(XScreen& display, const QString& database, const QString& folder) {
    const QString copy = folder + QStringLiteral("/start.fdb");
    if (!copyDatabase(database, copy)) return {};
    const Start r =
        startProgram(display, CLUB_KELVORA_PROGRAM, {"SYSDBA", "*", "WIN1250", "1", "0", "2", copy.toStdString()});
    QFile::remove(copy);
    return r;
}

int runStarts(int pairs) {
    XScreen display;
    if (!display.ok()) {
        std::fprintf(stderr, "No X display (set DISPLAY or install Xvfb)\n");
        return 1;
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/startup-XXXXXX"));
    std::map<int, QString> databases;
    for (int scale : kScales) databases[scale] = databaseOf(scale);
    std::map<int, std::vector<double>> times, peaks;
    std::vector<double> floors;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool largeFirst = pair % 2 == 1;
        for (int k = 0; k < 2; ++k) {
            const int scale = (k == 0) != largeFirst ? 1 : 10;
            if (databases[scale].isEmpty()) continue;
            const Start s = startOnce(display, databases[scale], folder.path());
            if (s.ms < 0) {
                std::fprintf(stderr,
                             s.messageBox ? "scale %d: a message box appeared before the main window\n"
                                          : "scale %d: the main window did not appear\n",
                             scale);
                return 1;
            }
            times[scale].push_back(s.ms);
            peaks[scale].push_back(s.peakMb);
            std::printf("pair %d scale %2d: %8.0f ms, peak %6.0f MB\n", pair + 1, scale, s.ms, s.peakMb);
            std::fflush(stdout);
        }
        // The floor after each pair: what the machine's load does to any start shows in it too.
        const Start floor = startProgram(display, CLUB_STARTUP_FLOOR_PROGRAM, {});
        if (floor.ms >= 0) {
            floors.push_back(floor.ms);
            std::printf("pair %d floor   : %8.0f ms\n", pair + 1, floor.ms);
        }
    }
    std::printf("\nStart to main window mapped (the real program, %d interleaved pairs):\n", pairs);
    for (int scale : kScales) {
        if (times[scale].empty()) continue;
        const auto [lo, hi] = std::minmax_element(times[scale].begin(), times[scale].end());
        std::printf("  scale %2d: median %6.0f ms (%.0f-%.0f), peak memory %4.0f MB (largest)\n", scale,
                    median(times[scale]), *lo, *hi, *std::max_element(peaks[scale].begin(), peaks[scale].end()));
    }
    if (!times[1].empty() && !times[10].empty())
        std::printf("  ratio scale 10 / scale 1: %.2f\n", median(times[10]) / median(times[1]));
    if (!floors.empty()) {
        std::printf("  floor (a Qt window, nothing else): median %6.0f ms\n", median(floors));
        for (int scale : kScales)
            if (!times[scale].empty())
                std::printf("  scale %2d above the floor: %6.0f ms\n", scale, median(times[scale]) - median(floors));
    }
    double load[3] = {};
    if (::getloadavg(load, 3) > 0) std::printf("  load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}

void attach(db::Connection& conn, const QString& path) {
    db::ConnectionParams params;
    params.database = path;
    params.password = QStringLiteral("masterkey");
    conn.attach(params);
    conn.startTransaction();
}

// The loading window's work one step at a time, on the data module alone.
void printStepTimes() {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/startup-XXXXXX"));
    for (int scale : kScales) {
        const QString path = databaseOf(scale);
        if (path.isEmpty()) continue;
        for (int workstation : {1, 2}) {
            // The steps write (the settings row, the shift row, the server's archiving): each
            // round runs on a fresh copy, the database itself stays as made.
            const QString copy = folder.path() + QStringLiteral("/steps.fdb");
            if (!copyDatabase(path, copy)) continue;
            db::Connection conn;
            attach(conn, copy);
            db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
            std::vector<std::pair<QString, double>> steps;
            auto timed = [&steps](const QString& name, const std::function<void()>& work) {
                QElapsedTimer t;
                t.start();
                work();
                steps.emplace_back(name, static_cast<double>(t.nsecsElapsed()) / 1e6);
            };
            using namespace kelvora::startup;
            const QString ws = QString::number(workstation);
            timed("operator and unit", [&] { LoadOperatorAndUnit(dm, kOperator); });
            timed("groups, stock, currencies", [&] { OpenGroupsStockAndCurrencies(dm); });
            timed("settings row", [&] { LocateSettingsRow(dm, workstation, ws); });
            timed("gate and seller", [&] {
                SelectGate(dm);
                SelectSeller(dm);
            });
            timed("server archiving", [&] { RunServerArchiving(dm, kOperator, QDate::currentDate()); });
            timed("idle products", [&] { DeactivateIdleProducts(dm, QDateTime::currentDateTime()); });
            timed("currency", [&] { SelectCurrency(dm); });
            for (int step = 1; step <= kLoadingSteps; ++step)
                timed(QStringLiteral("step %1").arg(step), [&] { RunLoadingStep(dm, step, kOperator); });
            double total = 0;
            std::printf("\nScale %d, workstation %d:\n", scale, workstation);
            for (const auto& [name, ms] : steps) {
                total += ms;
                if (ms >= 0.5) std::printf("  %-28s %8.1f ms\n", qPrintable(name), ms);
            }
            std::printf("  %-28s %8.1f ms (steps under 0.5 ms not listed)\n", "total", total);
        }
    }
}

// The windows the program creates at start, each timed, then their wiring, on the data
// module alone (the database attached, nothing loaded yet, as when the splash shows).
void printWindowTimes() {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/startup-XXXXXX"));
    for (int scale : kScales) {
        const QString path = databaseOf(scale);
        const QString copy = folder.path() + QStringLiteral("/windows.fdb");
        if (path.isEmpty() || !copyDatabase(path, copy)) continue;
        db::Connection conn;
        attach(conn, copy);
        db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
        ui::WindowRegistry windows;
        kelvora::DeclareWindows(windows, dm);
        std::vector<std::pair<QString, double>> made;
        QElapsedTimer t;
        t.start();
        QElapsedTimer all;
        all.start();
        windows.setCreationHook([&](QWidget* w) {
            made.emplace_back(w->objectName(), static_cast<double>(t.nsecsElapsed()) / 1e6);
            t.restart();
        });
        kelvora::CreateStartWindows(windows);
        const double creating = static_cast<double>(all.nsecsElapsed()) / 1e6;
        QElapsedTimer wiring;
        wiring.start();
        kelvora::ConnectWindows(windows, dm);
        const double connecting = static_cast<double>(wiring.nsecsElapsed()) / 1e6;
        std::printf("\nScale %d: %d of %d windows created at start\n", scale, windows.createdCount(),
                    windows.declaredCount());
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [name, ms] : made)
            if (ms >= 1) std::printf("  %-28s %8.1f ms\n", qPrintable(name), ms);
        std::printf("  %-28s %8.1f ms (windows under 1 ms not listed)\n", "creating", creating);
        std::printf("  %-28s %8.1f ms (with the windows it creates)\n", "connecting", connecting);
    }
}

// Every open dataset holding more rows than a list shows (the first block a list reads and
// the small code tables stay under it); printed, and counted.
int datasetsReadWhole(db::DataModule& dm, const char* when) {
    constexpr int kListRows = 1000;
    int whole = 0;
    std::printf("\n%s:\n", when);
    for (const QString& name : dm.datasetNames()) {
        db::Dataset* d = dm.findDataset(name);
        if (!d || !d->isOpen()) continue;
        const bool tooMany = d->recordCount() > kListRows;
        if (tooMany) ++whole;
        std::printf("  %-28s %8d rows%s\n", qPrintable(name), d->recordCount(), tooMany ? "  <- read whole" : "");
    }
    return whole;
}

// The rows the start leaves in the datasets, and those "Rendelések" leaves, on the scale-1
// database (products in groups with units, VAT and stock). Non-zero when a list read whole.
int checkDatasets() {
    const QString path = databaseOf(1);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/startup-XXXXXX"));
    const QString copy = folder.path() + QStringLiteral("/datasets.fdb");
    if (path.isEmpty() || !copyDatabase(path, copy)) return 1;
    db::Connection conn;
    attach(conn, copy);
    db::DataModule dm(conn, QStringLiteral("Kelvora"), db::Catalogue::load(), kelvora::DataRules());
    using namespace kelvora::startup;
    LoadOperatorAndUnit(dm, kOperator);
    OpenGroupsStockAndCurrencies(dm);
    LocateSettingsRow(dm, 1, QStringLiteral("1"));
    SelectGate(dm);
    SelectSeller(dm);
    SelectCurrency(dm);
    for (int step = 1; step <= kLoadingSteps; ++step) RunLoadingStep(dm, step, kOperator);
    int whole = datasetsReadWhole(dm, "After the start");
    kelvora::ShowWithPreOrderViews(dm, [&] { whole += datasetsReadWhole(dm, "While the pre-order list shows"); });
    whole += datasetsReadWhole(dm, "After the pre-order list");
    std::printf("\n%d dataset(s) read whole\n", whole);
    return whole == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);
    int pairs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0) {
            printStepTimes();
            return 0;
        }
        if (std::strcmp(argv[i], "--windows") == 0) {
            printWindowTimes();
            return 0;
        }
        if (std::strcmp(argv[i], "--datasets") == 0) return checkDatasets();
        if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc) pairs = std::max(1, std::atoi(argv[++i]));
    }
    return runStarts(pairs);
}
