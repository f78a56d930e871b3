// The bench's stand-in for the services the gauge gets from Windows and from the
// simulator-connection library: the simulator's main window with its window timers on a
// simulated clock, the user's documents folder mapped onto a host folder, and a record of the
// simulator-connection calls. It is a shared library of its own, so that the gauge library (through
// its platform layer) and the bench host see one and the same instance, as a gauge and its
// simulator share one operating system.
//
// The calls the gauge makes are declared in platform/bench_system_api.h; this header adds the ones
// the bench host makes. On a Windows host (bench_system_windows.cpp) the gauge calls the real
// system instead, and only the host's half (with benchNativePath) is built, with the simulated
// clock on which the host keeps the timers the gauge sets on the real system.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bench_system_api.h"

// ---- What the bench host calls -----------------------------------------------------------------

// The documents folder the gauge is told about; the host folder that stands for it.
constexpr const char* benchDocumentsWindowsPath = "C:\\Users\\Pilot\\Documents";
void benchUseDocumentsFolder(const std::string& hostFolder);
void benchUseNoDocumentsFolder();

void benchCreateMainWindow();
void benchDestroyMainWindow();
// The gauge library is loaded and about to be initialised: from now on its window timers are
// kept on the simulated clock. The stand-in system gets the gauge's timer calls through the
// gauge's platform layer already; the Windows host takes them through the gauge's import table.
void benchAttachGauge(void* library);

// The simulated clock in milliseconds; the timers fall due on it, on both systems (bench_clock.h).
uint64_t benchClockMs();
void benchSetClockMs(uint64_t ms);
std::optional<uint64_t> benchNextTimerDue();
// Fires the earliest timer due at or before limitMs (the clock moves to its due time) and
// returns true; false when none is due by then. The stand-in system calls the timer's procedure,
// the Windows host dispatches a WM_TIMER message for it (DispatchMessageA calls the procedure).
bool benchFireNextTimer(uint64_t limitMs);
struct BenchTimerInfo {
    uintptr_t timerId;
    uint32_t periodMs;
    uint64_t nextDueMs;
};
std::vector<BenchTimerInfo> benchRunningTimers();

// Simulator-connection calls since the last take, one line each in the bench's event format.
std::vector<std::string> benchTakeSimConnectLog();
bool benchSimConnectIsOpen();
// Called with the path of every flight-plan load, after it is logged.
void benchOnFlightPlanLoad(std::function<void(const std::string& path)> hook);

// Puts everything back as at process start (for tests that run several sessions).
void benchResetSystem();
