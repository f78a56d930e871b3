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
