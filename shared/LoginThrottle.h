#pragma once
// Repeated wrong operator codes wait longer and longer before the next try: the first
// failure waits `base`, each further one twice as long, up to `cap`. The launcher's
// log-in and the front desk's operator switch count them alike.
class LoginThrottle {
public:
    explicit LoginThrottle(int baseMs = 1000, int capMs = 30000) : base_(baseMs), cap_(capMs) {}

    // Counts a failure and returns how long the next try must wait, in milliseconds.
    int registerFailure();
    int failures() const { return failures_; }
    static int delayFor(int failures, int baseMs, int capMs);

private:
    int base_;
    int cap_;
    int failures_ = 0;
};
