// What the fuzzers of the plan readers share: the aircraft at Frankfurt with some fuel on board on
// the fake host, the fixture database standing in the documents folder itself, and the reading of
// the bytes by the streaming reader.
#pragma once

#include <sstream>
#include <string>

#include "bench_system.h"
#include "flightplan/records.h"
#include "flightplan/startup.h"
#include "support/fake_host.h"
#include "support/same_plan.h"

// The aircraft's variables; the performance figures come from its title.
inline void installFuzzAircraft() {
    installFakeHost();
    fakeHost.texts["A:TITLE, String"] = "KVVosk_kv_A320_CFM56";
    fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 50.0333;
    fakeHost.numbers["A:GPS POSITION LON, degrees"] = 8.5706;
    fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 12000;
}

// Once per fuzzer: the database folder and the aircraft's identity.
inline void setUpFuzzAircraft() {
    benchUseDocumentsFolder(MCDU_FUZZ_NAVDATA_DIR);
    navDataFolder = benchDocumentsWindowsPath;
    installFuzzAircraft();
    initAircraftIdentity();
}

// The loaded plan the streaming reader makes of the bytes, and whether it loaded; the loaded
// plan is then fresh again for the reader of the lines the fuzzer checks it against.
struct StreamedPlan {
    bool loaded = false;
    FlightPlan plan;
};
template <typename Reader> StreamedPlan readStreamed(const std::string& bytes, Reader reader) {
    std::istringstream streamed(bytes);
    loadedPlan = FlightPlan{};
    StreamedPlan result;
    result.loaded = reader(streamed);
    result.plan = loadedPlan;
    loadedPlan = FlightPlan{};
    return result;
}

// The streamed reading gave exactly what the reading of the lines gave.
inline void checkStreamed(const StreamedPlan& streamed, bool loaded) {
    if (streamed.loaded != loaded || !samePlan(streamed.plan, loadedPlan)) {
        __builtin_trap();
    }
}
