// The window tour's verdict on planted samples: a slow opening, first opening, closing or button
// action, and a larger club's slower one, each named; a few slow visits among many, and a
// difference within the timer's noise, not. Then the tour program itself judging planted desks'
// samples: its report and its exit code.
#include "bench/windows/TourVerdict.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tourverdict;

namespace {

// A run of visits all taking `ms`, with `slow` of them taking `slowMs` instead.
std::vector<double> visits(double ms, int count = 18, int slow = 0, double slowMs = 0) {
    std::vector<double> v(count, ms);
    for (int i = 0; i < slow; ++i) v[i * 3 % count] = slowMs;
    return v;
}

Samples window(double first, double open, double close) {
    return {true, visits(first, 6), visits(open), visits(close)};
}
Samples action(double first, double ms) { return {false, visits(first, 6), visits(ms), {}}; }

// Visits of a 10 ms window on a loaded machine: most quick, some held up by another program.
const std::vector<double> kLoaded{10, 10, 10, 10, 10, 10, 10, 10, 11, 12, 18, 19, 20, 22, 24, 25, 26, 30};
// The same, the median moved by chance: two more visits held up.
const std::vector<double> kLoadedToo{10, 10, 10, 10, 10, 10, 10, 10, 18, 19, 20, 22, 24, 25, 26, 30, 31, 33};
std::vector<double> times(std::vector<double> v, double factor) {
    for (double& x : v) x *= factor;
    return v;
}

struct Case {
    const char* name;
    Samples low;
    std::optional<Samples> high;
    const char* expected;  // the reason named, empty when within every target
};

class TourVerdictTest : public ::testing::TestWithParam<Case> {};

TEST_P(TourVerdictTest, NamesWhatIsOverItsTarget) {
    const Case& c = GetParam();
    const QStringList over = judge({{QStringLiteral("TKeres (Button1 \"T\")"), c.low, c.high}});
    if (QString::fromUtf8(c.expected).isEmpty()) {
        EXPECT_TRUE(over.isEmpty()) << over.join('|').toStdString();
        return;
    }
    ASSERT_EQ(over.size(), 1);
    EXPECT_TRUE(over[0].startsWith(QStringLiteral("TKeres (Button1 \"T\"): "))) << over[0].toStdString();
    EXPECT_TRUE(over[0].contains(QString::fromUtf8(c.expected))) << over[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Planted, TourVerdictTest,
    ::testing::Values(
        Case{"WithinEveryTarget", window(150, 40, 5), window(160, 44, 5), ""},
        Case{"SlowOpening", window(150, 120, 5), std::nullopt, "open 120 ms"},
        Case{"SlowFirstOpening", window(250, 40, 5), window(150, 40, 5), "first open 250 ms (small)"},
        // The larger club's first opening alone slow: its later ones and the smaller club's are quick.
        Case{"SlowFirstOpeningAtTheLargerScale", window(150, 40, 5), window(250, 40, 5), "first open 250 ms (large)"},
        Case{"SlowClosing", window(150, 40, 60), std::nullopt, "close 60 ms"},
        Case{"SlowAction", action(90, 150), action(90, 150), "action 150 ms"},
        // A few visits slowed by the machine leave the median where it was.
        Case{"AFewSlowVisits", {true, visits(150, 6), visits(40, 18, 5, 400), visits(5, 18, 5, 300)}, std::nullopt, ""},
        // An index turned inactive: the opening 2.7 times as long at scale 10.
        Case{"LargerClubSlowerOpening", window(150, 30, 5), window(150, 81, 5),
             "open ratio 2.70 (30.0 → 81.0 ms, lower quartiles)"},
        Case{"LargerClubSlowerAction", action(20, 10), action(20, 15), "action ratio 1.50"},
        // The settlement window's closing, 3.7 → 99.7 ms.
        Case{"LargerClubSlowerClosing", window(150, 40, 3.7), window(150, 40, 99.7), "close 100 ms (large)"},
        Case{"LargerClubSlowerShortClosing", window(150, 40, 3.7), window(150, 40, 9), "close ratio 2.43"},
        Case{"WithinTheRatio", window(150, 40, 5), window(150, 47, 5.5), ""},
        Case{"WithinTheTimersNoise", window(150, 1, 0.5), window(150, 2.5, 2), ""},
        // A loaded machine: medians 11.5 and 18.5 ms from visits alike, not a larger club.
        Case{"ChanceMovedTheMedian",
             {false, visits(20, 6), kLoaded, {}},
             Samples{false, visits(20, 6), kLoadedToo, {}},
             ""},
        // The same load, every visit twice as long at scale 10: the larger club.
        Case{"LargerClubSlowerOnALoadedMachine",
             {false, visits(20, 6), kLoaded, {}},
             Samples{false, visits(20, 6), times(kLoaded, 2), {}},
             "action ratio 2.00"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TourVerdict, NamesEveryStopOverAndOnlyThose) {
    const QStringList over = judge({{"A", window(150, 40, 5), window(150, 40, 5)},
                                    {"B", window(150, 130, 5), window(150, 130, 5)},
                                    {"C", action(20, 10), action(20, 10)},
                                    {"D", window(150, 40, 5), window(150, 90, 5)}});
    ASSERT_EQ(over.size(), 2) << over.join('|').toStdString();
    EXPECT_TRUE(over[0].startsWith("B: open 130 ms (small), open 130 ms (large)")) << over[0].toStdString();
    EXPECT_TRUE(over[1].startsWith("D: open ratio 2.25")) << over[1].toStdString();
}

TEST(TourVerdict, AListThatDoesNotGrowIsJudgedOnItsTimesNotOnItsRatio) {
    const QStringList over =
        judge({{"Kajagyartascsop (BitBtn142 \"Gyártcsop\")", window(150, 10, 2), window(150, 30, 6)},
               {"Kajagyartas (BitBtn141 \"Gyártás\")", window(150, 130, 5), window(150, 130, 5)},
               {"Kajagyartasposzt (BitBtn71 \"Gyártposzt\")", window(150, 10, 2), window(150, 30, 6)}});
    ASSERT_EQ(over.size(), 2) << over.join('|').toStdString();
    EXPECT_TRUE(over[0].startsWith("Kajagyartas (BitBtn141 \"Gyártás\"): open 130 ms")) << over[0].toStdString();
    EXPECT_TRUE(over[1].startsWith("Kajagyartasposzt (BitBtn71 \"Gyártposzt\"): open ratio 3.00"))
        << over[1].toStdString();
}

// --- The tour program on planted desks' samples ------------------------------------------------

// A desk's samples as a desk of the tour writes them: a stop a line, then the desk's peak memory.
struct PlantedStop {
    const char* button;
    const char* caption;
    const char* firstOpens;
    const char* opens;
    const char* closes;
};
void writeDesk(const QString& path, const std::vector<PlantedStop>& stops, double peakMb = 150) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const PlantedStop& s : stops)
        f.write(QStringLiteral("0\t%1\t%2\t\tTKeres\t%3\t%4\t%5\t150\t10\t40\n")
                    .arg(QString::fromUtf8(s.button), QString::fromUtf8(s.caption), QString::fromUtf8(s.firstOpens),
                         QString::fromUtf8(s.opens), QString::fromUtf8(s.closes))
                    .toUtf8());
    f.write(QStringLiteral("peak\t%1\n").arg(peakMb).toUtf8());
}

struct TourRun {
    int exitCode = -1;
    QString out;
};
TourRun judgeFolder(const QString& folder) {
    QProcess tour;
    tour.start(QStringLiteral(TOUR_BINARY), {QStringLiteral("--from"), folder});
    EXPECT_TRUE(tour.waitForFinished(60000));
    return {tour.exitStatus() == QProcess::NormalExit ? tour.exitCode() : -1,
            QString::fromUtf8(tour.readAllStandardOutput() + tour.readAllStandardError())};
}

const PlantedStop kQuick{"BitBtn1", "Keres", "150,140", "40,41,39,40,42,40", "5,5,5,5,5,5"};

// Two runs a scale, the larger club's stop as `large` in both.
void plantTwoRuns(const QString& folder, const PlantedStop& large, double largePeakMb = 150) {
    for (int run = 0; run < 2; ++run) {
        writeDesk(QDir(folder).filePath(QStringLiteral("scale1-%1.tsv").arg(run)), {kQuick});
        writeDesk(QDir(folder).filePath(QStringLiteral("scale10-%1.tsv").arg(run)), {large}, largePeakMb);
    }
}

TEST(TourProgram, ExitsZeroWhenEveryStopIsWithinItsTargets) {
    QTemporaryDir folder;
    plantTwoRuns(folder.path(), kQuick);
    const TourRun run = judgeFolder(folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Over target (0)"))) << run.out.toStdString();
}

// The planted faults each make the program exit 1 and name the stop and why.
TEST(TourProgram, ExitsOneNamingAStopOverItsTarget) {
    const struct {
        const char* name;
        PlantedStop large;
        const char* named;
    } cases[] = {
        {"slow first opening at the larger scale",
         {"BitBtn1", "Keres", "250,260", "40,41,39,40,42,40", "5,5,5,5,5,5"},
         "TKeres (BitBtn1 \"Keres\"): first open 255 ms (large)"},
        {"an index inactive at the larger scale",
         {"BitBtn1", "Keres", "150,140", "80,82,78,80,84,80", "5,5,5,5,5,5"},
         "TKeres (BitBtn1 \"Keres\"): open ratio 2.00 (40.0 → 80.0 ms, lower quartiles)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        plantTwoRuns(folder.path(), c.large);
        const TourRun run = judgeFolder(folder.path());
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Over target (1)"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.named))) << run.out.toStdString();
    }
}

TEST(TourProgram, ExitsOneNamingADeskOverItsMemory) {
    QTemporaryDir folder;
    plantTwoRuns(folder.path(), kQuick, 260);
    const TourRun run = judgeFolder(folder.path());
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("the desk at scale 10: 260 MB"))) << run.out.toStdString();
}

// A desk that left no samples is no verdict: exit 2, not 0.
TEST(TourProgram, ExitsTwoWhenADeskLeftNoSamples) {
    QTemporaryDir folder;
    writeDesk(QDir(folder.path()).filePath(QStringLiteral("scale1-0.tsv")), {kQuick});
    const TourRun run = judgeFolder(folder.path());
    EXPECT_EQ(run.exitCode, 2) << run.out.toStdString();
}

}  // namespace
