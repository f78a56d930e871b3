// Smoke loader: loads MCDU.gau as the simulator does, looks up its two exported records, checks
// the module linkage and the gauge header it lists, finds the face bitmaps and the manifest among
// its resources, runs module init and deinit (which open and close the simulator connection
// through SimConnect.dll) and unloads it. Prints one line per check; exit status 0 when all pass.
//
// It also checks the gauge against the floating-point state of the simulator's threads: the
// routines it can call without panel services (module init and deinit, the text elements' update
// callbacks, the keys' mouse callbacks), called at 24-bit and at 53-bit x87 precision, hand the
// caller's control word back unchanged; and a thread created after the load starts with the
// control word the system gives a new thread, before the gauge was loaded as after (the library
// thread_attach_probe.dll, loaded after the gauge, reads the word at the thread's attach).
// Usage: load_gauge [PATH-OF-MCDU.gau]   (default: MCDU.gau, found by the DLL search order)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/key_table.h"
#include "platform/host_records.h"
#include "platform/x87_control.h"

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

// [SECTION] The floating-point state --------------------------------------------------------------

DWORD WINAPI recordControlWord(void* word) {
    *static_cast<uint16_t*>(word) = readX87ControlWord();
    return 0;
}

// The control word a new thread's own code starts with.
uint16_t newThreadControlWord() {
    uint16_t word = 0;
    HANDLE thread = CreateThread(nullptr, 0, recordControlWord, &word, 0, nullptr);
    if (thread == nullptr) {
        return 0;
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return word;
}

// Calls a routine of the gauge with the x87 precision bits set and checks that it returns with
// the caller's control word; the word is put back as it was for the next check.
template <typename Call> void checkCallerWordKept(const char* what, uint16_t precision, Call call) {
    const uint16_t own = readX87ControlWord();
    const auto caller = static_cast<uint16_t>((own & ~x87PrecisionMask) | precision);
    writeX87ControlWord(caller);
    call();
    const uint16_t returned = readX87ControlWord();
    writeX87ControlWord(own);
    char text[160];
    std::snprintf(text, sizeof text, "%s at %d-bit precision returns with the caller's 0x%04x%s",
                  what, precision == x87Precision24 ? 24 : 53, caller,
                  returned == caller ? "" : " (it changed it)");
    check(returned == caller, text);
}

void checkCallsKeepTheCallersWord(const ModuleLinkage& linkage) {
    const GaugeHeader* header = linkage.gauges[0];
    for (const uint16_t precision : {x87Precision24, x87Precision53}) {
        checkCallerWordKept("module init", precision, [&] { linkage.moduleInit(); });
        // The text elements are the face element's children; without a text buffer from the
        // host an update only reads the screen model.
        ElementHeader** texts = header->elementList[0]->nextElements;
        checkCallerWordKept("the text elements' update callbacks", precision, [&] {
            for (int i = 0; texts != nullptr && texts[i] != nullptr; ++i) {
                auto* element = reinterpret_cast<StringElement*>(texts[i]);
                element->updateCallback(element);
            }
        });
        // With the unit off the keys change next to nothing and ask no panel service; the screen
        // key (a panel-window event) and ON OFF (which would switch the unit on) are left out.
        checkCallerWordKept("the keys' mouse callbacks", precision, [&] {
            const MouseRectangle* rectangles = header->mouseRectangles;
            for (size_t key = 0; key < keyDefinitions.size(); ++key) {
                const std::string name = keyDefinitions[key].name;
                if (name != "SCREEN" && name != "ONOFF") {
                    PixelPoint point{1, 1};
                    rectangles[key + 1].callback(&point, mouseFlagLeftSingle);
                }
            }
        });
        checkCallerWordKept("module deinit", precision, [&] { linkage.moduleDeinit(); });
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "MCDU.gau";
    const uint16_t threadWordBefore = newThreadControlWord();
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

    HMODULE probe = LoadLibraryA("thread_attach_probe.dll");
    const auto probeWord = reinterpret_cast<uint16_t (*)()>(
        reinterpret_cast<void*>(GetProcAddress(probe, "probeControlWordAtThreadAttach")));
    check(probeWord != nullptr, "thread_attach_probe.dll loaded after the gauge");
    const uint16_t threadWordAfter = newThreadControlWord();
    const uint16_t attachWordAfter = probeWord != nullptr ? probeWord() : 0;
    std::printf("     a new thread's control word: 0x%04x before the load; after it 0x%04x at the "
                "thread's attach, 0x%04x in its own code\n",
                threadWordBefore, attachWordAfter, threadWordAfter);
    check(attachWordAfter == threadWordBefore && threadWordAfter == threadWordBefore,
          "a thread created after the load keeps the control word a new thread has");
    checkCallsKeepTheCallersWord(*linkage);

    if (probe != nullptr) {
        FreeLibrary(probe);
    }
    check(FreeLibrary(gauge) != 0, "FreeLibrary");
    std::printf("%s\n", failures == 0 ? "gauge loads" : "gauge does not load cleanly");
    return failures == 0 ? 0 : 1;
}
