// The module's seam to the operating system and the simulator-connection library. One
// implementation per target is built: platform_windows.cpp on Windows (the real calls),
// platform_bench.cpp on the bench host. Nothing else in the module includes a system header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_records.h"

using WindowHandle = void*;
using TimerProcedure = void(MCDU_HOSTAPI*)(WindowHandle window, uint32_t message, uintptr_t timerId,
                                           uint32_t time);

// Window timers on a top-level window (FindWindowA, SetTimer, KillTimer).
WindowHandle findWindowByClass(const char* className);
void setWindowTimer(WindowHandle window, uintptr_t timerId, uint32_t periodMs,
                    TimerProcedure procedure);
void killWindowTimer(WindowHandle window, uintptr_t timerId);

// The user's documents folder (SHGetFolderPathA with CSIDL_PERSONAL); false when unknown.
bool getDocumentsFolder(std::string& path);

// Whether the file system knows the path (GetFileAttributesA succeeds).
bool pathAttributesKnown(const std::string& path);

// Creates one folder level (CreateDirectoryA with default security); the outcome is not reported.
void createFolder(const std::string& path);

// The entries that match a pattern such as "C:\Folder\*.TXT", letter case ignored
// (FindFirstFileA, FindNextFileA, FindClose), in the order the search returns them.
struct FoundFile {
    std::string name;
    bool isDirectory = false;
};
std::vector<FoundFile> findFiles(const std::string& pattern);
// The same entries handed to visit one at a time, in the same order, with no list of them held.
void visitFiles(const std::string& pattern, const std::function<void(const FoundFile&)>& visit);

// UTF-16 to UTF-8 (WideCharToMultiByte with CP_UTF8 and no flags): with no output buffer the
// byte count, else the bytes written.
int utf16ToUtf8(const char16_t* text, int length, char* output, int outputSize);

// The path a file stream opens for a path the module built (a Windows path).
std::string nativePath(const std::string& path);
// Whether a path as nativePath gives it names a folder (GetFileAttributesA with the directory
// attribute). Some systems open a folder as a file stream, whose reading then fails.
bool isFolder(const std::string& hostPath);

// Puts the file at source in the place of target, replacing a file there, in one step (MoveFileExA
// with MOVEFILE_REPLACE_EXISTING): a reader of target finds either the old file or the new one.
// False when it could not (target a folder, a locked file, another volume): both stay as they were.
bool replaceFile(const std::string& source, const std::string& target);

// The floating-point state the module computes in. The thread that calls the module (the
// simulator's, the connection library's) brings its own: on 32-bit Windows its x87 control word
// may ask for 24-bit or 53-bit precision (a Direct3D renderer sets 24-bit), and the C runtime's
// conversions and mathematical functions, built for the x87 unit, follow it. Entering sets the
// module's state (64-bit precision, round to nearest, the caller's exception masks) and returns
// the caller's, which leaving puts back. Nothing on the bench. See platform/entry_point.h.
using CallerFpState = uint32_t;
CallerFpState enterModuleFpState();
void leaveModuleFpState(CallerFpState callerState);

// The simulator-connection library.
using SimConnectHandle = void*;
int32_t simConnectOpen(SimConnectHandle* handle, const char* name, WindowHandle window,
                       uint32_t userEventId, void* eventHandle, uint32_t configIndex);
int32_t simConnectClose(SimConnectHandle handle);
int32_t simConnectFlightPlanLoad(SimConnectHandle handle, const char* path);
