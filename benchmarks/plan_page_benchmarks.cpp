// [SECTION] STBY F-PLN frames
// [SECTION] DIR TO frames
// [SECTION] LOAD FS F-PLN frames and the plan file reader
//
// Frame costs of the plan pages STBY F-PLN, DIR TO and LOAD FS F-PLN on the bench host's panel
// services, with a 100-waypoint active (and standby) plan: the gauge callback's pre-update (the
// page's draw function) and the update callbacks of the 26 text elements. Each page is measured
// at rest and with the key state a pilot leaves on it (a pick or an armed CLR-delete), which
// the page applies again at every frame. Also the reading of a simulator plan file of 100
// waypoints, which LOAD STBY and LOAD ACTIVE do inside one frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "benchmark_session.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/plan_file_writer.h"
#include "pages/direct_to_page.h"

namespace {

// Elements 0 (the title), 13 (the data line L1) and 25 (the scratchpad).
constexpr int titleElement = 0;
constexpr int dataL1Element = 13;
constexpr int scratchpadElement = 25;

bool shows(int element, const std::string& text) {
    return std::strstr(elementText(element), text.c_str()) != nullptr;
}

// The standby plan as LOAD STBY leaves it: the route from its departure on, without the
// present-position entry.
void installStandbyPlan() {
    standbyPlan = activePlan;
    standbyPlan.waypoints.front() = activePlan.departure;
}

// [SECTION] STBY F-PLN frames -------------------------------------------------------------------

void standbyPlanPageFrame(benchmark::State& state) {
    static constexpr const char* keyStates[] = {"at rest", "L2 selected", "CLR armed on L2"};
    const auto keyState = static_cast<int32_t>(state.range(0));
    installActivePlan(100);
    routeTick();
    installStandbyPlan();
    showPage(pageStandbyPlan);
    const std::string ident = standbyPlan.waypoints[1].ident;
    if (keyState == 1) {
        pendingLineKey = 2;
    } else if (keyState == 2) {
        clearPressed = 1;
        runUnitFrame(); // arms: "CLR"
        pendingLineKey = 2;
    }
    runUnitFrame();
    const std::string scratchpad = keyState == 0 ? "" : keyState == 1 ? ident : "CLR " + ident;
    if (!shows(titleElement, "STBY F-PLN 1/17") || !shows(dataL1Element, "EDDF") ||
        (!scratchpad.empty() && !shows(scratchpadElement, scratchpad))) {
        state.SkipWithError("the STBY F-PLN page did not draw the standby plan");
        return;
    }
    runFrames(state);
    if (standbyPlan.waypoints.size() != 100) {
        state.SkipWithError("the standby plan changed");
    }
    state.SetLabel(std::string("100 waypoints, ") + keyStates[keyState]);
}
BENCHMARK(standbyPlanPageFrame)->Name("frame/STBY_F-PLN")->DenseRange(0, 2);

// [SECTION] DIR TO frames -----------------------------------------------------------------------

void directToPageFrame(benchmark::State& state) {
    static constexpr const char* keyStates[] = {"nothing picked", "L2 picked"};
    const auto keyState = static_cast<int32_t>(state.range(0));
    installActivePlan(100);
    routeTick();
    showPage(pageDirTo);
    dirToIdent.clear();
    dirToIndex = 0;
    if (keyState == 1) {
        pendingLineKey = 2;
    }
    runUnitFrame();
    if (!shows(dataL1Element, activePlan.waypoints[1].ident) ||
        (keyState == 1 && dirToIdent != activePlan.waypoints[2].ident)) {
        state.SkipWithError("the DIR TO page drew no waypoint or no pick");
        return;
    }
    runFrames(state);
    dirToIdent.clear();
    dirToIndex = 0;
    state.SetLabel(std::string("100 waypoints, ") + keyStates[keyState]);
}
BENCHMARK(directToPageFrame)->Name("frame/DIR_TO")->DenseRange(0, 1);

// [SECTION] LOAD FS F-PLN frames and the plan file reader ---------------------------------------

// The simulator's documents folder with 13 plan files, the first of them a 100-waypoint plan in
// the form the unit writes; the page reads the list afresh at its next frame.
void installFsPlanFiles() {
    const std::filesystem::path folder =
        std::filesystem::path(benchmarkDocumentsFolder()) / "Flight Simulator X files";
    installActivePlan(100);
    routeTick();
    const std::string configuredPath = tempPlnPath;
    tempPlnPath = fsxFilesFolder + "\\EDDF KJFK 100.pln";
    saveActivePlanAsPln();
    tempPlnPath = configuredPath;
    for (int i = 1; i < 13; ++i) {
        std::ofstream(folder / ("Plan " + std::to_string(i) + ".PLN"))
            << "<FlightPlan.FlightPlan>\n";
    }
    plnFileNamesReady = false;
}

void loadFsPlanPageFrame(benchmark::State& state) {
    static constexpr const char* keyStates[] = {"at rest", "L1 picked"};
    const auto keyState = static_cast<int32_t>(state.range(0));
    installFsPlanFiles();
    showPage(pageLoadFsPlan);
    plnFileSubPage = 0;
    if (keyState == 1) {
        pendingLineKey = 1;
    }
    runUnitFrame();
    if (plnFileNames.size() != 13 || !shows(dataL1Element, "EDDF KJFK 10") ||
        (keyState == 1 && !shows(scratchpadElement, "EDDF KJFK 100"))) {
        state.SkipWithError("the LOAD FS F-PLN page did not list the plan files");
        return;
    }
    runFrames(state);
    state.SetLabel(std::string("13 plan files, ") + keyStates[keyState]);
}
BENCHMARK(loadFsPlanPageFrame)->Name("frame/LOAD_FS_F-PLN")->DenseRange(0, 1);

void readFsPlanOf100(benchmark::State& state) {
    installFsPlanFiles();
    listFsFlightPlans();
    for (auto _ : state) {
        if (!loadFsFlightPlan("EDDF KJFK 100")) {
            state.SkipWithError("the plan file did not load");
            return;
        }
        benchmark::ClobberMemory();
    }
    if (loadedPlan.waypoints.size() != 100) {
        state.SkipWithError("the plan file did not read back whole");
    }
    state.SetLabel("100 waypoints, end points resolved, predictions computed");
}
BENCHMARK(readFsPlanOf100)->Name("loadFsFlightPlan");

} // namespace
