/*
 * Doubles the wait with each counted failure up to the cap: with 1000 and 30000, failure 5 gives
 * 16000, failure 6 gives 30000.
 */
#include "shared/LoginThrottle.h"

#include <algorithm>

int LoginThrottle::registerFailure() { return delayFor(++failures_, base_, cap_); }

int LoginThrottle::delayFor(int failures, int baseMs, int capMs) {
    if (failures <= 0) return 0;
    long long delay = baseMs;
    for (int i = 1; i < failures && delay < capMs; ++i) delay *= 2;
    return int(std::min<long long>(delay, capMs));
}
