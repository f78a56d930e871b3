// The simulated clock and its window timers, shared by the stand-in system and the Windows host.
#include "bench_clock.h"

#include <algorithm>
#include <vector>

#include "bench_system.h"

namespace {

struct ClockTimer {
    BenchWindow window = nullptr;
    uintptr_t timerId = 0;
    uint32_t periodMs = 0;
    uint64_t nextDueMs = 0;
    uint64_t sequence = 0; // equal due times fire in the order the timers were started or fired
    BenchTimerProcedure procedure = nullptr;
};

std::vector<ClockTimer> timers;
uint64_t timerSequence = 0;
uint64_t clockMs = 0;

} // namespace

void startClockTimer(BenchWindow window, uintptr_t timerId, uint32_t periodMs,
                     BenchTimerProcedure procedure) {
    ClockTimer timer;
    timer.window = window;
    timer.timerId = timerId;
    timer.periodMs = periodMs == 0 ? 1 : periodMs;
    timer.nextDueMs = clockMs + timer.periodMs;
    timer.sequence = timerSequence++;
    timer.procedure = procedure;
    for (ClockTimer& existing : timers) {
        if (existing.window == window && existing.timerId == timerId) {
            existing = timer; // the same id on the same window replaces the running timer
            return;
        }
    }
    timers.push_back(timer);
}

void stopClockTimer(BenchWindow window, uintptr_t timerId) {
    std::erase_if(timers,
                  [&](const ClockTimer& t) { return t.window == window && t.timerId == timerId; });
}

void stopAllClockTimers() {
    timers.clear();
}

std::optional<DueTimer> takeNextDueTimer(uint64_t limitMs) {
    auto next = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->nextDueMs > limitMs) {
            continue;
        }
        if (next == timers.end() || it->nextDueMs < next->nextDueMs ||
            (it->nextDueMs == next->nextDueMs && it->sequence < next->sequence)) {
            next = it;
        }
    }
    if (next == timers.end()) {
        return std::nullopt;
    }
    clockMs = std::max(clockMs, next->nextDueMs);
    next->nextDueMs += next->periodMs;
    next->sequence = timerSequence++;
    return DueTimer{next->window, next->timerId, next->procedure};
}

void resetClock() {
    timers.clear();
    timerSequence = 0;
    clockMs = 0;
}

uint64_t benchClockMs() {
    return clockMs;
}

void benchSetClockMs(uint64_t ms) {
    clockMs = ms;
}

std::optional<uint64_t> benchNextTimerDue() {
    std::optional<uint64_t> due;
    for (const ClockTimer& t : timers) {
        if (!due || t.nextDueMs < *due) {
            due = t.nextDueMs;
        }
    }
    return due;
}

std::vector<BenchTimerInfo> benchRunningTimers() {
    std::vector<BenchTimerInfo> running;
    for (const ClockTimer& t : timers) {
        running.push_back({t.timerId, t.periodMs, t.nextDueMs});
    }
    std::sort(running.begin(), running.end(), [](const BenchTimerInfo& a, const BenchTimerInfo& b) {
        return a.timerId < b.timerId;
    });
    return running;
}
