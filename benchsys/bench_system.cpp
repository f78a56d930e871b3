// The stand-in system of the Linux bench: one shared instance for the gauge library and the host.
#include "bench_system.h"

#include <algorithm>
#include <cctype>

namespace {

// One running timer. The period is at least 1 and nextDueMs is an absolute time on clockMs, so a
// timer set at 500 with period 1000 is first due at 1500.
struct BenchTimer {
    uintptr_t timerId = 0;
    uint32_t periodMs = 0;
    uint64_t nextDueMs = 0;
    uint64_t sequence = 0; // equal due times fire in the order the timers were set
    BenchTimerProcedure procedure = nullptr;
};

// Only the address counts: it serves as the window handle that benchFindWindow gives out and the
// timer calls compare against.
int mainWindowToken = 0;
bool mainWindowExists = false;
std::vector<BenchTimer> timers;
// Rises with each timer set and each firing, so a timer that has just fired queues behind others
// due at the same time.
uint64_t timerSequence = 0;
uint64_t clockMs = 0;

bool documentsKnown = true;
// Kept without a trailing slash, except for the root "/". While it is empty, paths in the
// documents folder have no host path.
std::string documentsHostFolder;

std::vector<std::string> simConnectLog;
bool simConnectConnected = false;
std::function<void(const std::string&)> flightPlanLoadHook;

constexpr uint32_t windowsTimerMessage = 0x0113;

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string withForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// A drive letter and colon are enough, so "C:x.pln" counts as absolute too, as does a path
// starting with either slash.
bool isAbsoluteWindowsPath(const std::string& path) {
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        return true;
    }
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

} // namespace

BenchWindow benchFindWindow(const char* className) {
    if (mainWindowExists && className != nullptr && std::string(className) == "FS98MAIN") {
        return &mainWindowToken;
    }
    return nullptr;
}

void benchSetTimer(BenchWindow window, uintptr_t timerId, uint32_t periodMs,
                   BenchTimerProcedure procedure) {
    if (window == nullptr || window != &mainWindowToken || !mainWindowExists) {
        return;
    }
    BenchTimer timer;
    timer.timerId = timerId;
    // A period of 0 would leave the timer due at the same time after each firing, and a caller
    // firing up to a limit would never finish.
    timer.periodMs = periodMs == 0 ? 1 : periodMs;
    timer.nextDueMs = clockMs + timer.periodMs;
    timer.sequence = timerSequence++;
    timer.procedure = procedure;
    // Replacing restarts the period from the current clock and takes a new sequence number, so the
    // entry loses its old place among equal due times.
    for (BenchTimer& existing : timers) {
        if (existing.timerId == timerId) {
            existing = timer; // the same id on the same window replaces the running timer
            return;
        }
    }
    timers.push_back(timer);
}

void benchKillTimer(BenchWindow window, uintptr_t timerId) {
    if (window == nullptr || window != &mainWindowToken) {
        return;
    }
    std::erase_if(timers, [timerId](const BenchTimer& t) { return t.timerId == timerId; });
}

bool benchDocumentsFolder(std::string& path) {
    // The caller's path stays untouched when the folder is unknown.
    if (!documentsKnown) {
        return false;
    }
    path = benchDocumentsWindowsPath;
    return true;
}

std::string benchNativePath(const std::string& windowsPath) {
    const std::string documents = benchDocumentsWindowsPath;
    if (documentsKnown && !documentsHostFolder.empty() && windowsPath.size() >= documents.size() &&
        lowerAscii(windowsPath.substr(0, documents.size())) == lowerAscii(documents) &&
        (windowsPath.size() == documents.size() || windowsPath[documents.size()] == '\\')) {
        return documentsHostFolder + withForwardSlashes(windowsPath.substr(documents.size()));
    }
    if (isAbsoluteWindowsPath(windowsPath)) {
        // An absolute path outside the mapped folder has no place on the host; the empty string
        // tells the caller so.
        return "";
    }
    return withForwardSlashes(windowsPath);
}

