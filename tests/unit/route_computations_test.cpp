/*
 * Checks the figures a flight plan gets from its route: distances, vertical profile, leg times,
 * fuel and arrival time. The stages hand their results on in the waypoints: legDistance feeds the
 * profile and the times, phase and legSeconds feed the fuel prediction, and an elapsed time is the
 * input of formatEta. The tests mostly fill in just the fields one stage reads, so each stage is
 * checked without running those before it. Worked figures rest on the rates and speeds of
 * startUpPerformance. Fuel quantity and GPS position come from the fake host, which the fixture
 * installs and removes.
 */
#include "flightplan/route_computations.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/builders.h"
#include "support/fake_host.h"

namespace {

// A plan with the given end altitudes and leg distances (entry 0 has no leg).
FlightPlan profilePlan(double firstAltitude, double lastAltitude, const std::vector<double>& legs) {
    FlightPlan plan;
    // A leg is stored with the entry at its end, so n legs need n + 1 entries and legs[i] goes to
    // entry i + 1. Without legs the plan still has one entry, which makes front and back valid; it
    // then keeps lastAltitude.
    plan.waypoints.resize(legs.size() + 1);
    for (size_t i = 0; i < legs.size(); ++i) {
        plan.waypoints[i + 1].legDistance = legs[i];
    }
    plan.waypoints.front().altitude = firstAltitude;
    plan.waypoints.back().altitude = lastAltitude;
    return plan;
}

// Only tests that may reach the simulator use this fixture. Removing the host after each test
// keeps its numbers from leaking into the next.
class RouteComputations : public ::testing::Test {
protected:
    void SetUp() override { installFakeHost(); }
    void TearDown() override { removeFakeHost(); }
};

} // namespace

// The expected values are the angle between the points times 60: half the globe is 180 degrees, so
// 10800. Equal points must give 0 and opposite ones the full half circle. There rounding can push
// an inverse sine or cosine out of its range, and the result would no longer be a number.
TEST(GreatCircleNm, MeasuresSixtyMilesPerDegreeOfArc) {
    struct Case {
        double lat1, lon1, lat2, lon2, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 60.0},          {0, 0, 1, 0, 60.0},      {0, 0, 0, -1, 60.0},
        {0, 179.5, 0, -179.5, 60.0}, // across the antimeridian: only the angle between counts
        {50, 8, 50, 8, 0.0},         {0, 0, 0, 180, 10800.0}, {90, 0, -90, 0, 10800.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(greatCircleNm(c.lat1, c.lon1, c.lat2, c.lon2), c.expected, 1e-9)
            << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2;
    }
}

// A step adds rate * distance * 60 / speed to the other altitude and then cuts to whole thousands,
// so 500 + 11000 becomes 11000. The case at exactly 10000 ft tells the pairs apart: the low one
// gives 14800, cut to 14000, while the high one would give 13333, cut to 13000.
TEST(ClimbAndDescentSteps, CutToWholeThousandsAndCapAtCruise) {
    struct Case {
        bool climb;
        double otherAltitude; // the entry before (climb) or after (descent)
        double legDistance;   // the leg of the entry set (climb) or of the entry after (descent)
        double expectedAltitude;
        int32_t expectedPhase;
    };
    const Case cases[] = {
        {true, 0, 10, 4000, phaseClimb},         // 2000 * 10 * 60 / 250 = 4800
        {true, 12000, 27, 21000, phaseClimb},    // high pair: 1500 * 27 * 60 / 270 = 9000
        {true, 10000, 10, 14000, phaseClimb},    // exactly 10000 ft still uses the low pair
        {true, 31000, 6, 33000, phaseCruise},    // reaching the cruise altitude exactly
        {true, 30000, 100, 33000, phaseCruise},  // beyond it: capped
        {false, 500, 20, 11000, phaseDescent},   // 2200 * 20 * 60 / 240 = 11000, plus 500
        {false, 30000, 100, 33000, phaseCruise}, // capped
    };
    const Performance perf = startUpPerformance();
    for (const Case& c : cases) {
        Waypoint cur;
        Waypoint other;
        // The known altitude is always in the other entry, but the leg is not. A climb arrives at
        // cur over cur's own leg, while a descent leaves cur over the leg stored with the entry
        // after it.
        other.altitude = c.otherAltitude;
        if (c.climb) {
            cur.legDistance = c.legDistance;
            climbStep(cur, other, 33000, perf);
        } else {
            other.legDistance = c.legDistance;
            descentStep(cur, other, 33000, perf);
        }
        EXPECT_DOUBLE_EQ(cur.altitude, c.expectedAltitude)
            << (c.climb ? "climb from " : "descent to ") << c.otherAltitude;
        EXPECT_EQ(cur.phase, c.expectedPhase) << c.otherAltitude;
    }
}

