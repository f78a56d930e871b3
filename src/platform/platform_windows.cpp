// The Windows target of the platform layer: the module runs inside the simulator's process, so
// every service is the real system call (or the simulator-connection library's function).
#include "platform/platform.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/simconnect_api.h"
#include "platform/x87_control.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

WindowHandle findWindowByClass(const char* className) {
    return FindWindowA(className, nullptr);
}

void setWindowTimer(WindowHandle window, uintptr_t timerId, uint32_t periodMs,
                    TimerProcedure procedure) {
    // TimerProcedure has the TIMERPROC layout (__stdcall, window, message, id, time, all 32 bits
    // wide); only the declared parameter types differ, so the call goes through unchanged. The
    // detour through void(*)() is the conversion the compiler accepts between the two types.
    const auto timerProc = reinterpret_cast<TIMERPROC>(reinterpret_cast<void (*)()>(procedure));
    SetTimer(static_cast<HWND>(window), timerId, periodMs, timerProc);
}

void killWindowTimer(WindowHandle window, uintptr_t timerId) {
    KillTimer(static_cast<HWND>(window), timerId);
}

bool getDocumentsFolder(std::string& path) {
    char buffer[MAX_PATH] = {};
    const HRESULT result = SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, buffer);
    if (result < 0) {
        return false;
    }
    path = buffer;
    return true;
}

bool pathAttributesKnown(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void createFolder(const std::string& path) {
    CreateDirectoryA(path.c_str(), nullptr);
}

std::vector<FoundFile> findFiles(const std::string& pattern) {
    std::vector<FoundFile> found;
    visitFiles(pattern, [&](const FoundFile& file) { found.push_back(file); });
    return found;
}

void visitFiles(const std::string& pattern, const std::function<void(const FoundFile&)>& visit) {
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    // The search is closed however the visit ends (memory may run out on the way).
    try {
        FoundFile file;
        do {
            file.name = entry.cFileName;
            file.isDirectory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            visit(file);
        } while (FindNextFileA(search, &entry));
    } catch (...) {
        FindClose(search);
        throw;
    }
    FindClose(search);
}

int utf16ToUtf8(const char16_t* text, int length, char* output, int outputSize) {
    return WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text), length, output,
                               outputSize, nullptr, nullptr);
}

std::string nativePath(const std::string& path) {
    return path;
}

bool isFolder(const std::string& hostPath) {
    const DWORD attributes = GetFileAttributesA(hostPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool replaceFile(const std::string& source, const std::string& target) {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

CallerFpState enterModuleFpState() {
    // The precision and rounding under which the C runtime's conversions and mathematical
    // functions give the results of the 64-bit bench; the exception masks stay the caller's.
    const uint16_t caller = readX87ControlWord();
    const auto module = static_cast<uint16_t>((caller & ~(x87PrecisionMask | x87RoundingMask)) |
                                              x87Precision64 | x87RoundToNearest);
    if (module != caller) {
        writeX87ControlWord(module);
    }
    return caller;
}

void leaveModuleFpState(CallerFpState callerState) {
    const auto caller = static_cast<uint16_t>(callerState);
    if (readX87ControlWord() != caller) {
        writeX87ControlWord(caller);
    }
}

int32_t simConnectOpen(SimConnectHandle* handle, const char* name, WindowHandle window,
                       uint32_t userEventId, void* eventHandle, uint32_t configIndex) {
    return SimConnect_Open(handle, name, window, userEventId, eventHandle, configIndex);
}

int32_t simConnectClose(SimConnectHandle handle) {
    return SimConnect_Close(handle);
}

int32_t simConnectFlightPlanLoad(SimConnectHandle handle, const char* path) {
    return SimConnect_FlightPlanLoad(handle, path);
}