void benchSimConnectOpen(const std::string& name) {
    simConnectConnected = true;
    simConnectLog.push_back("simconnect open \"" + name + "\"");
}

void benchSimConnectClose() {
    simConnectConnected = false;
    simConnectLog.push_back("simconnect close");
}

void benchSimConnectFlightPlanLoad(const std::string& path) {
    simConnectLog.push_back("simconnect flightplanload \"" + path + "\"");
    if (flightPlanLoadHook) {
        flightPlanLoadHook(path);
    }
}

void benchUseDocumentsFolder(const std::string& hostFolder) {
    documentsKnown = true;
    documentsHostFolder = hostFolder;
    // The rest of a mapped path brings its own leading slash, so a trailing one here would be
    // doubled.
    while (documentsHostFolder.size() > 1 && documentsHostFolder.back() == '/') {
        documentsHostFolder.pop_back();
    }
}

void benchUseNoDocumentsFolder() {
    documentsKnown = false;
    documentsHostFolder.clear();
}

void benchCreateMainWindow() {
    mainWindowExists = true;
}

void benchDestroyMainWindow() {
    mainWindowExists = false;
    timers.clear();
}

uint64_t benchClockMs() {
    return clockMs;
}

void benchSetClockMs(uint64_t ms) {
    // Moving the clock fires nothing. Timers it passes stay overdue until benchFireNextTimer picks
    // them.
    clockMs = ms;
}

std::optional<uint64_t> benchNextTimerDue() {
    std::optional<uint64_t> due;
    for (const BenchTimer& t : timers) {
        if (!due || t.nextDueMs < *due) {
            due = t.nextDueMs;
        }
    }
    return due;
}

bool benchFireNextTimer(uint64_t limitMs) {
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
        return false;
    }
    // An overdue timer must not turn the clock back: with the clock at 1500 and a due time of
    // 1000, it stays at 1500.
    clockMs = std::max(clockMs, next->nextDueMs);
    // Counted from the old due time rather than the clock, so the rhythm does not drift and missed
    // periods fire one call at a time.
    next->nextDueMs += next->periodMs;
    next->sequence = timerSequence++;
    // Copied, with the entry already rescheduled, because the procedure may set or kill timers,
    // which can move or erase entries and leave the iterator dangling.
    const BenchTimerProcedure procedure = next->procedure;
    const uintptr_t timerId = next->timerId;
    if (procedure != nullptr) {
        procedure(&mainWindowToken, windowsTimerMessage, timerId, static_cast<uint32_t>(clockMs));
    }
    return true;
}

std::vector<BenchTimerInfo> benchRunningTimers() {
    std::vector<BenchTimerInfo> running;
    for (const BenchTimer& t : timers) {
        running.push_back({t.timerId, t.periodMs, t.nextDueMs});
    }
    // Sorted by id, so the result does not depend on the order in which timers were set.
    std::sort(running.begin(), running.end(), [](const BenchTimerInfo& a, const BenchTimerInfo& b) {
        return a.timerId < b.timerId;
    });
    return running;
}

std::vector<std::string> benchTakeSimConnectLog() {
    std::vector<std::string> taken;
    taken.swap(simConnectLog);
    return taken;
}

bool benchSimConnectIsOpen() {
    return simConnectConnected;
}

void benchOnFlightPlanLoad(std::function<void(const std::string& path)> hook) {
    flightPlanLoadHook = std::move(hook);
}

void benchResetSystem() {
    mainWindowExists = false;
    timers.clear();
    timerSequence = 0;
    clockMs = 0;
    // The documents folder is known again but has no host folder, so benchUseDocumentsFolder has
    // to follow before paths in it can be mapped.
    documentsKnown = true;
    documentsHostFolder.clear();
    simConnectLog.clear();
    simConnectConnected = false;
    flightPlanLoadHook = nullptr;
}
