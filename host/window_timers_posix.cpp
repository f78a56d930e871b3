#include "window_timers.h"

#include <algorithm>

#include "bench_system.h"

// The simulated clock jumps from one moment to the next: there is nothing to tie it to.
void beginClockAdvance(uint64_t, ClockPace) {}

void runWindowTimers(uint64_t limitMs, const std::function<void(uint64_t clockMs)>& beforeTimer,
                     const std::function<void()>& afterTimer) {
    for (auto due = benchNextTimerDue(); due && *due <= limitMs; due = benchNextTimerDue()) {
        beforeTimer(std::max(benchClockMs(), *due));
        if (!benchFireNextTimer(limitMs)) {
            break;
        }
        afterTimer();
    }
}
