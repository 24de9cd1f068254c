#pragma once
// The time every program reads: the date stamped on payments, entries and receipts, and
// the countdowns. Each program hands its one clock to every window and writer; tests hand
// in their own, so a thirty-second countdown or an eight-hour shift takes no waiting.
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
