// Arbitrary bytes as a stored route file: cut into lines as the route reader cuts a file (text
// lines, the CR of a CR LF pair dropped, each line cleaned) and imported into the loaded plan,
// whose end points are resolved against a small fixture database and whose distances, profile,
// times and fuel are computed.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "bench_system.h"
#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "flightplan/startup.h"
#include "support/fake_host.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

// The aircraft at Frankfurt with some fuel on board; the performance figures from the title.
void installAircraft() {
    installFakeHost();
    fakeHost.texts["A:TITLE, String"] = "KVVosk_kv_A320_CFM56";
    fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 50.0333;
    fakeHost.numbers["A:GPS POSITION LON, degrees"] = 8.5706;
    fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 12000;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The fixture database stands in the documents folder itself.
    benchUseDocumentsFolder(MCDU_FUZZ_NAVDATA_DIR);
    navDataFolder = benchDocumentsWindowsPath;
    installAircraft();
    initAircraftIdentity();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    installAircraft();
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(file, line)) {
        lines.push_back(cleanLine(line));
    }
    const bool loaded = importWaypointSections(lines);
    // A section needs at least its "[waypoint]" and "freq=" lines.
    if (loaded &&
        (loadedPlan.waypoints.empty() || loadedPlan.waypoints.size() * 2 > lines.size())) {
        __builtin_trap();
    }
    return 0;
}
