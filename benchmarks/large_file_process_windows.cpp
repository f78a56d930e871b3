#include "large_file_process.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::string quoted(const std::string& argument) {
    return "\"" + argument + "\"";
}

} // namespace

ChildRun runThisProgram(const std::vector<std::string>& arguments) {
    ChildRun run;
    char self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof(self));
    if (length == 0 || length >= sizeof(self)) {
        return run;
    }
    std::string commandLine = quoted(self);
    for (const std::string& argument : arguments) {
        commandLine += " " + quoted(argument);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return run;
    }
    run.started = true;
    WaitForSingleObject(process.hProcess, INFINITE);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // The counters of a process that has ended, where the system still gives them.
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters))) {
        run.peakBytes = counters.PeakWorkingSetSize;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.exitedNormally = true;
    run.exitCode = static_cast<int>(code);
    if (code != 0) {
        run.ending = "exit " + std::to_string(code);
    }
    return run;
}

uint64_t peakMemoryOfThisProcess() {
    PROCESS_MEMORY_COUNTERS counters{};
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
               ? counters.PeakWorkingSetSize
               : 0;
}

const char* peakMemoryName() {
    return "peak working set";
}

bool gaugeTakesAnyDocumentsFolder() {
    return false;
}
