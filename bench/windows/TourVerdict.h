#pragma once
// The window tour's verdict on what a receptionist waits for: the wall time of each window's
// opening and closing, or of a button's action when it opens no window, as the median of many
// visits, at each scale; and how much longer the larger club makes it. Plain functions over the
// samples, so a test can plant samples and see the verdict.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace tourverdict {

constexpr double kOpenMs = 100;       // an opening, or a button's action
constexpr double kFirstOpenMs = 200;  // the first, which makes the window
constexpr double kCloseMs = 50;
constexpr double kRatio = 1.2;  // scale 10 against scale 1
// A difference below this is the timer's and the event loop's, not the window's: a closing of
// 1 ms that takes 1.5 ms at scale 10 is no slower club.
constexpr double kRatioSlackMs = 2;

// One stop at one scale, every time on the wall clock in milliseconds.
struct Samples {
    bool window = false;             // a window came up; else `opens` are the action's times
    std::vector<double> firstOpens;  // the first visit of each run
    std::vector<double> opens;       // the later visits of every run
    std::vector<double> closes;
};

inline double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    double firstOpen = -1, open = -1, close = -1;
};
inline Figures figures(const Samples& s) { return {median(s.firstOpens), median(s.opens), median(s.closes)}; }

// The larger club's time against the smaller's; -1 when either is missing.
inline double ratio(double low, double high) { return low > 0 && high >= 0 ? high / low : -1; }

// The time below which a share q of the visits lie, read between the two nearest.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const double at = (v.size() - 1) * q;
    const size_t below = size_t(at);
    const double part = at - below;
    return below + 1 < v.size() ? v[below] * (1 - part) + v[below + 1] * part : v[below];
}
// The ratio is judged on the lower quartile: a loaded machine only adds to a visit, now and then
// and by milliseconds at a time, so among a hundred stops some medians land past the ratio by
// chance alone, while a larger club's slower window slows every visit, its quickest among them.
inline double lowerQuartile(const std::vector<double>& v) { return quantile(v, 0.25); }

// Over the ratio: the larger club's lower quartile past the smaller's times the ratio, by more
// than the timer's noise and than half the smaller club's visits spread among themselves (their
// quartiles apart: a loaded machine widens it, one at rest leaves the 2 ms to judge by).
inline bool ratioOver(const std::vector<double>& low, const std::vector<double>& high) {
    const double q = lowerQuartile(low), r = lowerQuartile(high);
    if (q <= 0 || r < 0) return false;
    const double halfSpread = (quantile(low, 0.75) - q) / 2;
    return r > kRatio * q + std::max(kRatioSlackMs, halfSpread);
}

// The scale-10 / scale-1 ratio the tour judges: of the visits' lower quartiles.
inline double judgedRatio(const std::vector<double>& low, const std::vector<double>& high) {
    return ratio(lowerQuartile(low), lowerQuartile(high));
}

// Windows that read a list which does not grow with the club: their times are judged, their
// ratio is printed and not judged. The generator makes ten production groups a scale only so
// that a production exists at both; a club's groups are its kitchen's handful, whatever its size.
struct NotGrowing {
    const char* window;
    const char* why;
};
inline constexpr NotGrowing kListsThatDoNotGrow[] = {
    {"Kajagyartascsop", "the production groups, every one to choose from: a kitchen's handful"},
    {"Kajagyartas", "the productions of every production group to choose from: a kitchen's handful"},
};
// Why a stop's ratio is not judged (empty when it is): its name begins with its window's.
inline QString ratioNotJudgedBecause(const QString& stop) {
    for (const NotGrowing& n : kListsThatDoNotGrow)
        if (stop.startsWith(QLatin1String(n.window) + QLatin1String(" ("))) return QString::fromUtf8(n.why);
    return {};
}

// Why a stop is over its targets (empty when it is not): `low` the smaller club's samples,
// `high` the larger's (nullptr when only one scale ran).
inline QString overTarget(const Samples& low, const Samples* high, bool judgeRatio = true) {
    QStringList why;
    const Figures a = figures(low);
    const Figures b = high ? figures(*high) : Figures{};
    const bool window = low.window || (high && high->window);
    const QString open = window ? QStringLiteral("open") : QStringLiteral("action");
    const auto scaleOf = [&](const Figures* f) { return f == &a ? QStringLiteral("small") : QStringLiteral("large"); };
    for (const Figures* f : {&a, high ? &b : nullptr}) {
        if (!f) continue;
        const QString at = high ? QStringLiteral(" (%1)").arg(scaleOf(f)) : QString();
        if (f->firstOpen > kFirstOpenMs)
            why << QStringLiteral("first %1 %2 ms%3").arg(open).arg(f->firstOpen, 0, 'f', 0).arg(at);
        if (f->open > kOpenMs) why << QStringLiteral("%1 %2 ms%3").arg(open).arg(f->open, 0, 'f', 0).arg(at);
        if (window && f->close > kCloseMs) why << QStringLiteral("close %1 ms%2").arg(f->close, 0, 'f', 0).arg(at);
    }
    if (high && judgeRatio) {
        const auto overRatio = [&](const QString& what, const std::vector<double>& l, const std::vector<double>& h) {
            const double q = lowerQuartile(l), r = lowerQuartile(h);
            if (ratioOver(l, h))
                why << QStringLiteral("%1 ratio %2 (%3 → %4 ms, lower quartiles)")
                           .arg(what)
                           .arg(ratio(q, r), 0, 'f', 2)
                           .arg(q, 0, 'f', 1)
                           .arg(r, 0, 'f', 1);
        };
        overRatio(open, low.opens, high->opens);
        if (window) overRatio(QStringLiteral("close"), low.closes, high->closes);
    }
    return why.join(QStringLiteral(", "));
}

// A stop of the tour by its name ("window (button \"caption\")") and its samples at each scale.
struct Stop {
    QString name;
    Samples low;
    std::optional<Samples> high;
};

// "name: why" of every stop over a target, in the order given; the tour fails when any is.
inline QStringList judge(const std::vector<Stop>& stops) {
    QStringList over;
    for (const Stop& s : stops) {
        const QString why = overTarget(s.low, s.high ? &*s.high : nullptr, ratioNotJudgedBecause(s.name).isEmpty());
        if (!why.isEmpty()) over << QStringLiteral("%1: %2").arg(s.name, why);
    }
    return over;
}

}  // namespace tourverdict
