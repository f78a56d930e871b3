#include "host_os.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

std::string executableFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (length == 0 || length >= sizeof(path)) {
        return "";
    }
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? "" : folder.substr(0, slash);
}

std::string makeTemporaryFolder(const std::string& namePrefix) {
    char base[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof(base), base);
    if (length == 0 || length >= sizeof(base)) {
        return "";
    }
    // A name of the process id and a counter, created exclusively (CreateDirectoryA fails on an
    // existing folder).
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string folder = std::string(base) + namePrefix +
                                   std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return "";
        }
    }
    return "";
}

void useBinaryStandardStreams() {
    // The C runtime opens them in text mode, which would turn LF into CR LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
