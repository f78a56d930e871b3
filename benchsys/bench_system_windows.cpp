// The Windows host's half of bench_system.h. The gauge calls the real system here (its
// platform layer is platform_windows.cpp) and the stand-in SimConnect.dll, so this side only keeps
// what the host needs: the simulator's main window (class "FS98MAIN") that the gauge's window
// timers are set on, the host's clock, and the SimConnect calls, read back from the log file the
// stand-in library appends to (MCDU_SIMCONNECT_LOG). The documents folder is the one Windows
// reports to the gauge; the host is told which folder that is (--documents), it cannot move it.
#include "bench_system.h"

#include <windows.h>

#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* mainWindowClass = "FS98MAIN";
constexpr const char* simConnectLogVariable = "MCDU_SIMCONNECT_LOG";

HWND mainWindow = nullptr;
uint64_t clockMs = 0;

std::string documentsHostFolder; // "" when the documents folder is unknown

// The log is kept open for reading (sharing writes and deletion with the stand-in library), so
// that looking for new lines after every gauge call costs only a size query.
struct SimConnectLog {
    std::string path;     // "" until the first main window is made
    bool ownFile = false; // made by the host for this process, removed with the main window
    HANDLE file = INVALID_HANDLE_VALUE;
    uint64_t readUpTo = 0; // bytes of the file already taken
    std::string partial;   // the start of a line not yet ended
};

SimConnectLog simConnectLog;
bool simConnectConnected = false;
std::function<void(const std::string&)> flightPlanLoadHook;

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

uint64_t fileSize(HANDLE file) {
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
}

void openSimConnectLog() {
    if (simConnectLog.file != INVALID_HANDLE_VALUE) {
        return;
    }
    simConnectLog.file = CreateFileA(simConnectLog.path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    simConnectLog.readUpTo = simConnectLog.ownFile || simConnectLog.file == INVALID_HANDLE_VALUE
                                 ? 0
                                 : fileSize(simConnectLog.file);
    simConnectLog.partial.clear();
}

void closeSimConnectLog() {
    if (simConnectLog.file != INVALID_HANDLE_VALUE) {
        CloseHandle(simConnectLog.file);
        simConnectLog.file = INVALID_HANDLE_VALUE;
    }
}

// The stand-in library reads the variable through the C runtime the host shares with it, so it is
// set there (_putenv also sets it in the process environment).
void setUpSimConnectLog() {
    if (!simConnectLog.path.empty()) {
        return;
    }
    const char* given = std::getenv(simConnectLogVariable);
    if (given != nullptr && *given != '\0') {
        // A log named by the caller: only what this process adds to it is read.
        simConnectLog.path = given;
        return;
    }
    char base[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof(base), base);
    if (length == 0 || length >= sizeof(base)) {
        base[0] = '\0';
    }
    simConnectLog.path = std::string(base) + "mcdu-bench-" + std::to_string(GetCurrentProcessId()) +
                         "-simconnect.log";
    simConnectLog.ownFile = true;
    DeleteFileA(simConnectLog.path.c_str());
    _putenv((std::string(simConnectLogVariable) + "=" + simConnectLog.path).c_str());
}

const std::string flightPlanLoadPrefix = "simconnect flightplanload \"";

void noteSimConnectCall(const std::string& line) {
    if (line.rfind("simconnect open ", 0) == 0) {
        simConnectConnected = true;
    } else if (line == "simconnect close") {
        simConnectConnected = false;
    } else if (line.rfind(flightPlanLoadPrefix, 0) == 0 &&
               line.size() > flightPlanLoadPrefix.size() && line.back() == '"' &&
               flightPlanLoadHook) {
        flightPlanLoadHook(line.substr(flightPlanLoadPrefix.size(),
                                       line.size() - flightPlanLoadPrefix.size() - 1));
    }
}

} // namespace

std::string benchNativePath(const std::string& windowsPath) {
    // The host runs on the system the gauge's paths are made for.
    return windowsPath;
}

void benchUseDocumentsFolder(const std::string& hostFolder) {
    documentsHostFolder = hostFolder;
}

void benchUseNoDocumentsFolder() {
    documentsHostFolder.clear();
}

void benchCreateMainWindow() {
    setUpSimConnectLog();
    openSimConnectLog();
    if (mainWindow != nullptr) {
        return;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    if (!GetClassInfoA(instance, mainWindowClass, &windowClass)) {
        windowClass = WNDCLASSA{};
        windowClass.lpfnWndProc = mainWindowProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = mainWindowClass;
        RegisterClassA(&windowClass);
    }
    // A top-level window that is never shown: it only carries the gauge's window timers.
    mainWindow =
        CreateWindowExA(0, mainWindowClass, "mcdu-bench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (mainWindow == nullptr) {
        std::cerr << "mcdu-bench: cannot create the main window " << mainWindowClass << " (error "
                  << GetLastError() << "): the gauge's window timers will not run\n";
    }
}

void benchDestroyMainWindow() {
    if (mainWindow != nullptr) {
        DestroyWindow(mainWindow); // its timers end with it
        mainWindow = nullptr;
    }
    closeSimConnectLog();
    if (simConnectLog.ownFile) {
        // Everything in it has been taken: the next load starts a fresh file.
        DeleteFileA(simConnectLog.path.c_str());
    }
}

uint64_t benchClockMs() {
    return clockMs;
}

void benchSetClockMs(uint64_t ms) {
    clockMs = ms;
}

std::vector<std::string> benchTakeSimConnectLog() {
    std::vector<std::string> taken;
    if (simConnectLog.file == INVALID_HANDLE_VALUE) {
        return taken;
    }
    const uint64_t size = fileSize(simConnectLog.file);
    if (size <= simConnectLog.readUpTo) {
        return taken;
    }
    LARGE_INTEGER offset{};
    offset.QuadPart = static_cast<LONGLONG>(simConnectLog.readUpTo);
    std::string bytes(static_cast<size_t>(size - simConnectLog.readUpTo), '\0');
    DWORD read = 0;
    if (!SetFilePointerEx(simConnectLog.file, offset, nullptr, FILE_BEGIN) ||
        !ReadFile(simConnectLog.file, bytes.data(), static_cast<DWORD>(bytes.size()), &read,
                  nullptr)) {
        return taken;
    }
    simConnectLog.readUpTo += read;
    std::string& text = simConnectLog.partial;
    text.append(bytes, 0, read);
    // Only whole lines: the stand-in writes each line with one call, LF last.
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        taken.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    text.erase(0, start);
    for (const std::string& call : taken) {
        noteSimConnectCall(call);
    }
    return taken;
}

bool benchSimConnectIsOpen() {
    return simConnectConnected;
}

void benchOnFlightPlanLoad(std::function<void(const std::string& path)> hook) {
    flightPlanLoadHook = std::move(hook);
}

void benchResetSystem() {
    benchDestroyMainWindow();
    clockMs = 0;
    documentsHostFolder.clear();
    simConnectConnected = false;
    flightPlanLoadHook = nullptr;
}
