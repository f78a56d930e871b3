// The active plan: building from a route, commit to the simulator, GPS sequencing and reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench_system.h"
#include "flightplan/active_plan.h"
#include "flightplan/records.h"
#include "module/gauge.h"
#include "support/builders.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/temp_folder.h"

namespace {

// Point i lies at latitude 50 + i and longitude 8 + i, so every leg has a length. A count of 0
// still fills the type, departure name and cruise altitude, which lets a test see whether those
// fields survive an empty route.
FlightPlan routeOf(int count) {
    FlightPlan route;
    route.fpType = "IFR";
    route.departureName = "FRANKFURT";
    route.cruiseAltitude = 33000;
    for (int i = 0; i < count; ++i) {
        Waypoint w =
            waypointAt("P" + std::to_string(i), kindIntersection, 50.0 + i, 8.0 + i, 0.0, "ED");
        w.phase = phaseCruise;
        w.speed = 280;
        route.waypoints.push_back(w);
    }
    return route;
}

// One comparison of this list checks both which points are left and their order.
std::vector<std::string> idents(const FlightPlan& plan) {
    std::vector<std::string> result;
    for (const Waypoint& w : plan.waypoints) {
        result.push_back(w.ident);
    }
    return result;
}

class ActivePlan : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        // The aircraft (50.03, 8.57) and the GPS (50.05, 8.60) report different positions, so an
        // expected latitude tells which of the two was read.
        fakeHost.numbers["A:PLANE LATITUDE, degrees"] = 50.03;
        fakeHost.numbers["A:PLANE LONGITUDE, degrees"] = 8.57;
        fakeHost.numbers["A:PLANE ALTITUDE, feet"] = 364;
        fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 50.05;
        fakeHost.numbers["A:GPS POSITION LON, degrees"] = 8.60;
        fakeHost.numbers["A:PLANE HEADING DEGREES TRUE, degrees"] = 249.7;
        fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 12000;
        tempPlnPath = "C:\\Users\\Pilot\\Documents\\_temp.pln";
        gpsData = fakeHost.gpsData.data();
        perfData = startUpPerformance();
    }
};

TEST_F(ActivePlan, BuildingReplacesTheDepartureByThePresentPosition) {
    // The present position takes the place of P0 rather than going in front of it: four points in,
    // four out.
    const FlightPlan flown = buildPlanFromRoute(routeOf(4), true);
    EXPECT_EQ(idents(flown), (std::vector<std::string>{"ACFT", "P1", "P2", "P3"}));
    EXPECT_EQ(flown.fpType, "IFR");
    EXPECT_EQ(flown.departureName, "FRANKFURT");
    EXPECT_EQ(flown.cruiseAltitude, 33000);
    const Waypoint& acft = flown.waypoints[0];
    EXPECT_EQ(acft.kind, kindPresentPosition);
    EXPECT_EQ(acft.phase, phaseCruise);
    EXPECT_EQ(acft.frequency, 0);
    EXPECT_EQ(acft.legDistance, 0.0);
    EXPECT_EQ(acft.fuelUsed, 0.0);
    EXPECT_EQ(acft.legSeconds, 0);
    // P0 has the region "ED", so the empty text shows that the new first entry does not inherit
    // it.
    EXPECT_EQ(acft.region, "");
    EXPECT_DOUBLE_EQ(acft.latitude, 50.03);
    EXPECT_DOUBLE_EQ(acft.longitude, 8.57);
    EXPECT_DOUBLE_EQ(acft.altitude, 364);
    EXPECT_EQ(flown.waypoints[1].speed, 280);
    EXPECT_EQ(flown.waypoints[1].region, "ED");

    EXPECT_EQ(idents(buildPlanFromRoute(routeOf(4), false)),
              (std::vector<std::string>{"P0", "P1", "P2", "P3"}));
}

// Replacing the only point would leave a plan with no destination, so here ACFT is put in front of
// P0, and the flag makes no difference.
TEST_F(ActivePlan, OnePointRoutesAlwaysGetThePresentPosition) {
    for (bool withPresentPosition : {true, false}) {
        EXPECT_EQ(idents(buildPlanFromRoute(routeOf(1), withPresentPosition)),
                  (std::vector<std::string>{"ACFT", "P0"}));
    }
    for (bool withPresentPosition : {true, false}) {
        // routeOf(0) does set "IFR" and 33000. The result carries neither, so an empty route gives
        // a blank plan and not just one without waypoints.
        const FlightPlan empty = buildPlanFromRoute(routeOf(0), withPresentPosition);
        EXPECT_TRUE(empty.waypoints.empty());
        EXPECT_EQ(empty.fpType, "");
        EXPECT_EQ(empty.cruiseAltitude, 0);
    }
}

