// The Windows host's half of bench_system.h. The gauge calls the real system here (its
// platform layer is platform_windows.cpp) and the stand-in SimConnect.dll, so this side only keeps
// what the host needs: the simulator's main window (class "FS98MAIN") that the gauge's window
// timers are set on, the gauge's timers on the simulated clock, and the SimConnect calls, read back
// from the log file the stand-in library appends to (MCDU_SIMCONNECT_LOG). The documents folder is
// the one Windows reports to the gauge; the host is told which folder that is (--documents), it
// cannot move it.
//
// The window timers. The system would fire them on the wall clock, and the bench's time is the
// simulated clock, on which the timers fall due at the same moments as on the Linux bench. So the
// host takes the gauge's SetTimer and KillTimer calls: the two entries of the gauge's import table
// lead to functions of the host, which pass each call on to the system (the timer runs there as
// ever) and keep the timer on the simulated clock too. The host fires a timer at its moments on
// that clock by dispatching a WM_TIMER message for it (DispatchMessageA calls the timer's
// procedure, as the simulator's message loop does); the WM_TIMER messages the system itself posts
// on the wall clock are taken off the queue unanswered.
#include "bench_system.h"

#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "bench_clock.h"

namespace {

constexpr const char* mainWindowClass = "FS98MAIN";
constexpr const char* simConnectLogVariable = "MCDU_SIMCONNECT_LOG";

HWND mainWindow = nullptr;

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

// What the gauge's calls of SetTimer and KillTimer lead to.
UINT_PTR WINAPI gaugeSetTimer(HWND window, UINT_PTR timerId, UINT periodMs, TIMERPROC procedure) {
    const UINT_PTR started = SetTimer(window, timerId, periodMs, procedure);
    if (started != 0) {
        // A timer of no window has the id the system gave it.
        startClockTimer(
            window, window != nullptr ? timerId : started, periodMs,
            reinterpret_cast<BenchTimerProcedure>(reinterpret_cast<void (*)()>(procedure)));
    }
    return started;
}

BOOL WINAPI gaugeKillTimer(HWND window, UINT_PTR timerId) {
    stopClockTimer(window, timerId);
    return KillTimer(window, timerId);
}

// Points every entry of the module's import address table that holds the address `original` at
// `replacement`; false when no entry holds it.
bool redirectImports(HMODULE module, uintptr_t original, uintptr_t replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dosHeader = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (original == 0 || dosHeader->e_magic != IMAGE_DOS_SIGNATURE) {
        return false;
    }
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dosHeader->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (headers->Signature != IMAGE_NT_SIGNATURE || imports.VirtualAddress == 0) {
        return false;
    }
    bool redirected = false;
    for (auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
             slot->u1.Function != 0; ++slot) {
            if (slot->u1.Function != original) {
                continue;
            }
            DWORD protection = 0;
            if (VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE,
                               &protection)) {
                slot->u1.Function = replacement;
                VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), protection,
                               &protection);
                redirected = true;
            }
        }
    }
    return redirected;
}

// The messages waiting for the host's thread: the system's WM_TIMER messages go unanswered (the
// host fires the timers on the simulated clock), any other is dispatched.
void handleWaitingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_TIMER) {
            DispatchMessageA(&message);
        }
    }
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
    stopAllClockTimers();
    handleWaitingMessages();
    closeSimConnectLog();
    if (simConnectLog.ownFile) {
        // Everything in it has been taken: the next load starts a fresh file.
        DeleteFileA(simConnectLog.path.c_str());
    }
}

void benchAttachGauge(void* library) {
    const HMODULE system = GetModuleHandleA("user32.dll");
    const auto systemProcedure = [&](const char* name) {
        return system != nullptr ? reinterpret_cast<uintptr_t>(GetProcAddress(system, name)) : 0;
    };
    const auto gauge = static_cast<HMODULE>(library);
    const bool setTaken = redirectImports(gauge, systemProcedure("SetTimer"),
                                          reinterpret_cast<uintptr_t>(&gaugeSetTimer));
    const bool killTaken = redirectImports(gauge, systemProcedure("KillTimer"),
                                           reinterpret_cast<uintptr_t>(&gaugeKillTimer));
    if (!setTaken || !killTaken) {
        std::cerr << "mcdu-bench: the gauge imports no SetTimer or KillTimer from USER32: the "
                     "bench cannot run its window timers on the simulated clock\n";
    }
}

bool benchFireNextTimer(uint64_t limitMs) {
    handleWaitingMessages();
    const std::optional<DueTimer> timer = takeNextDueTimer(limitMs);
    if (!timer) {
        return false;
    }
    MSG message{};
    message.hwnd = static_cast<HWND>(timer->window);
    message.message = WM_TIMER;
    message.wParam = timer->timerId;
    message.lParam = reinterpret_cast<LPARAM>(timer->procedure);
    message.time = static_cast<DWORD>(benchClockMs());
    DispatchMessageA(&message);
    return true;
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
    resetClock();
    documentsHostFolder.clear();
    simConnectConnected = false;
    flightPlanLoadHook = nullptr;
}
