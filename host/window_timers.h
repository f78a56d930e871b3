// The gauge's window timers as the host runs them between frames. On the bench they are the
// stand-in system's timers on the simulated clock (window_timers_posix.cpp); on Windows they are
// real timers of the host's main window, fired by its message loop while the clock follows the
// wall clock (window_timers_windows.cpp).
#pragma once

#include <cstdint>
#include <functional>

#include "gauge_host.h"

// An advance of the clock to targetMs begins (a host on the wall clock ties the two together).
void beginClockAdvance(uint64_t targetMs, ClockPace pace);

// Fires the timers that fall due up to limitMs on the clock, in time order, never inside gauge
// code. beforeTimer gets the clock's time just before a timer procedure runs, afterTimer is
// called when it has returned. The clock ends at or below limitMs.
void runWindowTimers(uint64_t limitMs, const std::function<void(uint64_t clockMs)>& beforeTimer,
                     const std::function<void()>& afterTimer);