TEST_F(ActivePlan, CommitWritesTheFileAndHandsItToTheSimulator) {
    activePlan = buildPlanFromRoute(routeOf(3), true);
    activePlan.lastGpsWaypointCounter = 7;
    // Taking the log also empties it, so what is read after the commit comes from the commit
    // alone.
    benchTakeSimConnectLog();
    commitActivePlan();
    // A written commit starts the count again at 1, whatever it was before; the 7 set above makes
    // that visible.
    EXPECT_EQ(activePlan.lastGpsWaypointCounter, 1u);
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].latitude, 50.05); // the GPS position
    EXPECT_GT(activePlan.waypoints[1].legDistance, 0.0);
    EXPECT_EQ(benchTakeSimConnectLog(),
              (std::vector<std::string>{
                  "simconnect flightplanload \"C:\\Users\\Pilot\\Documents\\_temp.pln\""}));
    EXPECT_NE(documents.read("_temp.pln").find("<ATCWaypoint id=\"P2\">"), std::string::npos);
}

TEST_F(ActivePlan, AFileNotWrittenIsNotHandedOnAndTheGpsNoLongerSequences) {
    activePlan = buildPlanFromRoute(routeOf(6), true);
    ASSERT_TRUE(commitActivePlan());
    benchTakeSimConnectLog();
    // A folder in the place of the plan file: the new plan cannot be written.
    std::filesystem::remove(documents.path / "_temp.pln");
    std::filesystem::create_directory(documents.path / "_temp.pln");
    activePlan = buildPlanFromRoute(routeOf(5), true);
    // This 7 has to survive the failed commit, because the simulator still follows the earlier
    // plan and its counter.
    activePlan.lastGpsWaypointCounter = 7;
    EXPECT_FALSE(commitActivePlan());
    EXPECT_TRUE(benchTakeSimConnectLog().empty());
    EXPECT_FALSE(simulatorHasActivePlan);
    EXPECT_EQ(activePlan.lastGpsWaypointCounter, 7u);

    // The GPS counts along the plan the simulator has: its counter drops nothing here, while the
    // predictions are still made.
    fakeHost.numbers["A:PLANE ALTITUDE, feet"] = 4500;
    // Two above the 7 last seen. With sequencing on, that advance would drop P1 and P2, as the
    // steps of the next test show.
    setGpsCounter(9);
    routeTick();
    EXPECT_EQ(idents(activePlan), (std::vector<std::string>{"ACFT", "P1", "P2", "P3", "P4"}));
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].altitude, 4500);
    EXPECT_GT(activePlan.waypoints.back().elapsedSeconds, 0);

    // The next commit that is written ends it.
    std::filesystem::remove(documents.path / "_temp.pln");
    EXPECT_TRUE(commitActivePlan());
    EXPECT_TRUE(simulatorHasActivePlan);
    EXPECT_EQ(benchTakeSimConnectLog().size(), 1u);
    // The written commit has put the last seen counter back to 1, so a reading of 3 is an advance
    // of two and drops P1 and P2.
    setGpsCounter(3);
    routeTick();
    EXPECT_EQ(idents(activePlan), (std::vector<std::string>{"ACFT", "P3", "P4"}));
}

