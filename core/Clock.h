#pragma once
// The time the front desk's countdowns and shift rows read. Tests hand in a clock of
// their own, so a thirty-second countdown or an eight-hour shift takes no waiting.
#include <QDateTime>

namespace kelvora {

class Clock {
public:
    virtual ~Clock() = default;
    // The workstation's date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds of a steady clock, which setting the workstation's time does not move.
    virtual qint64 steadyMs() const = 0;

    // The workstation's own clock.
    static const Clock& system();
};

}  // namespace kelvora
