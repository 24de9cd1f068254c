// Kelvora's start from the argument string to its main window on the screen, on a
// database of 100,000 members and 1,000,000 entries: the creation of the data module
// and the windows, the loading window's 100 ms, the connection, the workstation's
// preparation and the 33 loading steps with the log-in shift row. The exit that follows
// each start is not counted. Target: under 1.5 s.
//
// The database is CLUB_LARGE_DB, or made once next to this program by
// scripts/gendb_large.sh (about half a minute).
#include "bench/LargeDatabase.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "shared/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QString largeDatabase() {
    return bench::largeDatabase(QStringLiteral(CLUB_SOURCE_ROOT), QStringLiteral(CLUB_LARGE_DB_DEFAULT));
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

// Workstation 1 is an ordinary front desk, 2 the server workstation (archives and
// freezes at every start); operator 2 logs in.
void BM_StartupToMainWindow(benchmark::State& state) {
    const QString db = largeDatabase();
    if (db.isEmpty()) {
        state.SkipWithError("no large database");
        return;
    }
    QProcessEnvironment env;
    env.insert(kDatabasePasswordVariable, "masterkey");
    const QStringList args = {"SYSDBA", "*", "WIN1250", QString::number(state.range(0)), "0", "2", db};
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
        state.SetIterationTime(static_cast<double>(shownAfter) / 1e9);
    }
}
BENCHMARK(BM_StartupToMainWindow)->ArgName("workstation")->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Messages::setTestMode(true);  // a failed start is reported as the run's error, not as a box
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
