// Frame costs of the pages, on the bench host's panel services: the gauge callback's pre-update
// (the page's draw function) and the update callbacks of the 26 text elements.
#include <benchmark/benchmark.h>

#include <cstring>

#include "benchmark_session.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"

namespace {

// Element 13 is the data line L1.
constexpr int dataL1Element = 13;

void initPageFrame(benchmark::State& state) {
    activePlan = FlightPlan{};
    showPage(pageInit);
    // One frame runs ahead of the measurement, so the title can be checked and the first drawing
    // after the page change stays out of the timing.
    runUnitFrame();
    if (std::strlen(elementText(0)) == 0) {
        state.SkipWithError("the INIT page drew no title");
        return;
    }
    runFrames(state);
}
BENCHMARK(initPageFrame)->Name("frame/INIT");

void flightPlanPageFrame(benchmark::State& state) {
    installActivePlan(100);
    routeTick();
    showPage(pageFlightPlan);
    // Set by hand, since the check below looks for this departure in L1.
    depId = "EDDF";
    destId = "KJFK";
    runUnitFrame();
    if (std::strstr(elementText(dataL1Element), "EDDF") == nullptr) {
        state.SkipWithError("the F-PLAN page drew no departure");
        return;
    }
    runFrames(state);
    state.SetLabel("100 waypoints");
}
BENCHMARK(flightPlanPageFrame)->Name("frame/F-PLAN");

void routeProgressPageFrame(benchmark::State& state) {
    // Indexed by the benchmark argument, so the DenseRange below must stay within these four
    // entries.
    static constexpr const char* columnNames[] = {"DIST", "SPD/ALT", "FUEL", "UTC ETA"};
    const auto column = static_cast<int32_t>(state.range(0));
    installActivePlan(100);
    routeTick();
    showPage(pageRouteProgress);
    progressColumn = column;
    runUnitFrame();
    // L1 is expected to show entry 1 of the plan, not entry 0; the ident is read from the plan, so
    // the check follows whatever installActivePlan put there.
    if (std::strstr(elementText(dataL1Element), activePlan.waypoints[1].ident.c_str()) == nullptr) {
        state.SkipWithError("the ROUTE PROGRESS page drew no waypoint");
        return;
    }
    runFrames(state);
    // The column is a global that outlives this benchmark, so it goes back to 0 for those that run
    // afterwards.
    progressColumn = 0;
    state.SetLabel(std::string("100 waypoints, column ") + columnNames[column]);
}
BENCHMARK(routeProgressPageFrame)->Name("frame/ROUTE_PROGRESS")->DenseRange(0, 3);

} // namespace
