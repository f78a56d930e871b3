// Memory that runs out inside a load, as it may inside the simulator's 32-bit process: the
// allocations of this test binary fail on demand (support/failing_allocation.h). Every allocation a
// load makes may fail; the load then fails as its page reports it, takes nothing of its file for
// the whole of it, lets no exception out, and the unit goes on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/plan_file_writer.h"
#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "flightplan/startup.h"
#include "navdata/nav_database.h"
#include "support/builders.h"
#include "support/failing_allocation.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/same_plan.h"

namespace {

// Runs the action with the n-th allocation and every later one failing, for n = 1, 2, ... until
// the action runs whole without reaching a failure; after each run that failed, check(result).
// No exception may leave the action. Before each run, unarmed, prepare() sets up its start.
// Returns the number of runs in which an allocation failed.
template <typename Prepare, typename Action, typename Check>
size_t failEachAllocation(Prepare prepare, Action action, Check check) {
    for (size_t n = 1;; ++n) {
        bool result = false;
        bool escaped = false;
        prepare();
        failAllocationsFrom(n);
        try {
            result = action();
        } catch (...) {
            escaped = true;
        }
        stopFailingAllocations();
        const size_t asked = allocationFailure.asked;
        EXPECT_FALSE(escaped) << "allocation " << n;
        if (asked < n) {
            return n - 1;
        }
        check(result, n);
    }
}

// Runs the action with every allocation of at least that many bytes failing.
template <typename Action> void withLargeAllocationsFailing(size_t bytes, Action action) {
    failAllocationsOfAtLeast(bytes);
    action();
    stopFailingAllocations();
}

// Far below the smallest block a file is read in, far above what a frame of these pages asks.
constexpr size_t readBlockBytes = 32 * 1024;

class LoadMemory : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 20000;
        initFolders();
        perfData = startUpPerformance();
        const std::string base = "Flight Simulator X files/";
        documents.write(base + "KVVosk_NavData/_version.dat", "2501 A NAME LONGER THAN SIXTEEN\n");
        documents.write(base + "KVVosk_NavData/a.E.dat",
                        "EDDF\t50.0333\t8.5706\t364\tx\tFRANKFURT MAIN AIRPORT\n"
                        "EDDM\t48.3538\t11.7861\t1487\tx\tMUENCHEN FRANZ JOSEF STRAUSS\n");
        documents.write(base + "KVVosk_FlightPlans/EDDFEDDM.txt",
                        "[waypoint]\nid=EDDF\ntype=APT\nfreq=0\n[waypoint]\nid=TABUM WITH A NAME\n"
                        "type=ISEC\nlat=49.5\nlon=10.0\nfreq=0\n[waypoint]\nid=EDDM\ntype=APT\n"
                        "freq=0\n");
        documents.write(base + "EDDF to EDDM.pln",
                        "<FlightPlan.FlightPlan>\n<Title>FRANKFURT TO MUNICH</Title>\n"
                        "<ATCWaypoint id=\"EDDF\">\n<ATCWaypointType>Airport</ATCWaypointType>\n"
                        "<ICAOIdent>EDDF</ICAOIdent>\n</ATCWaypoint>\n"
                        "<ATCWaypoint id=\"EDDM\">\n<ATCWaypointType>Airport</ATCWaypointType>\n"
                        "<ICAOIdent>EDDM</ICAOIdent>\n</ATCWaypoint>\n</FlightPlan.FlightPlan>\n");
    }

    // The loaded plan before a load: a direct plan, its waypoints unlike any the loads give.
    static FlightPlan earlierPlan() {
        FlightPlan plan;
        plan.waypoints = {waypointAt("EARLIER POINT ONE", kindIntersection, 1, 2),
                          waypointAt("EARLIER POINT TWO", kindIntersection, 3, 4)};
        plan.title = "AN EARLIER TITLE, LONG";
        return plan;
    }

    // A load failed: nothing of its file is in the loaded plan, which has no waypoints or is as
    // it was.
    static void expectNothingTaken(bool loaded, size_t n) {
        EXPECT_FALSE(loaded) << "allocation " << n;
        EXPECT_TRUE(loadedPlan.waypoints.empty() || samePlan(loadedPlan, earlierPlan()))
            << "allocation " << n;
    }
};

TEST_F(LoadMemory, ARouteFileLoadsWholeOrNotAtAll) {
    ASSERT_TRUE(loadRouteText("EDDFEDDM"));
    const FlightPlan whole = loadedPlan;
    const size_t failed =
        failEachAllocation([] { loadedPlan = earlierPlan(); },
                           [] { return loadRouteText("EDDFEDDM"); }, expectNothingTaken);
    EXPECT_GT(failed, 10u);
    EXPECT_TRUE(samePlan(loadedPlan, whole));
}

TEST_F(LoadMemory, ADirectPlanIsMadeWholeOrNotAtAll) {
    const size_t failed = failEachAllocation(
        [] { loadedPlan = earlierPlan(); }, [] { return makeDirectPlan("EDDF", "EDDM"); },
        [](bool made, size_t n) {
            EXPECT_FALSE(made) << n;
            EXPECT_TRUE(samePlan(loadedPlan, earlierPlan())) << n;
        });
    EXPECT_GT(failed, 5u);
    EXPECT_EQ(loadedPlan.destinationName, "MUENCHEN FRANZ JOSEF STRAUSS");
}

