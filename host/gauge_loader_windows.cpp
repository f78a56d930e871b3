#include "gauge_loader.h"

#include <windows.h>

#include <algorithm>

GaugeLibraryHandle openGaugeLibrary(const std::string& path, std::string& error) {
    // The loader wants backslashes; the host joins folder and file name with a slash.
    std::string windowsPath = path;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    HMODULE library = LoadLibraryA(windowsPath.c_str());
    if (library == nullptr) {
        error = "cannot load " + windowsPath + " (error " + std::to_string(GetLastError()) + ")";
    }
    return library;
}

void* findGaugeSymbol(GaugeLibraryHandle library, const char* name) {
    if (library == nullptr) {
        return nullptr;
    }
    // The exports are data records; GetProcAddress hands out their addresses as procedures.
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeGaugeLibrary(GaugeLibraryHandle library) {
    if (library != nullptr) {
        FreeLibrary(static_cast<HMODULE>(library));
    }
}

const char* gaugeLibraryFileName() {
    return "MCDU.gau";
}
