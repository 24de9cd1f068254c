// The window tour's verdict on planted samples: a slow opening, first opening, closing or button
// action, and a larger club's slower one, each named; a few slow visits among many, and a
// difference within the timer's noise, not.
#include "bench/windows/TourVerdict.h"

#include <gtest/gtest.h>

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

}  // namespace
