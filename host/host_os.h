// The few operating-system services the bench host needs besides the gauge loader and the
// terminal: where its executable lies, temporary folders, the wall clock and byte-exact
// standard streams.
#pragma once

#include <cstdint>
#include <string>

// The folder that holds the running executable ("" when unknown).
std::string executableFolder();

// A new empty folder under the system's temporary folder, or "" when none can be made.
std::string makeTemporaryFolder(const std::string& namePrefix);
// Removes a folder and everything in it; errors are ignored.
void removeFolderTree(const std::string& path);

// Milliseconds on a clock that only moves forward, from an arbitrary start.
uint64_t wallClockMs();

// Standard input, output and error carry bytes unchanged (no line-end translation on Windows).
void useBinaryStandardStreams();

// The floating-point state in which the simulator's thread calls the gauge, entered before the
// host calls into the gauge and left when the call has returned. The Windows host gives each
// call the x87 precision that MCDU_BENCH_X87_PRECISION names (24, 53 or 64 bits; unset: the
// host's own), as a simulator whose renderer runs at another precision would, and checks that the
// gauge hands the control word back as it got it: a gauge that does not ends the bench with a
// message (exit status 3). The bench on Linux does nothing here.
uint32_t enterSimulatorFpState();
void leaveSimulatorFpState(uint32_t hostState);
