// Kelvora's start from the argument string to its main window on the screen: the
// creation of the data module and the windows, the loading window's 100 ms, the
// connection, the workstation's preparation and the 33 loading steps with the log-in
// shift row. The exit that follows each start is not counted.
//
// It runs on two databases of scripts/gendb_large.sh: scale 1 (100,000 members,
// 1,000,000 entries, 20,000 passes) and scale 10 (ten times as many), at an ordinary
// workstation (1) and at the server workstation (2, which archives and freezes at every
// start), and prints both sizes' medians and their ratio: a start must not grow with
// the club's history. Targets: under 0.8 s at scale 1, scale 10 within 1.1 times that.
//
// The databases are CLUB_LARGE_DB and CLUB_LARGE_DB_10, or made once next to this
// program (about a minute, and some twenty minutes for scale 10). `--steps` prints the time of each
// step of the preparation and of the loading bar instead, on both databases.
#include "bench/LargeDatabase.h"
#include "core/StartupSteps.h"
#include "database/Catalogue.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "frontdesk/app/KelvoraDataRules.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int kOperator = 2;
constexpr int kScales[] = {1, 10};

QString databaseOf(int scale) {
    QString path = QStringLiteral(CLUB_LARGE_DB_DEFAULT);
    if (scale != 1) path.replace(QStringLiteral(".fdb"), QStringLiteral("%1.fdb").arg(scale));
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), path, scale);
}

// Milliseconds of every start, by scale and workstation.
std::map<std::pair<int, int>, std::vector<double>>& startTimes() {
    static std::map<std::pair<int, int>, std::vector<double>> times;
    return times;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void()> action) : action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            action_();
            action_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// Operator 2 logs in at the workstation of the second argument.
void BM_StartupToMainWindow(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int workstation = static_cast<int>(state.range(1));
    const QString db = databaseOf(scale);
    if (db.isEmpty()) {
        state.SkipWithError("no large database");
        return;
    }
    QProcessEnvironment env;
    env.insert(kDatabasePasswordVariable, "masterkey");
    const QStringList args = {"SYSDBA", "*", "WIN1250", QString::number(workstation), "0", QString::number(kOperator), db};
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        {
            kelvora::KelvoraProgram program;
            bool ended = false;
            QObject::connect(&program, &kelvora::KelvoraProgram::ended, [&] { ended = true; });
            clock.start();
            program.create();
            auto& loader = program.loader();
            loader.setArguments(args, env);
            auto* form = program.windows().get<kelvora::TForm1>("Form1");
            WhenShown hook([&] {
                shownAfter = clock.nsecsElapsed();
                QTimer::singleShot(0, form, [form] { form->BitBtn2Click(); });
            });
            form->installEventFilter(&hook);
            loader.show();
            if (!QTest::qWaitFor([&] { return ended; }, 60000)) {
                state.SkipWithError("the program did not end within a minute");
                return;
            }
        }
        if (shownAfter < 0) {
            state.SkipWithError(qPrintable(ui::Messages::shownTexts().join(QLatin1String(" | "))));
            return;
        }
        startTimes()[{scale, workstation}].push_back(static_cast<double>(shownAfter) / 1e6);
        state.SetIterationTime(static_cast<double>(shownAfter) / 1e9);
    }
}
BENCHMARK(BM_StartupToMainWindow)
    ->ArgNames({"scale", "workstation"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 2})
    ->Args({10, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void printRatios() {
    const auto& times = startTimes();
    std::printf("\nStart to main window, median of the starts:\n");
    for (int workstation : {1, 2}) {
        const auto small = times.find({1, workstation});
        const auto large = times.find({10, workstation});
        if (small == times.end() || large == times.end()) continue;
        const double a = median(small->second);
        const double b = median(large->second);
        std::printf("  workstation %d: scale 1 %.0f ms, scale 10 %.0f ms, ratio %.2f\n", workstation, a, b,
                    a > 0 ? b / a : 0.0);
    }
}

// The loading window's work one step at a time, on the data module alone.
void printStepTimes() {
    for (int scale : kScales) {
        const QString path = databaseOf(scale);
        if (path.isEmpty()) continue;
        for (int workstation : {1, 2}) {
            db::Connection conn;
            db::ConnectionParams params;
            params.database = path;
            params.password = QStringLiteral("masterkey");
            conn.attach(params);
            conn.startTransaction();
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
            timed("gate and seller", [&] { SelectGate(dm); SelectSeller(dm); });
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);  // a failed start is reported as the run's error, not as a box
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--steps") == 0) {
            printStepTimes();
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