// Entry 1 is 500 + 14400, cut to 14000. Entry 2 adds 20000 with the high pair and is capped at
// 33000. From the far end, entry 4 is 300 + 22000, cut to 22000. Entry 3, between the two sides,
// is at the cruise altitude. The end altitudes are inputs and stay as given.
TEST(VerticalProfile, SixEntriesClimbDescendAndMeet) {
    FlightPlan plan = profilePlan(500, 300, {30, 60, 100, 80, 40});
    computeVerticalProfile(plan, startUpPerformance());

    EXPECT_EQ(plan.cruiseAltitude, 33000);
    const double altitudes[] = {500, 14000, 33000, 33000, 22000, 300};
    const int32_t phases[] = {phaseClimb,  phaseClimb,   phaseCruise,
                              phaseCruise, phaseDescent, phaseDescent};
    for (size_t i = 0; i < plan.waypoints.size(); ++i) {
        EXPECT_DOUBLE_EQ(plan.waypoints[i].altitude, altitudes[i]) << "entry " << i;
        EXPECT_EQ(plan.waypoints[i].phase, phases[i]) << "entry " << i;
    }
}

// The numbers 2, 3 and 4 are climb, cruise and descent. The entry where the two sides meet is
// marked as cruise even when it lies far below the cruise altitude, as at 5000 ft in the
// four-entry plan.
TEST(VerticalProfile, ShortPlansAndTheTieBreak) {
    struct Case {
        const char* name;
        double firstAltitude;
        double lastAltitude;
        std::vector<double> legs;
        std::vector<double> altitudes;
        std::vector<int32_t> phases;
    };
    const Case cases[] = {
        // No step: entry 1 takes the higher end altitude.
        {"three entries", 500, 1200, {10, 10}, {500, 1200, 1200}, {2, 3, 4}},
        // One climb step sets entry 1 (500 + 4800), entry 2 gets the level.
        {"four entries", 500, 300, {10, 10, 10}, {500, 5000, 5000, 300}, {2, 2, 3, 4}},
        // Entry 1 climbs to 4000, level with the last entry: the climb side advances again.
        {"tie", 0, 4000, {10, 10, 10, 10}, {0, 4000, 8000, 8000, 4000}, {2, 2, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        FlightPlan plan = profilePlan(c.firstAltitude, c.lastAltitude, c.legs);
        computeVerticalProfile(plan, startUpPerformance());
        for (size_t i = 0; i < plan.waypoints.size(); ++i) {
            EXPECT_DOUBLE_EQ(plan.waypoints[i].altitude, c.altitudes[i]) << c.name << " " << i;
            EXPECT_EQ(plan.waypoints[i].phase, c.phases[i]) << c.name << " " << i;
        }
    }
}

// Without an entry between the two ends there is nothing to compute. The altitude, phase and leg
// are filled in first to show that they are left alone, and the empty plan shows that no first or
// last entry is assumed.
TEST(VerticalProfile, FewerThanThreeEntriesOnlySetTheCruiseAltitude) {
    for (size_t n : {0u, 1u, 2u}) {
        FlightPlan plan;
        plan.waypoints.resize(n);
        for (Waypoint& w : plan.waypoints) {
            w.altitude = 700;
            w.phase = phaseCruise;
            w.legDistance = 50;
        }
        computeVerticalProfile(plan, startUpPerformance());
        EXPECT_EQ(plan.cruiseAltitude, 33000) << n;
        for (const Waypoint& w : plan.waypoints) {
            EXPECT_DOUBLE_EQ(w.altitude, 700) << n;
            EXPECT_EQ(w.phase, phaseCruise) << n;
        }
    }
}

// Seconds are distance / speed * 3600, so 150 nm at 300 kt take 1800 s. A replaced speed is
// written back to the entry, which is why it is checked along with the time.
TEST(LegTimes, SpeedsTimesAndAccumulation) {
    struct Case {
        int32_t speed;
        int32_t cruiseSpeed;
        double legDistance;
        int32_t expectedSpeed;
        int32_t expectedSeconds;
    };
    const Case cases[] = {
        {300, 300, 150, 300, 1800},
        {0, 300, 150, 150, 3600},   // a missing speed becomes half the cruise speed
        {-20, 301, 150, 150, 3600}, // negative counts as missing; the half is truncated
        {7, 300, 1, 7, 514},        // 514.28 s truncated toward zero
        {0, 1, 150, 0, 0},          // half of 1 kt is 0: such a leg takes no time
    };
    for (const Case& c : cases) {
        // Performance and plan are made anew for each case, because computeLegTimes changes the
        // speed in the plan.
        Performance perf = startUpPerformance();
        perf.cruiseSpeed = c.cruiseSpeed;
        FlightPlan plan;
        plan.waypoints.resize(2);
        plan.waypoints[1].speed = c.speed;
        plan.waypoints[1].legDistance = c.legDistance;
        computeLegTimes(plan, perf);
        EXPECT_EQ(plan.waypoints[1].speed, c.expectedSpeed) << c.speed << "/" << c.cruiseSpeed;
        EXPECT_EQ(plan.waypoints[1].legSeconds, c.expectedSeconds)
            << c.speed << "/" << c.cruiseSpeed;
        EXPECT_EQ(plan.waypoints[1].elapsedSeconds, c.expectedSeconds);
        // With a single leg, the time elapsed at its end and the time remaining at its start are
        // both the leg time.
        EXPECT_EQ(plan.waypoints[0].remainingSeconds, c.expectedSeconds);
    }
}

// Elapsed times add up from the front, 1800 + 1440 + 1200 = 4440, and remaining times from the
// back. At each entry the two make 4440 together. The 77 s stored in entry 0 must stay there and
// enter neither sum.
TEST(LegTimes, AccumulateForwardsAndBackwardsAndLeaveEntryZeroAlone) {
    FlightPlan plan;
    plan.waypoints.resize(4);
    plan.waypoints[0].speed = 0; // entry 0 has no leg: its speed is not replaced
    plan.waypoints[0].legSeconds = 77;
    const double legs[] = {0, 150, 100, 50};
    const int32_t speeds[] = {0, 300, 250, 0};
    for (size_t i = 1; i < 4; ++i) {
        plan.waypoints[i].legDistance = legs[i];
        plan.waypoints[i].speed = speeds[i];
    }
    computeLegTimes(plan, startUpPerformance());

    const int32_t legSeconds[] = {77, 1800, 1440, 1200};
    const int32_t elapsed[] = {0, 1800, 3240, 4440};
    const int32_t remaining[] = {4440, 2640, 1200, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.waypoints[i].legSeconds, legSeconds[i]) << i;
        EXPECT_EQ(plan.waypoints[i].elapsedSeconds, elapsed[i]) << i;
        EXPECT_EQ(plan.waypoints[i].remainingSeconds, remaining[i]) << i;
    }
    EXPECT_EQ(plan.waypoints[0].speed, 0);
    // The missing speed becomes half of the 300 kt cruise speed, so the last leg of 50 nm takes
    // 1200 s.
    EXPECT_EQ(plan.waypoints[3].speed, 150);

    // The replaced speed stays in the entry: a later cruise speed does not change it.
    Performance faster = startUpPerformance();
    // Half of 500 would be 250. The 150 from the first run now counts as a given speed, so running
    // the computation again does not correct it.
    faster.cruiseSpeed = 500;
    computeLegTimes(plan, faster);
    EXPECT_EQ(plan.waypoints[3].speed, 150);
}

// The flow is chosen by the phase of the entry at the end of each leg. Used fuel adds up along the
// plan and is taken from the simulator's total, so entry 1 has 10000 - 1700 = 8300 left.
TEST_F(RouteComputations, FuelFollowsThePhaseAtEachLegsEnd) {
    fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 10000;
    FlightPlan plan;
    plan.waypoints.resize(5);
    plan.waypoints[0].fuelRemaining = 123; // entry 0's remaining fuel is not touched
    const int32_t phases[] = {phaseClimb, phaseClimb, phaseCruise, 0, phaseDescent};
    const int32_t seconds[] = {0, 360, 1800, 720, 900};
    for (size_t i = 0; i < 5; ++i) {
        // Phases and leg times are set by hand, so the result does not depend on the profile or on
        // the speeds. The 0 at entry 3 tests a phase that names no flow of its own.
        plan.waypoints[i].phase = phases[i];
        plan.waypoints[i].legSeconds = seconds[i];
    }
    computeFuelPrediction(plan, startUpPerformance());

    // Climb 360 s at 17000 lb/h = 1700; cruise 1800 s at 7500 = 3750; phase 0 keeps the cruise
    // flow: 720 s = 1500; descent 900 s at 2000 = 500.
    const double used[] = {0, 1700, 5450, 6950, 7450};
    const double remaining[] = {123, 8300, 4550, 3050, 2550};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(plan.waypoints[i].fuelUsed, used[i]) << i;
        EXPECT_DOUBLE_EQ(plan.waypoints[i].fuelRemaining, remaining[i]) << i;
    }
}

