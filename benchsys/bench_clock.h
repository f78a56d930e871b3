// The simulated clock of the bench's systems and the window timers that fall due on it. The
// stand-in system (bench_system.cpp) keeps the gauge's timers here, and so does the Windows host's
// half (bench_system_windows.cpp), which learns of them from the gauge's SetTimer and KillTimer
// calls; each fires a due timer in its own way. The clock's and the timers' queries of
// bench_system.h are defined with them (bench_clock.cpp).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/bench_system_api.h"

// A timer that has fallen due, as its procedure is called.
struct DueTimer {
    BenchWindow window = nullptr;
    uintptr_t timerId = 0;
    BenchTimerProcedure procedure = nullptr;
};

// Starts a timer that falls due one period from the clock's time and then every period (a period
// of 0 counts as 1 ms); a timer with the same window and id is replaced.
void startClockTimer(BenchWindow window, uintptr_t timerId, uint32_t periodMs,
                     BenchTimerProcedure procedure);
void stopClockTimer(BenchWindow window, uintptr_t timerId);
void stopAllClockTimers();
// Takes the earliest timer due at or before limitMs and moves it on by its period; the clock
// moves to the moment it fell due. Of timers due at one moment, the one started or fired first
// comes first. Nothing when none is due by then.
std::optional<DueTimer> takeNextDueTimer(uint64_t limitMs);
// No timers, the clock at 0.
void resetClock();
