// A library that records the x87 control word each new thread has when the loader tells the
// libraries of the process about it (DLL_THREAD_ATTACH), for the smoke loader: loaded after the
// gauge, it sees the word after the gauge's own thread-attach code (its runtime's TLS callbacks and
// DllMain) has run.
#include <windows.h>

#include <cstdint>

#include "platform/x87_control.h"

namespace {

volatile uint16_t wordAtThreadAttach = 0;

} // namespace

extern "C" __declspec(dllexport) uint16_t probeControlWordAtThreadAttach() {
    return wordAtThreadAttach;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_THREAD_ATTACH) {
        wordAtThreadAttach = readX87ControlWord();
    }
    return TRUE;
}
