#include "large_file_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

ChildRun runThisProgram(const std::vector<std::string>& arguments) {
    ChildRun run;
    std::vector<char*> argv;
    const std::string self = "/proc/self/exe";
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return run;
    }
    run.started = true;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        run.ending = "lost";
        return run;
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The child's peak, even when it was ended by a signal.
    run.peakBytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
    run.exitedNormally = WIFEXITED(status);
    run.exitCode = run.exitedNormally ? WEXITSTATUS(status) : -1;
    if (!run.exitedNormally) {
        run.ending = "signal " + std::to_string(WTERMSIG(status));
    } else if (run.exitCode != 0) {
        run.ending = "exit " + std::to_string(run.exitCode);
    }
    return run;
}

uint64_t peakMemoryOfThisProcess() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? static_cast<uint64_t>(usage.ru_maxrss) * 1024 : 0;
}

const char* peakMemoryName() {
    return "peak resident set";
}

bool gaugeTakesAnyDocumentsFolder() {
    return true;
}
