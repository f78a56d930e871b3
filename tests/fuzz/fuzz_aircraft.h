// What the fuzzers of the plan readers share: the aircraft at Frankfurt with some fuel on board on
// the fake host, and the fixture database standing in the documents folder itself.
#pragma once

#include "bench_system.h"
#include "flightplan/records.h"
#include "flightplan/startup.h"
#include "support/fake_host.h"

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