TEST_F(ActivePlan, TheGpsCounterDropsPassedPoints) {
    struct Step {
        uint32_t counter;
        std::vector<std::string> left;
        uint32_t lastSeen;
    };
    activePlan = buildPlanFromRoute(routeOf(8), true);
    commitActivePlan();
    // The steps run on one plan, so their order matters. Going from 2 to 5 drops P2, P3 and P4.
    // Falling back to 2 keeps the last seen value at 5; if it followed the fall, the return to 5
    // would count as a new advance.
    const Step steps[] = {
        {1, {"ACFT", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}, 1},
        {2, {"ACFT", "P2", "P3", "P4", "P5", "P6", "P7"}, 2},
        {5, {"ACFT", "P5", "P6", "P7"}, 5},
        {2, {"ACFT", "P5", "P6", "P7"}, 5}, // a counter that falls changes nothing
        {5, {"ACFT", "P5", "P6", "P7"}, 5},
        {6, {"ACFT", "P6", "P7"}, 6},
    };
    for (const Step& step : steps) {
        setGpsCounter(step.counter);
        routeTick();
        EXPECT_EQ(idents(activePlan), step.left) << step.counter;
        EXPECT_EQ(activePlan.lastGpsWaypointCounter, step.lastSeen) << step.counter;
    }
}

TEST_F(ActivePlan, TickRefreshesTheFirstEntryAndThePredictions) {
    activePlan = buildPlanFromRoute(routeOf(4), true);
    commitActivePlan();
    fakeHost.numbers["A:PLANE ALTITUDE, feet"] = 4500;
    routeTick();
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].altitude, 4500);
    // routeOf gives each point the cruise phase, so climb here was worked out by the tick.
    EXPECT_EQ(activePlan.waypoints[0].phase, phaseClimb);
    EXPECT_GT(activePlan.waypoints.back().elapsedSeconds, 0);
    EXPECT_GT(activePlan.waypoints.back().fuelUsed, 0.0);
    EXPECT_EQ(activePlan.cruiseAltitude, 33000);
}

TEST_F(ActivePlan, WithoutGpsDataTheTickOnlyRecomputes) {
    activePlan = buildPlanFromRoute(routeOf(4), true);
    commitActivePlan();
    // With the data present, a counter of 3 would drop two points. The null pointer has to be
    // tested before the counter is read, and the last seen value stays at the 1 from the commit.
    gpsData = nullptr;
    setGpsCounter(3);
    routeTick();
    EXPECT_EQ(activePlan.waypoints.size(), 4u);
    EXPECT_EQ(activePlan.lastGpsWaypointCounter, 1u);
}

TEST_F(ActivePlan, EmptyPlansAreLeftAlone) {
    // No plan is built first, so neither call may touch entry 0 or erase from the empty list.
    setGpsCounter(4);
    routeTick();
    sequenceActivePlan(3, true);
    EXPECT_TRUE(activePlan.waypoints.empty());
}

TEST_F(ActivePlan, SequencingRemovesEntriesOneToCountMinusOne) {
    activePlan = buildPlanFromRoute(routeOf(5), true); // ACFT P1 P2 P3 P4
    // A count of 1 removes nothing, yet true as the second argument still moves the first entry to
    // the GPS position.
    sequenceActivePlan(1, true);
    EXPECT_EQ(activePlan.waypoints.size(), 5u);
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].latitude, 50.05); // then the GPS position

    // A count equal to the number of entries would leave only ACFT, so it is ignored.
    sequenceActivePlan(5, false);
    EXPECT_EQ(activePlan.waypoints.size(), 5u);

    // Entries 1, 2 and 3 go, and the destination in entry 4 moves up behind ACFT.
    sequenceActivePlan(4, false);
    EXPECT_EQ(idents(activePlan), (std::vector<std::string>{"ACFT", "P4"}));
}

TEST_F(ActivePlan, ResetLeavesTwoEntriesAndSetsTheHeadingHold) {
    activePlan = buildPlanFromRoute(routeOf(5), true);
    activePlan.title = "KEEP";
    resetActivePlan();
    ASSERT_EQ(activePlan.waypoints.size(), 2u);
    for (const Waypoint& w : activePlan.waypoints) {
        EXPECT_EQ(w.ident, "");
        EXPECT_EQ(w.kind, 0);
        // Both entries take the aircraft's own position, not the GPS position of 50.05.
        EXPECT_DOUBLE_EQ(w.latitude, 50.03);
        EXPECT_DOUBLE_EQ(w.longitude, 8.57);
    }
    EXPECT_EQ(activePlan.title, "KEEP");
    // The heading of 249.7 is sent as 249: the fraction is cut off, where rounding would give 250.
    // The order of the two events is part of the expectation.
    EXPECT_EQ(fakeHost.keyEvents,
              (std::vector<std::pair<uint32_t, int32_t>>{{65807, 0}, {66042, 249}}));
}

} // namespace
