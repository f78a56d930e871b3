// Arbitrary bytes as a stored route file: cut into lines as the route reader cuts a file (text
// lines, the CR of a CR LF pair dropped, each line cleaned) and imported into the loaded plan,
// whose end points are resolved against a small fixture database and whose distances, profile,
// times and fuel are computed. The file streamed by the reader itself gives exactly that plan.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "fuzz_aircraft.h"
#include "support/fake_host.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpFuzzAircraft();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    installFuzzAircraft();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const StreamedPlan streamed =
        readStreamed(bytes, [](std::istream& in) { return readRouteText(in); });
    std::istringstream file(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(file, line)) {
        lines.push_back(cleanLine(line));
    }
    const bool loaded = importWaypointSections(lines);
    checkStreamed(streamed, loaded);
    // A section needs at least its "[waypoint]" and "freq=" lines.
    if (loaded &&
        (loadedPlan.waypoints.empty() || loadedPlan.waypoints.size() * 2 > lines.size())) {
        __builtin_trap();
    }
    return 0;
}
