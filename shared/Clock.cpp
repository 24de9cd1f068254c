/*
 * Supplies one shared clock, created at the first system() call: wall time is read anew each time,
 * steady milliseconds count from that creation.
 */
#include "shared/Clock.h"

#include <QElapsedTimer>

namespace kelvora {
namespace {

class SystemClock : public Clock {
public:
    SystemClock() { steady_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 steadyMs() const override { return steady_.elapsed(); }

private:
    QElapsedTimer steady_;
};

}  // namespace

const Clock& Clock::system() {
    static const SystemClock clock;
    return clock;
}

}  // namespace kelvora
