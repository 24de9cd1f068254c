// The soak: N desk processes on one database, killed at random moments and started again,
// the server restarted once and crashed once, and then the database checked against what the
// desks were told.
//
//   soak --database DB [--user U] [--password-file F] [--desks N] [--seconds S] [--kills K]
//        [--server-script scripts/server.sh] [--log-dir DIR]
//
// DB is a server database (host/port:path) or an embedded file. The password comes from the
// file (the server's root-only file) or CLUB_DB_PASSWORD and reaches the desks through their
// environment. With --server-script the server is restarted at a third of the run ("restart")
// and killed with SIGKILL at two thirds ("kill", then "start"). Exits non-zero when any check
// fails.
#include "bench/soak/SoakCheck.h"
#include "bench/soak/SoakDesk.h"
#include "bench/soak/SoakFixtures.h"
#include "database/Connection.h"
#include "database/DbError.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Serves both modes: the driver passes a desk its share of these values on the command line, apart
// from the password, which travels in the environment.
struct Options {
    db::ConnectionParams params;
    int desks = 4;
    int seconds = 20;
    int kills = 0;
    QString serverScript;
    QString logDir;
    // desk mode
    int desk = 0;
    QString log;
    qint64 until = 0;
};

// Exits with 2, so a wrong call can be told from a failed soak, which gives 1.
[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "soak: %s\nusage: soak --database DB [--user U] [--password-file F] [--desks N] [--seconds S] "
                 "[--kills K] [--server-script PATH] [--log-dir DIR]\n",
                 why);
    std::exit(2);
}

// Every option takes a value, so the arguments are read in pairs. Desk mode is chosen only by the
// word "desk" in first place, and the pairs then begin one argument later.
Options parse(const QStringList& args, bool& deskMode) {
    Options o;
    o.params.user = QStringLiteral("SYSDBA");
    deskMode = args.size() > 1 && args[1] == QLatin1String("desk");
    for (int i = deskMode ? 2 : 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size()) usage("an option lacks its value");
        const QString v = args[++i];
        bool ok = true;
        if (a == QLatin1String("--database"))
            o.params.database = v;
        else if (a == QLatin1String("--user"))
            o.params.user = v;
        else if (a == QLatin1String("--password-file")) {
            QFile f(v);
            if (!f.open(QIODevice::ReadOnly)) usage("the password file cannot be read");
            // Only the first line counts, without surrounding white space. Putting it in the
            // environment replaces a value already there, lets the password be read in one place
            // after the loop, and hands it on to the desks, which inherit the environment.
            qputenv("CLUB_DB_PASSWORD", f.readLine().trimmed());
        } else if (a == QLatin1String("--desks"))
            o.desks = v.toInt(&ok);
        else if (a == QLatin1String("--seconds"))
            o.seconds = v.toInt(&ok);
        else if (a == QLatin1String("--kills"))
            o.kills = v.toInt(&ok);
        else if (a == QLatin1String("--server-script"))
            o.serverScript = v;
        else if (a == QLatin1String("--log-dir"))
            o.logDir = v;
        else if (a == QLatin1String("--desk"))
            o.desk = v.toInt(&ok);
        else if (a == QLatin1String("--log"))
            o.log = v;
        else if (a == QLatin1String("--until"))
            o.until = v.toLongLong(&ok);
        else
            usage("unknown option");
        // Only the numeric options can clear ok: "--desks four" stops here, while text values pass
        // as they are.
        if (!ok) usage("a number was expected");
    }
    if (o.params.database.isEmpty()) usage("--database is missing");
    if (o.desks < 1 || o.desks > soak::kMaxDesks) usage("--desks must be 1 to 64");
    if (o.seconds < 1 || o.kills < 0) usage("--seconds must be positive and --kills not negative");
    o.params.password = qEnvironmentVariable("CLUB_DB_PASSWORD");
    return o;
}

// Starts a program with an argument vector (no shell); returns its process id.
pid_t spawn(const QStringList& argv) {
    // The byte arrays own the characters that the pointer list refers to, so they are filled
    // completely before any pointer is taken. Both lists are ready before the fork, which leaves
    // the child little to do but exec.
    std::vector<QByteArray> bytes;
    for (const QString& a : argv) bytes.push_back(QFile::encodeName(a));
    std::vector<char*> ptrs;
    for (QByteArray& b : bytes) ptrs.push_back(b.data());
    ptrs.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(ptrs[0], ptrs.data());
        // Reached only when execv fails. _exit skips the exit handlers and the output buffers
        // copied from the parent, which would otherwise be written twice; the parent sees exit
        // code 127.
        std::perror("exec");
        ::_exit(127);
    }
    return pid;
}

// Returns the raw wait status, to be read with WIFEXITED and WEXITSTATUS. A wait broken off by a
// signal is taken up again.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// Runs the whole soak from one thread: writes the fixtures, starts the desks, causes the faults at
// their times, waits for the desks and reports. Faults noticed on the way are collected in
// breaches_ and count together with those the checker finds.
class Driver {
public:
    explicit Driver(const Options& o) : o_(o) {}