TEST_F(LoadMemory, APlanFileLoadsWholeOrNotAtAll) {
    listFsFlightPlans();
    ASSERT_TRUE(loadFsFlightPlan("EDDF to EDDM"));
    const FlightPlan whole = loadedPlan;
    const size_t failed =
        failEachAllocation([] { loadedPlan = earlierPlan(); },
                           [] { return loadFsFlightPlan("EDDF to EDDM"); }, expectNothingTaken);
    EXPECT_GT(failed, 10u);
    EXPECT_TRUE(samePlan(loadedPlan, whole));
}

TEST_F(LoadMemory, TheListOfPlanFilesIsWholeOrEmpty) {
    const size_t failed = failEachAllocation(
        [] {},
        [] {
            listFsFlightPlans();
            return plnFileNames.size() == 1;
        },
        [](bool, size_t n) {
            EXPECT_TRUE(plnFileNamesReady) << n;
            EXPECT_TRUE(plnFileNames.empty() || plnFileNames[0] == "EDDF to EDDM") << n;
        });
    EXPECT_GT(failed, 2u);
}

TEST_F(LoadMemory, TheDatabaseStatusIsWholeOrNone) {
    documents.write("Flight Simulator X files/KVVosk_FlightPlans/EDDMEDDF WITH A LONG NAME.txt",
                    "");
    const size_t failed = failEachAllocation(
        [] {},
        [] {
            readNavDatabaseStatus();
            return true;
        },
        [](bool, size_t n) {
            EXPECT_TRUE(navDatabaseVersion.empty() ||
                        navDatabaseVersion == "2501 A NAME LONGER THAN SIXTEEN")
                << n;
            EXPECT_TRUE(storedRouteCountText.empty() || storedRouteCountText == "DB-2") << n;
        });
    EXPECT_GT(failed, 3u);
    EXPECT_EQ(storedRouteCountText, "DB-2");
}

TEST_F(LoadMemory, AResolutionCompletesTheWaypointOrLeavesIt) {
    const Waypoint asked = waypointAt("EDDM", kindAirport, 0, 0, 0, "AN EARLIER REGION TEXT");
    Waypoint w;
    const size_t failed =
        failEachAllocation([&] { w = asked; },
                           [&] {
                               const NavResolution resolution = completeWaypoint(w);
                               return resolution == NavResolution::failed && sameWaypoint(w, asked);
                           },
                           [](bool failedAsItWas, size_t n) { EXPECT_TRUE(failedAsItWas) << n; });
    EXPECT_GT(failed, 3u);
}

TEST_F(LoadMemory, ThePlanFileIsWrittenWholeOrLeftAsItWas) {
    ASSERT_TRUE(loadRouteText("EDDFEDDM"));
    activePlan = loadedPlan;
    ASSERT_TRUE(saveActivePlanAsPln());
    const std::string relative = "Flight Simulator X files/KVVosk_FlightPlans/_temp.pln";
    const std::string before = documents.read(relative);
    activePlan.waypoints[1].ident = "ANOTHER POINT OF THE PLAN";
    const size_t failed = failEachAllocation([] {}, [] { return saveActivePlanAsPln(); },
                                             [&](bool written, size_t n) {
                                                 EXPECT_FALSE(written) << n;
                                                 EXPECT_EQ(documents.read(relative), before) << n;
                                             });
    EXPECT_GT(failed, 3u);
    EXPECT_NE(documents.read(relative).find("ANOTHER POINT"), std::string::npos);
    EXPECT_EQ(documents.read(relative + ".new"), "");
}

// The pages show their messages, and the next frames go on as ever.
TEST_F(LoadMemory, ThePagesShowTheirMessagesAndTheUnitGoesOn) {
    resetLineColours();
    withLargeAllocationsFailing(readBlockBytes, [] { readNavDatabaseStatus(); });
    currentPage = pageInit;
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[2].text, "NO NAV DATA");

    // F-PLAN: LOAD ACTIVE and DIR ROUTE.
    currentPage = pageFlightPlan;
    depId = "EDDF";
    destId = "EDDM";
    for (const int32_t key : {4, 5}) {
        scratchpadInput.clear();
        pendingLineKey = key;
        withLargeAllocationsFailing(readBlockBytes, [] { drawCurrentPage(); });
        EXPECT_EQ(scratchpadInput, "NOT AVAIL") << key;
        EXPECT_EQ(currentPage, pageFlightPlan) << key;
    }
    scratchpadInput.clear();
    pendingLineKey = 4;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageRouteProgress);
    EXPECT_EQ(activePlan.waypoints.size(), 3u);

    // LOAD FS F-PLN: LOAD ACTIVE.
    currentPage = pageLoadFsPlan;
    pendingLineKey = 1;
    drawCurrentPage();
    ASSERT_EQ(scratchpadInput, "EDDF to EDDM");
    pendingLineKey = 12;
    withLargeAllocationsFailing(readBlockBytes, [] { drawCurrentPage(); });
    EXPECT_EQ(scratchpadInput, "LOAD ERR");
    EXPECT_EQ(currentPage, pageLoadFsPlan);
    EXPECT_EQ(activePlan.waypoints.size(), 3u); // the active plan is as it was
    pendingLineKey = 1;
    drawCurrentPage();
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageRouteProgress);
    EXPECT_EQ(activePlan.waypoints.size(), 2u);
}

} // namespace
