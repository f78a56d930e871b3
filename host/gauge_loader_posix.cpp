#include "gauge_loader.h"

#include <dlfcn.h>

GaugeLibraryHandle openGaugeLibrary(const std::string& path, std::string& error) {
    // Every symbol resolved now, and kept local, so that two gauges cannot see each other. An
    // empty path names the running program itself (the benchmarks link the module into it).
    void* library = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + path;
    }
    return library;
}

void* findGaugeSymbol(GaugeLibraryHandle library, const char* name) {
    return library == nullptr ? nullptr : dlsym(library, name);
}

void closeGaugeLibrary(GaugeLibraryHandle library) {
    if (library != nullptr) {
        dlclose(library);
    }
}

const char* gaugeLibraryFileName() {
    return "MCDU.so";
}