    int run() {
        // Lives until run returns, so without --log-dir the logs still exist when report reads
        // them and are removed afterwards.
        QTemporaryDir temp;
        logDir_ = o_.logDir.isEmpty() ? temp.path() : o_.logDir;
        QDir().mkpath(logDir_);
        {
            // The block ends this connection object before the first desk is forked; the driver
            // makes its next one only for the report.
            db::Connection conn;
            conn.attach(o_.params);
            soak::createFixtures(conn, o_.desks);
        }
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        // A fixed moment rather than a duration: a desk started again after a kill gets the same
        // end as the others.
        until_ = start + qint64(o_.seconds) * 1000;
        for (int d = 1; d <= o_.desks; ++d) startDesk(d);

        // The moments of the faults, spread over the run (not its first and last tenth).
        auto* rng = QRandomGenerator::global();
        std::vector<qint64> killAt;
        // For a run of 20 s this gives 2000 ms plus a random 0 to 15999 ms, so kills fall between
        // 2 and 18 s after the start. They are sorted because the loop looks only at the next one.
        for (int i = 0; i < o_.kills; ++i) killAt.push_back(start + o_.seconds * 100 + rng->bounded(o_.seconds * 800));
        std::sort(killAt.begin(), killAt.end());
        // Zero means no server fault is planned. In a run of 20 s the restart is due at 6.66 s and
        // the crash at 13.34 s.
        const qint64 restartAt = o_.serverScript.isEmpty() ? 0 : start + o_.seconds * 333;
        const qint64 crashAt = o_.serverScript.isEmpty() ? 0 : start + o_.seconds * 667;
        bool restarted = false;
        bool crashed = false;
        size_t nextKill = 0;
        while (QDateTime::currentMSecsSinceEpoch() < until_) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // One kill at most per pass. Kills that fell due while a server script held up the
            // loop follow in the next passes, as long as the run's time lasts.
            if (nextKill < killAt.size() && now >= killAt[nextKill]) {
                ++nextKill;
                const int d = 1 + int(rng->bounded(o_.desks));
                ::kill(desks_[d], SIGKILL);
                // Collecting the killed process here keeps reapEnded from counting it as a desk
                // that ended early, and makes sure it is gone before its successor appends to the
                // same log.
                waitFor(desks_[d]);
                ++kills_;
                startDesk(d);
            }
            if (restartAt && !restarted && now >= restartAt) {
                // Set before the attempt, so a restart that fails is recorded once and not tried
                // again.
                restarted = true;
                std::printf("soak: restarting the server\n");
                std::fflush(stdout);
                // The loop stands still until the script ends, while the desks go on working
                // against a server that is going away.
                const int st = waitFor(spawn({o_.serverScript, QStringLiteral("restart")}));
                if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
                    breaches_ << QStringLiteral("the server did not restart");
                else
                    ++serverRestarts_;
            }
            if (crashAt && !crashed && now >= crashAt) {
                crashed = true;
                std::printf("soak: killing the server\n");
                std::fflush(stdout);
                const int killed = waitFor(spawn({o_.serverScript, QStringLiteral("kill")}));
                // The start is tried even when the kill reported a failure; the two results are
                // judged together afterwards.
                const int st = waitFor(spawn({o_.serverScript, QStringLiteral("start")}));
                if (!WIFEXITED(killed) || WEXITSTATUS(killed) != 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
                    breaches_ << QStringLiteral("the server did not start again after it was killed");
                else
                    ++serverCrashes_;
            }
            reapEnded();
            QThread::msleep(20);
        }
        // Each desk ends its action in hand and stops; one that does not is a fault.
        const qint64 grace = QDateTime::currentMSecsSinceEpoch() + 60000;
        for (auto& [d, pid] : desks_) {
            // Already collected by reapEnded, so there is no process left to wait for.
            if (pid < 0) continue;
            int status = 0;
            pid_t r = 0;
            while ((r = ::waitpid(pid, &status, WNOHANG)) == 0 && QDateTime::currentMSecsSinceEpoch() < grace)
                QThread::msleep(20);
            // Zero is left only when the deadline passed with the desk still running.
            if (r == 0) {
                ::kill(pid, SIGKILL);
                waitFor(pid);
                breaches_ << QStringLiteral("desk %1 did not stop").arg(d);
            } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                // The status shown is the raw one: a desk that returned 1 appears as 256, one
                // ended by SIGKILL as 9.
                breaches_ << QStringLiteral("desk %1 ended with status %2").arg(d).arg(status);
            }
        }
        const double seconds = (QDateTime::currentMSecsSinceEpoch() - start) / 1000.0;
        return report(seconds);
    }

