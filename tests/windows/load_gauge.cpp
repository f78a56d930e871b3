// Smoke loader: loads MCDU.gau as the simulator does, looks up its two exported records, checks
// the module linkage and the gauge header it lists, finds the face bitmaps and the manifest among
// its resources, runs module init and deinit (which open and close the simulator connection
// through SimConnect.dll) and unloads it. Prints one line per check; exit status 0 when all pass.
// Usage: load_gauge [PATH-OF-MCDU.gau]   (default: MCDU.gau, found by the DLL search order)
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/host_records.h"

namespace {

int failures = 0;

void check(bool passed, const char* what) {
    std::printf("%s %s\n", passed ? "ok  " : "FAIL", what);
    failures += passed ? 0 : 1;
}

template <typename Record> Record* exportedRecord(HMODULE library, const char* name) {
    // The exports are data; GetProcAddress hands out their addresses as procedure addresses.
    return reinterpret_cast<Record*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

void checkBitmap(HMODULE library, int id) {
    char what[96];
    HRSRC resource = FindResourceA(library, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)); // RT_BITMAP
    const BITMAPINFOHEADER* info = nullptr;
    if (resource != nullptr && SizeofResource(library, resource) >= sizeof(BITMAPINFOHEADER)) {
        info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(library, resource)));
    }
    if (info == nullptr) {
        std::snprintf(what, sizeof what, "bitmap %d present", id);
        check(false, what);
        return;
    }
    std::snprintf(what, sizeof what, "bitmap %d is %ldx%ld, %d bits per pixel", id, info->biWidth,
                  info->biHeight, info->biBitCount);
    check(info->biWidth == 455 && info->biHeight == 686 && info->biBitCount == 8, what);
}

} // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "MCDU.gau";
    HMODULE gauge = LoadLibraryA(path);
    if (gauge == nullptr) {
        std::printf("FAIL LoadLibraryA(\"%s\"): error %lu\n", path, GetLastError());
        return 1;
    }
    // LoadLibraryA succeeds only when the library's DllMain returned TRUE.
    check(true, "LoadLibraryA loaded the gauge (DllMain returned TRUE)");

    char simConnectPath[MAX_PATH] = "";
    HMODULE simConnect = GetModuleHandleA("SimConnect.dll");
    if (simConnect != nullptr) {
        GetModuleFileNameA(simConnect, simConnectPath, sizeof simConnectPath);
    }
    std::printf("     SimConnect.dll bound from %s\n", simConnect ? simConnectPath : "nowhere");
    check(simConnect != nullptr, "SimConnect.dll loaded with the gauge");

    auto* linkage = exportedRecord<ModuleLinkage>(gauge, "Linkage");
    auto* imports = exportedRecord<ModuleImports>(gauge, "ImportTable");
    check(linkage != nullptr, "GetProcAddress(\"Linkage\")");
    check(imports != nullptr, "GetProcAddress(\"ImportTable\")");
    if (linkage == nullptr || imports == nullptr) {
        FreeLibrary(gauge);
        return 1;
    }

    check(linkage->moduleId == 0x13, "Linkage: module id 0x13");
    check(linkage->moduleVersion == 0x900, "Linkage: module version 0x900");
    check(linkage->flags == 0 && linkage->status == 0, "Linkage: flags and status 0");
    check(linkage->moduleInit != nullptr && linkage->moduleDeinit != nullptr,
          "Linkage: module init and deinit routines");
    const GaugeHeader* header = linkage->gauges[0];
    check(header != nullptr && linkage->gauges[1] == nullptr, "Linkage: one gauge header");
    if (header != nullptr) {
        check(header->gaugeName != nullptr && std::strcmp(header->gaugeName, "MCDU") == 0,
              "gauge header: name \"MCDU\"");
        check(header->headerVersion == 0x320 && header->horizontalSize == 455,
              "gauge header: version 0x320, width 455");
        const ElementHeader* face = header->elementList ? header->elementList[0] : nullptr;
        check(face != nullptr && face->elementType == 0 && face->resourceId == 256,
              "gauge header: face element shows bitmap 256");
        check(header->mouseRectangles != nullptr && header->gaugeCallback != nullptr,
              "gauge header: mouse rectangles and gauge callback");
    }
    check(imports->panels.id == 0xF && imports->panels.pointer == nullptr && imports->end.id == 0 &&
              imports->end.pointer == nullptr,
          "ImportTable: entry 0xF awaiting the panel services, then the end entry");

    checkBitmap(gauge, 256);
    checkBitmap(gauge, 40256);
    check(FindResourceA(gauge, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(24)) != nullptr,
          "manifest resource 2");

    linkage->moduleInit();
    check(true, "module init returned (SimConnect_Open)");
    linkage->moduleDeinit();
    check(true, "module deinit returned (SimConnect_Close)");

    check(FreeLibrary(gauge) != 0, "FreeLibrary");
    std::printf("%s\n", failures == 0 ? "gauge loads" : "gauge does not load cleanly");
    return failures == 0 ? 0 : 1;
}
