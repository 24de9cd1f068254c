#pragma once
// A clock the test sets and moves: code that takes a kelvora::Clock sees the test's day,
// never the workstation's, and a thirty-second countdown takes no waiting.
#include "shared/Clock.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <algorithm>

namespace testsupport {

class TestClock : public kelvora::Clock {
public:
    // Without a start: eight in the morning of the database's day (processDay).
    explicit TestClock(const QDateTime& start = QDateTime(processDay(), QTime(8, 0))) : now_(start) {}
    QDateTime now() const override { return now_; }
    qint64 steadyMs() const override { return steady_; }
    void advanceSeconds(int s) {
        now_ = now_.addSecs(s);
        steady_ += 1000LL * s;
    }
    void setNow(const QDateTime& t) {
        steady_ += std::max<qint64>(0, now_.msecsTo(t));
        now_ = t;
    }

private:
    QDateTime now_;
    qint64 steady_ = 1'000'000;
};

}  // namespace testsupport