// Half an hour at the cruise flow of 7500 lb/h needs 3750 lb, more than the 3000 on board. Only
// the remaining fuel is held at zero; the used fuel keeps the full demand, so the shortfall can
// still be seen.
TEST_F(RouteComputations, FuelRemainingNeverGoesBelowZero) {
    fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 3000;
    FlightPlan plan;
    plan.waypoints.resize(2);
    plan.waypoints[1].phase = phaseCruise;
    plan.waypoints[1].legSeconds = 1800;
    computeFuelPrediction(plan, startUpPerformance());
    EXPECT_DOUBLE_EQ(plan.waypoints[1].fuelUsed, 3750);
    EXPECT_DOUBLE_EQ(plan.waypoints[1].fuelRemaining, 0.0);
}

// With false as the second argument, every leg is measured again from the stored positions.
// Cumulative distances then follow forwards and remaining distances backwards, both built on the
// new legs.
TEST_F(RouteComputations, RecomputeDistancesFromTheStoredPositions) {
    FlightPlan plan;
    plan.waypoints = {positionAt(0, 0), positionAt(0, 1), positionAt(1, 1), positionAt(1, 3)};
    plan.waypoints[0].legDistance = 5; // stale values are replaced
    plan.waypoints[3].remainingDistance = 5;
    recomputeDistances(plan, false);

    // The last leg spans 2 degrees of longitude at latitude 1, where a degree is shorter by the
    // cosine of the latitude. That gives the length along the parallel, and the great circle is
    // slightly shorter, hence the wider tolerance of 0.01.
    const double leg[] = {0, 60, 60, 120 * std::cos(3.141592653589793 / 180)};
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(plan.waypoints[i].legDistance, leg[i], 0.01) << i;
    }
    const auto& w = plan.waypoints;
    EXPECT_EQ(w[0].legDistance, 0);
    EXPECT_EQ(w[0].cumulativeDistance, 0);
    EXPECT_DOUBLE_EQ(w[3].cumulativeDistance,
                     w[1].legDistance + w[2].legDistance + w[3].legDistance);
    EXPECT_DOUBLE_EQ(w[0].remainingDistance, w[3].cumulativeDistance);
    // The remaining distance at an entry leaves out the leg that leads to it: entry 2 has only the
    // last leg ahead, and the last entry has 0.
    EXPECT_DOUBLE_EQ(w[2].remainingDistance, w[3].legDistance);
    EXPECT_EQ(w[3].remainingDistance, 0);
}