private:
    // Starts this same program in desk mode and records the new process under the desk's number,
    // replacing the old entry. The password is left out of the arguments, where other users of the
    // machine could see it in the process list.
    void startDesk(int d) {
        desks_[d] = spawn({QCoreApplication::applicationFilePath(), QStringLiteral("desk"),
                           QStringLiteral("--database"), o_.params.database, QStringLiteral("--user"), o_.params.user,
                           QStringLiteral("--desk"), QString::number(d), QStringLiteral("--log"), logOf(d),
                           QStringLiteral("--until"), QString::number(until_)});
    }

    // Depends on the desk number alone, so successive processes of one desk share one log and the
    // report reads them as one history.
    QString logOf(int d) const { return logDir_ + QStringLiteral("/desk%1.log").arg(d); }

    // A desk that ended by itself before its time is started again and counted.
    void reapEnded() {
        for (auto& [d, pid] : desks_) {
            int status = 0;
            // WNOHANG makes this a quick look at each desk that does not hold up the fault
            // schedule.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                // The last second is tolerated: in a run of 20 s a desk that ends at 18.5 s is a
                // breach and is started again, one that ends at 19.2 s is not.
                if (QDateTime::currentMSecsSinceEpoch() < until_ - 1000) {
                    breaches_ << QStringLiteral("desk %1 ended early with status %2").arg(d).arg(status);
                    // Assigns to a key the map already has, so the loop over the map stays valid.
                    startDesk(d);
                } else {
                    pid = -1;  // ended at its time: nothing to wait for
                }
            }
        }
    }

    // Compares the desks' logs with the database, prints the totals and returns the exit code of
    // the run.
    int report(double seconds) {
        QList<soak::Action> actions;
        for (int d = 1; d <= o_.desks; ++d) actions += soak::readLog(logOf(d), d);
        soak::Verdict v;
        db::Connection conn;
        // The server may still be recovering from its crash, so attaching and checking are
        // repeated as a whole. After 51 failed attempts with 200 ms between them, at least 10 s,
        // the run fails.
        for (int attempt = 0;; ++attempt) {
            try {
                conn.attach(o_.params);
                v = soak::checkSoak(conn, actions);
                break;
            } catch (const std::exception& e) {
                if (attempt >= 50) {
                    std::fprintf(stderr, "soak: the check could not read the database: %s\n", e.what());
                    return 1;
                }
                QThread::msleep(200);
            }
        }
        // From here on the driver's own findings are printed and decide the exit code like the
        // checker's; they come first, so the limit of 40 lines cuts them last.
        v.breaches = breaches_ + v.breaches;
        int acked = 0;
        std::printf("soak: %d desks, %.1f s, %d kills survived, %d server restarts, %d server crashes\n", o_.desks,
                    seconds, kills_, serverRestarts_, serverCrashes_);
        for (soak::Kind k : soak::kKinds) {
            std::printf("  %-12s acknowledged %6d  refused %5d  in doubt %3d  cut off %3d\n",
                        qPrintable(soak::kindName(k)), v.acknowledged[k], v.refused[k], v.inDoubt[k], v.cutOff[k]);
            acked += v.acknowledged[k];
        }
        std::printf(
            "  actions %d (%.1f/s), refused for another desk %d, landed unacknowledged %d, lost %d, doubled %d\n",
            acked, acked / seconds, v.refusedBusy, v.landedUnacknowledged, v.lost, v.doubled);
        std::printf("  check-in latency: median %.2f ms, p99 %.2f ms\n", soak::percentile(v.checkInMs, 0.5),
                    soak::percentile(v.checkInMs, 0.99));
        // With 43 breaches, 40 are printed and the next line tells of 3 more.
        for (const QString& b : v.breaches.mid(0, 40)) std::printf("  BREACH: %s\n", qPrintable(b));
        if (v.breaches.size() > 40)
            std::printf("  … and %lld breaches more\n", static_cast<long long>(v.breaches.size() - 40));
        // A run in which nothing was checked in would otherwise pass with nothing to find fault
        // with. This breach is not added to the list, so the return value tests for it again.
        if (v.acknowledged[soak::Kind::CheckIn] == 0) std::printf("  BREACH: no check-in was acknowledged\n");
        std::fflush(stdout);
        if (!o_.logDir.isEmpty()) std::printf("  logs in %s\n", qPrintable(o_.logDir));
        return v.breaches.isEmpty() && v.acknowledged[soak::Kind::CheckIn] > 0 ? 0 : 1;
    }

    Options o_;
    QString logDir_;
    qint64 until_ = 0;
    // Process id by desk number; -1 once a desk has ended at its time and been collected.
    std::map<int, pid_t> desks_;
    int kills_ = 0;
    int serverRestarts_ = 0;
    int serverCrashes_ = 0;
    QStringList breaches_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool deskMode = false;
    const Options o = parse(app.arguments(), deskMode);
    // A desk is this same program under another first argument. closeTill keeps its default, so
    // desks started this way close their tills at the end.
    if (deskMode) {
        soak::DeskOptions d;
        d.params = o.params;
        d.desk = o.desk;
        d.logPath = o.log;
        d.untilMs = o.until;
        return soak::runDesk(d);
    }
    try {
        Driver driver(o);
        return driver.run();
    } catch (const std::exception& e) {
        // Failures before the report, such as a database that already has the fixtures, end here
        // with exit code 1.
        std::fprintf(stderr, "soak: %s\n", e.what());
        return 1;
    }
}
