// The stand-in system of the Linux bench: one shared instance for the gauge library and the host.
#include "bench_system.h"

#include <algorithm>
#include <cctype>

#include "bench_clock.h"

namespace {

int mainWindowToken = 0;
bool mainWindowExists = false;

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
    startClockTimer(window, timerId, periodMs, procedure);
}

void benchKillTimer(BenchWindow window, uintptr_t timerId) {
    if (window == nullptr || window != &mainWindowToken) {
        return;
    }
    stopClockTimer(window, timerId);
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
    stopAllClockTimers();
}

void benchAttachGauge(void*) {
    // The gauge's platform layer calls this system: there is nothing to attach.
}

bool benchFireNextTimer(uint64_t limitMs) {
    const std::optional<DueTimer> timer = takeNextDueTimer(limitMs);
    if (!timer) {
        return false;
    }
    if (timer->procedure != nullptr) {
        timer->procedure(timer->window, windowsTimerMessage, timer->timerId,
                         static_cast<uint32_t>(benchClockMs()));
    }
    return true;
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
    resetClock();
    documentsKnown = true;
    documentsHostFolder.clear();
    simConnectLog.clear();
    simConnectConnected = false;
    flightPlanLoadHook = nullptr;
}
