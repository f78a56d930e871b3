// A stand-in for the simulator-connection library SimConnect.dll, for running the gauge outside
// the simulator. It exports the three functions the gauge imports and records each call as one
// line of the bench's event format, appended to the file named by the environment variable
// MCDU_SIMCONNECT_LOG (nothing is recorded when it is unset):
//   simconnect open "NAME"
//   simconnect close
//   simconnect flightplanload "PATH"
// Every call succeeds (returns S_OK); the connection handle is the address of a private token.
#define MCDU_SIMCONNECT_STANDIN 1
#include "platform/simconnect_api.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int connectionToken = 0;

void record(const std::string& line) {
    const char* logPath = std::getenv("MCDU_SIMCONNECT_LOG");
    if (logPath == nullptr || *logPath == '\0') {
        return;
    }
    // Opened and closed per call, so the log is complete whenever the process stops.
    std::FILE* log = std::fopen(logPath, "ab");
    if (log == nullptr) {
        return;
    }
    std::fputs((line + "\n").c_str(), log);
    std::fclose(log);
}

std::string quoted(const char* text) {
    std::string result(1, '"');
    result += text == nullptr ? "" : text;
    result += '"';
    return result;
}

} // namespace

SimConnectResult __stdcall SimConnect_Open(void** handle, const char* name, void*, uint32_t, void*,
                                           uint32_t) {
    record("simconnect open " + quoted(name));
    if (handle != nullptr) {
        *handle = &connectionToken;
    }
    return 0;
}

SimConnectResult __stdcall SimConnect_Close(void*) {
    record("simconnect close");
    return 0;
}

SimConnectResult __stdcall SimConnect_FlightPlanLoad(void*, const char* path) {
    record("simconnect flightplanload " + quoted(path));
    return 0;
}
