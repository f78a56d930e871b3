// Arbitrary bytes as a simulator flight-plan file: read as the plan reader reads a file (text
// lines, the CR of a CR LF pair dropped, each line cleaned, the lines inside the plan element
// kept) and parsed into the loaded plan, whose end points are resolved against a small fixture
// database and whose distances, profile, times and fuel are computed. The file streamed by the
// reader itself gives exactly that plan.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "fuzz_aircraft.h"
#include "support/fake_host.h"

namespace {

bool hasControlOrHighByte(const std::string& text) {
    for (const char c : text) {
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpFuzzAircraft();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    installFuzzAircraft();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const StreamedPlan streamed =
        readStreamed(bytes, [](std::istream& in) { return readFsFlightPlan(in); });
    std::istringstream file(bytes);
    const std::vector<std::string> lines = readPlanElementLines(file);
    const bool loaded = parseFsFlightPlan(lines);
    checkStreamed(streamed, loaded);
    // A waypoint block needs its opening and its closing line; cleaned lines hold no NUL and no
    // byte from 0x80 on, and neither does a value taken from them.
    if (loaded != !loadedPlan.waypoints.empty() || loadedPlan.waypoints.size() * 2 > lines.size()) {
        __builtin_trap();
    }
    for (const Waypoint& w : loadedPlan.waypoints) {
        if (hasControlOrHighByte(w.ident) || hasControlOrHighByte(w.region) ||
            hasControlOrHighByte(w.airway) || w.kind < 0 || w.kind > kindUnknown) {
            __builtin_trap();
        }
    }
    if (hasControlOrHighByte(loadedPlan.title) ||
        hasControlOrHighByte(loadedPlan.destinationName)) {
        __builtin_trap();
    }
    return 0;
}
