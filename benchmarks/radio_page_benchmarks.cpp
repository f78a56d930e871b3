// Costs of the RADIO NAV page on the bench host's panel services: its frame (six simulator reads
// through the bench's evaluator, the page's draw function and the update callbacks of the 26 text
// elements) for each kind of entry, and the RAD NAV key taking the navaid of a waypoint selected
// on ROUTE PROGRESS, which searches the generated navigation database inside the click.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "benchmark_session.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "nav_database_generator.h"
#include "pages/radio_frequencies.h"

namespace {

// Element 14 is the data line R1, element 13 the data line L1.
constexpr int dataL1Element = 13;
constexpr int dataR1Element = 14;

struct EntryCase {
    const char* name;
    int32_t freq;
    const char* ident;
    int32_t kind;
    const char* field; // what R1 shows
};

const EntryCase entryCases[] = {
    {"empty", 0, "", kindAny, "[   ]"},
    {"VOR", 1134500, "KEN", kindVor, "[KEN/113.45]"},
    {"NDB", 3500, "KR", kindNdb, "[KR/350.0]"},
    {"airport", 0, "KJFK", kindAirport, "[   ]"},
};

void radioNavPageFrame(benchmark::State& state) {
    const EntryCase& c = entryCases[state.range(0)];
    installActivePlan(100);
    showPage(pageRadioNav);
    radioEntry.set(c.freq, c.ident, c.kind);
    runUnitFrame();
    if (std::strstr(elementText(dataR1Element), c.field) == nullptr ||
        std::strlen(elementText(dataL1Element)) == 0) {
        state.SkipWithError("the RADIO NAV page did not draw its entry and radios");
        return;
    }
    runFrames(state);
    state.SetLabel(std::string("entry ") + c.name);
}
BENCHMARK(radioNavPageFrame)->Name("frame/RADIO_NAV")->DenseRange(0, 3);

// The RAD NAV key with a VOR of the 100-waypoint active plan selected on ROUTE PROGRESS: the
// waypoint is completed from its database file before its frequency becomes the entry.
void radNavKeyFromRouteProgress(benchmark::State& state) {
    installActivePlan(100);
    // Line 2 of the first sub-page names a VOR that the generated database holds.
    activePlan.waypoints[2].ident = benchmarkVorIdent;
    activePlan.waypoints[2].kind = kindVor;
    for (auto _ : state) {
        currentPage = pageRouteProgress;
        planListSubPage = 0;
        pendingLineKey = 2;
        prepareRadioEntry();
        benchmark::DoNotOptimize(radioEntry.freq);
    }
    if (radioEntry.freq == 0 || radioEntry.ident != benchmarkVorIdent) {
        state.SkipWithError("the RAD NAV key found no frequency for the VOR");
        return;
    }
    resetKeyState();
    state.SetLabel("100 waypoints, VOR resolved from the database");
}
BENCHMARK(radNavKeyFromRouteProgress)->Name("key/RADNAV_from_ROUTE_PROGRESS");

} // namespace