// With true, entry 0 takes the GPS position and only the leg from there to entry 1 is measured:
// from 0.5 to 1 degree is 30 nm. Both sums are rebuilt over the whole plan, 30 + 100 = 130.
TEST_F(RouteComputations, RecomputeFromGpsMovesEntryZeroAndMeasuresOnlyItsLeg) {
    fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 0.0;
    fakeHost.numbers["A:GPS POSITION LON, degrees"] = 0.5;
    FlightPlan plan;
    plan.waypoints = {positionAt(0, 0), positionAt(0, 1), positionAt(0, 2)};
    // The stored positions are 60 nm apart, so a value of 100 that survives proves that this leg
    // was not measured again.
    plan.waypoints[2].legDistance = 100; // a leg further on keeps its value
    recomputeDistances(plan, true);

    const auto& w = plan.waypoints;
    EXPECT_DOUBLE_EQ(w[0].longitude, 0.5);
    EXPECT_NEAR(w[1].legDistance, 30, 1e-9);
    EXPECT_DOUBLE_EQ(w[2].legDistance, 100);
    EXPECT_NEAR(w[2].cumulativeDistance, 130, 1e-9);
    EXPECT_NEAR(w[0].remainingDistance, 130, 1e-9);
}

// A lone entry has no leg to fly, so the GPS position must not replace it. Its distances are still
// reset to 0, which clears the stale 9.
TEST_F(RouteComputations, RecomputeFromGpsLeavesASingleEntryWhereItIs) {
    fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 10.0;
    fakeHost.numbers["A:GPS POSITION LON, degrees"] = 20.0;
    FlightPlan plan;
    plan.waypoints = {positionAt(47, 8)};
    plan.waypoints[0].remainingDistance = 9;
    recomputeDistances(plan, true);
    EXPECT_DOUBLE_EQ(plan.waypoints[0].latitude, 47);
    EXPECT_DOUBLE_EQ(plan.waypoints[0].longitude, 8);
    EXPECT_EQ(plan.waypoints[0].legDistance, 0);
    EXPECT_EQ(plan.waypoints[0].cumulativeDistance, 0);
    EXPECT_EQ(plan.waypoints[0].remainingDistance, 0);

    // An empty plan has no entry 0 to move, so the call must return without reaching for one.
    FlightPlan empty;
    recomputeDistances(empty, true);
    EXPECT_TRUE(empty.waypoints.empty());
}

