// What the large-file benchmark needs of the operating system: running one of its cases in a
// process of its own (the benchmark started again) and the peak memory of a process. One file
// per system is built: large_file_process_posix.cpp, large_file_process_windows.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChildRun {
    bool started = false;
    bool exitedNormally = false; // exited, with the code below (not ended by a signal)
    int exitCode = 0;
    std::string ending; // how it ended, when not with exit code 0 ("exit 3", "signal 6")
    double wallSeconds = 0.0;
    uint64_t peakBytes = 0; // as the system measured it for the child; 0 when unknown
};

// Runs this program again with the arguments and waits for it to end.
ChildRun runThisProgram(const std::vector<std::string>& arguments);

// The most memory this process has had in its physical memory so far (its peak resident set, or
// on Windows its peak working set); 0 when unknown.
uint64_t peakMemoryOfThisProcess();

// What that measure is called, for the report.
const char* peakMemoryName();

// Whether the gauge can be given any folder as its documents folder (the bench's stand-in system
// maps it), or only the one the system reports (Windows).
bool gaugeTakesAnyDocumentsFolder();
