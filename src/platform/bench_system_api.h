// The calls of the bench's stand-in system that the bench target of the platform layer makes, as
// the Windows headers declare the system calls for the Windows target. The stand-in system
// (benchsys/) defines them; it has its own window and timer types, so this header needs nothing of
// the module.
//
// Included only by platform_bench.cpp, and by the stand-in system and the bench host, which build
// on it.
#pragma once

#include <cstdint>
#include <string>

// A top-level window of the stand-in system; null for none.
using BenchWindow = void*;
// A window timer's procedure: the window, the timer message, the timer's id and the clock's time.
// It has the system's callback convention, stdcall on 32-bit Windows, as a real timer procedure.
#if defined(_WIN32) && !defined(_WIN64)
#define BENCH_SYSTEM_CALLBACK __stdcall
#else
#define BENCH_SYSTEM_CALLBACK
#endif
using BenchTimerProcedure = void(BENCH_SYSTEM_CALLBACK*)(BenchWindow window, uint32_t message,
                                                         uintptr_t timerId, uint32_t time);

// The top-level window of that class ("FS98MAIN", the simulator's main window), or null.
BenchWindow benchFindWindow(const char* className);
// Starts a timer on the window, or replaces the one with the same id; nothing for an unknown
// window.
void benchSetTimer(BenchWindow window, uintptr_t timerId, uint32_t periodMs,
                   BenchTimerProcedure procedure);
void benchKillTimer(BenchWindow window, uintptr_t timerId);

// The user's documents folder as the stand-in system reports it; false when it is unknown.
bool benchDocumentsFolder(std::string& path);
// The host path for a path the gauge built: the documents folder maps onto the host folder, a
// relative path resolves against the current folder; any other absolute path maps to nothing ("").
std::string benchNativePath(const std::string& windowsPath);

// The simulator-connection library's calls, recorded in the stand-in system's log.
void benchSimConnectOpen(const std::string& name);
void benchSimConnectClose();
void benchSimConnectFlightPlanLoad(const std::string& path);