// The calls build on each other: the legs set by computeLegDistances are the input of
// computeRemainingDistances at the end.
TEST(DistanceRanges, OnlyTheSelectedEntriesChange) {
    FlightPlan plan;
    plan.waypoints = {positionAt(0, 0), positionAt(0, 1), positionAt(0, 2), positionAt(0, 3)};
    for (Waypoint& w : plan.waypoints) {
        // -1 cannot come out of a distance measurement, so it marks the legs that no call has
        // written yet.
        w.legDistance = -1;
    }
    computeLegDistances(plan, 3, 2); // first bound beyond the last: nothing
    EXPECT_EQ(plan.waypoints[2].legDistance, -1);
    // Both bounds are inclusive, so this sets entries 1 and 2. Entry 0 has no entry before it to
    // measure from, which is why the lower bound is held at 1.
    computeLegDistances(plan, -5, 2); // clamped to entry 1
    EXPECT_EQ(plan.waypoints[0].legDistance, -1);
    EXPECT_NEAR(plan.waypoints[2].legDistance, 60, 1e-9);
    EXPECT_EQ(plan.waypoints[3].legDistance, -1);
    computeLegDistances(plan, 0, 100); // clamped to the last entry
    EXPECT_NEAR(plan.waypoints[3].legDistance, 60, 1e-9);

    // The last entry keeps its 0 as the start of the sum. Entry 2 gets 0 + 60 and entry 1 gets 60
    // + 60. Going down matters, since each value needs the one after it.
    computeRemainingDistances(plan, 1, 100); // from entry 2 (n - 2) down to entry 1
    EXPECT_NEAR(plan.waypoints[2].remainingDistance, 60, 1e-9);
    EXPECT_NEAR(plan.waypoints[1].remainingDistance, 120, 1e-9);
    // Entry 0 is below the lower bound and still has its initial value; inside the range it would
    // be 180.
    EXPECT_EQ(plan.waypoints[0].remainingDistance, 0);
}

// Takes the present time of day and the time still to fly, both in seconds. 86340 + 120 is 86460,
// one day and 60 s, so "0001". 80000 s is 22:13:20, and three whole days on top change nothing:
// "2213".
TEST(FormatEta, HoursAndMinutesOfTheArrival) {
    struct Case {
        int32_t zulu;
        int32_t elapsed;
        const char* expected;
    };
    const Case cases[] = {
        {86340, 120, "0001"}, // past midnight
        {0, 59, "0000"},      // leftover seconds are dropped
        {3600, 0, "0100"},    {34500, 0, "0935"},
        {86399, 0, "2359"},   {80000, 3 * 86400, "2213"}, // several days ahead
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatEta(c.zulu, c.elapsed), c.expected) << c.zulu << "+" << c.elapsed;
    }
}

namespace {

// Leg times stay defined for inputs from damaged files: a leg that is not a number takes no
// time, and sums of huge legs are held at the counter's bounds instead of overflowing.
TEST(LegTimesFromDamagedInput, StayDefined) {
    FlightPlan plan;
    plan.waypoints.resize(4);
    for (Waypoint& w : plan.waypoints) {
        // At 1 kt a leg of 1.0e9 nm lasts 3.6e12 s, far beyond 32 bits, so each huge leg reaches
        // the bound by itself. The speed is above zero and is not replaced.
        w.speed = 1;
    }
    // The bad leg comes first on purpose: were its time not turned into 0, it would spoil the sums
    // of all later entries.
    plan.waypoints[1].legDistance = std::nan("");
    plan.waypoints[2].legDistance = 1.0e9;
    plan.waypoints[3].legDistance = 1.0e9;
    Performance perf;
    perf.cruiseSpeed = 2;
    computeLegTimes(plan, perf);
    EXPECT_EQ(plan.waypoints[1].legSeconds, 0);
    EXPECT_EQ(plan.waypoints[2].legSeconds, INT32_MAX);
    // Two legs at the maximum are added here, once forwards and once backwards, so both sums have
    // to stop at the bound instead of wrapping to a negative time.
    EXPECT_EQ(plan.waypoints[3].elapsedSeconds, INT32_MAX);
    EXPECT_EQ(plan.waypoints[0].remainingSeconds, INT32_MAX);
}

} // namespace
