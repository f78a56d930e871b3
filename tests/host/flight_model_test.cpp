/*
 * Flies the simulated aircraft along a short plan with flyAircraft and compares position, heading,
 * waypoint counter, fuel and weight with values worked out by hand. The aircraft, the plan and the
 * counter live in global state, so a test that tries several cases calls SetUp again before each
 * of them to put the flight back at the departure. The counter is the zero-based index of the
 * point being flown to: 1 at the start, 3 for the destination. The second fixture reaches the same
 * state from a plan file on disk, through the loader installed on the bench.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_system.h"
#include "flight_model.h"
#include "host_os.h"
#include "sim_state.h"
#include "variable_names.h"

namespace {

// From the departure 30 NM east along the equator, 60 NM north along a meridian, then about
// 30 NM east to the destination. At 360 kt the aircraft flies one NM in 10 s.
const std::vector<GpsPoint> plan = {
    {"DEP", 0.0, 0.0, 0.0},
    {"EAST", 0.0, 0.5, 0.0},
    {"NORTH", 1.0, 0.5, 0.0},
    {"DEST", 1.0, 1.0, 0.0},
};

double lastLegSeconds() {
    return greatCircleDistanceNm(1.0, 0.5, 1.0, 1.0) * 10.0;
}

class FlightModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        benchResetSystem();
        resetSimState();
        setSimVariable(latitudeName, numberValue(0.0));
        setSimVariable(longitudeName, numberValue(0.0));
        setSimVariable(airspeedName, numberValue(360.0));
        // With 0.5 degrees being 30 NM, the legs from here take 300 s, 600 s and just under 300 s.
        loadGpsPlan(plan);
    }
    void TearDown() override { benchResetSystem(); }
};

// Flies in one-second steps and notes the counter and the second whenever the counter changes, so
// a step that comes early, late or twice shows up in the list.
TEST_F(FlightModelTest, TheCounterStepsExactlyWhenEachPointIsReached) {
    ASSERT_EQ(gpsWaypointCounter(), 1u);
    struct Pass {
        uint32_t counter;
        int second; // of the one-second step in which the counter takes that value
    };
    // 30 NM x 10 s = 300 for the first point, then 60 NM x 10 s more = 900 for the second.
    const Pass expected[] = {{2, 300}, {3, 900}};
    std::vector<Pass> seen;
    // The destination is reached at about 1199.95 s, inside this loop, so the size check below
    // also shows that arriving there does not step the counter.
    for (int second = 1; second <= 1200; ++second) {
        const uint32_t before = gpsWaypointCounter();
        flyAircraft(1.0);
        if (gpsWaypointCounter() != before) {
            seen.push_back({gpsWaypointCounter(), second});
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i].counter, expected[i].counter);
        EXPECT_EQ(seen[i].second, expected[i].second);
    }
}

TEST_F(FlightModelTest, EachLegIsFlownInItsTimeOnItsCourse) {
    struct Stretch {
        double seconds;
        uint32_t counter;
        double latitude;
        double longitude;
        double heading;
    };
    // The rows continue one flight, ending at 150, 299, 300, 600 and 900 s. After 299 s the
    // longitude is 299/600 = 0.49833. The last heading is not exactly 90 because a great circle
    // between two points on latitude 1 starts a little north of east, by 0.25 x sin(1 deg) =
    // 0.0044 degrees.
    const Stretch stretches[] = {
        {150, 1, 0.0, 0.25, 90.0}, // half way along the first leg
        {149, 1, 0.0, 0.4983333333, 90.0},
        {1, 2, 0.0, 0.5, 0.0}, // on the first point: now heading north to the second
        {300, 2, 0.5, 0.5, 0.0},
        {300, 3, 1.0, 0.5, 89.9956}, // on the second point: turning east to the destination
    };
    double flown = 0.0;
    for (const Stretch& s : stretches) {
        flyAircraft(s.seconds);
        flown += s.seconds;
        EXPECT_EQ(gpsWaypointCounter(), s.counter) << "after " << flown << " s";
        EXPECT_NEAR(simNumber(latitudeName), s.latitude, 1e-9) << "after " << flown << " s";
        EXPECT_NEAR(simNumber(longitudeName), s.longitude, 1e-9) << "after " << flown << " s";
        EXPECT_NEAR(simNumber("A:GPS POSITION LAT, degrees"), s.latitude, 1e-9);
        EXPECT_NEAR(simNumber("A:GPS POSITION LON, degrees"), s.longitude, 1e-9);
        EXPECT_NEAR(simNumber(trueHeadingName), s.heading, 1e-3) << "after " << flown << " s";
    }
}

// Takes a single 1000 s step as the reference and repeats the flight in other step sizes. The
// reference passes both inner points within one call, so the time left after reaching a point has
// to be flown on the next leg.
TEST_F(FlightModelTest, TheFlightDoesNotDependOnTheStepSize) {
    flyAircraft(1000.0);
    const double latitude = simNumber(latitudeName);
    const double longitude = simNumber(longitudeName);
    const uint32_t counter = gpsWaypointCounter();
    struct Steps {
        int count;
        double seconds;
    };
    // Each row adds up to 1000 s. In the row of three, the first step passes the point at 300 s
    // with 33.3 s left over, and the third passes the one at 900 s.
    const Steps stepSizes[] = {{1000, 1.0}, {4000, 0.25}, {3, 1000.0 / 3}};
    for (const Steps& steps : stepSizes) {
        SetUp();
        for (int i = 0; i < steps.count; ++i) {
            flyAircraft(steps.seconds);
        }
        const double step = steps.seconds;
        EXPECT_EQ(gpsWaypointCounter(), counter) << step;
        // Looser than the 1e-9 used elsewhere, since rounding adds up over as many as 4000 steps.
        EXPECT_NEAR(simNumber(latitudeName), latitude, 1e-6) << step;
        EXPECT_NEAR(simNumber(longitudeName), longitude, 1e-6) << step;
    }
}

// One step far longer than the flight must end exactly on the last point, without overshoot, and
// charge fuel for the time in motion alone.
TEST_F(FlightModelTest, TheAircraftStopsAtTheLastPointAndBurnsNoMoreFuel) {
    flyAircraft(100000.0);
    EXPECT_EQ(gpsWaypointCounter(), 3u);
    EXPECT_DOUBLE_EQ(simNumber(latitudeName), 1.0);
    EXPECT_DOUBLE_EQ(simNumber(longitudeName), 1.0);
    // About 1199.95 s of the 100000 s, which burns roughly 1999.92 of the 12000 on board at 6000
    // per hour.
    const double movingSeconds = 900.0 + lastLegSeconds();
    EXPECT_NEAR(simNumber(fuelName), 12000.0 - 6000.0 * movingSeconds / 3600.0, 1e-6);
    const double fuel = simNumber(fuelName);
    flyAircraft(3600.0);
    EXPECT_EQ(gpsWaypointCounter(), 3u);
    EXPECT_DOUBLE_EQ(simNumber(latitudeName), 1.0);
    EXPECT_DOUBLE_EQ(simNumber(fuelName), fuel);
}

TEST_F(FlightModelTest, FuelBurnsAtTheFixedFlowNeverBelowZeroAndTheWeightFollows) {
    struct Burn {
        double fuelBefore;
        double seconds;
        double fuelAfter;
        double weightAfter;
    };
    // 600 s at 6000 per hour is 1000. With 500 on board just those 500 can burn, so the weight
    // drops from 130000 to 129500 and not to 129000; with an empty tank it stays as it was.
    const Burn burns[] = {
        {12000, 600, 11000, 129000},
        {12000, 0.5, 12000 - 6000 * 0.5 / 3600, 130000 - 6000 * 0.5 / 3600},
        {500, 600, 0, 129500},
        {0, 600, 0, 130000},
    };
    for (const Burn& b : burns) {
        SetUp();
        setSimVariable(fuelName, numberValue(b.fuelBefore));
        // Set apart from the fuel: the weight is expected to fall by what was burnt, not to be
        // worked out again from the fuel on board.
        setSimVariable(totalWeightName, numberValue(130000));
        flyAircraft(b.seconds);
        EXPECT_NEAR(simNumber(fuelName), b.fuelAfter, 1e-9) << b.fuelBefore << " " << b.seconds;
        EXPECT_NEAR(simNumber(totalWeightName), b.weightAfter, 1e-9) << b.fuelBefore;
    }
}

TEST_F(FlightModelTest, NothingMovesWithoutAirspeedOrWithoutAPointToFlyTo) {
    struct Still {
        const char* what;
        double airspeed;
        bool withPlan;
        uint32_t counter;
    };
    // A negative speed must not fly the aircraft backwards, and counter 7 lies beyond the four
    // points of the plan, so there is no target to read.
    const Still cases[] = {
        {"zero airspeed", 0, true, 1},
        {"negative airspeed", -50, true, 1},
        {"no plan", 360, false, 1},
        {"counter past the plan", 360, true, 7},
    };
    for (const Still& c : cases) {
        SetUp();
        setSimVariable(airspeedName, numberValue(c.airspeed));
        if (!c.withPlan) {
            loadGpsPlan({});
        }
        // Comes after the plan is loaded or cleared, so the counter under test is the one in the
        // row.
        setGpsWaypointCounter(c.counter);
        flyAircraft(600.0);
        // Compared exactly, not within a tolerance: the position must be untouched. The heading of
        // 249 and the fuel of 12000 below are the values the reset leaves.
        EXPECT_EQ(simNumber(latitudeName), 0.0) << c.what;
        EXPECT_EQ(simNumber(longitudeName), 0.0) << c.what;
        EXPECT_EQ(simNumber(trueHeadingName), 249.0) << c.what;
        EXPECT_EQ(simNumber(fuelName), 12000.0) << c.what;
        EXPECT_EQ(gpsWaypointCounter(), c.counter) << c.what;
    }
}

TEST_F(FlightModelTest, TheMagneticHeadingKeepsItsVariationWhenTheAircraftHasOne) {
    // The true heading is 249 after the reset, so the two differ by 2. Turning to a true heading
    // of 90 must carry that difference along: 90 - 2 = 88.
    setSimVariable("A:PLANE HEADING DEGREES MAGNETIC, degrees", numberValue(247.0)); // 2 deg W
    flyAircraft(10.0);
    EXPECT_NEAR(simNumber(trueHeadingName), 90.0, 1e-9);
    EXPECT_NEAR(simNumber("A:PLANE HEADING DEGREES MAGNETIC, degrees"), 88.0, 1e-9);
}

// The gauge's path of the plan file and the file the bench finds there.
class FlightPlanLoadTest : public FlightModelTest {
protected:
    // The base set-up resets the bench, so it has to run before the folder and the loader are put
    // in place.
    void SetUp() override {
        FlightModelTest::SetUp();
        documents = makeTemporaryFolder("flight-plan-load-");
        ASSERT_FALSE(documents.empty());
        benchUseDocumentsFolder(documents);
        installFlightPlanLoader();
    }
    void TearDown() override {
        removeFolderTree(documents);
        FlightModelTest::TearDown();
    }
    // Writes the points to the one file the tests load, replacing an earlier plan. Idents go in
    // unescaped, so they must be plain text. The file is closed on return, which lets a load
    // straight afterwards read it whole.
    void writePlan(const std::vector<std::string>& idents) {
        std::ofstream file(documents + "/_temp.pln", std::ios::binary);
        file << "<SimBase.Document>\n";
        int minutes = 0; // 30 NM apart along the meridian
        for (const std::string& ident : idents) {
            // The third point has minutes = 60 and becomes N1* 0', the second N0* 30'.
            file << "<ATCWaypoint id=\"" << ident << "\">\n<WorldPosition>N" << minutes / 60 << "* "
                 << minutes % 60
                 << "'  0.00\",E0* 0'  0.00\",+000000.00</WorldPosition>\n<ICAO><ICAOIdent>"
                 << ident << "</ICAOIdent></ICAO>\n</ATCWaypoint>\n";
            minutes += 30;
        }
        file << "</SimBase.Document>\n";
    }
    std::string documents;
};

// A Windows path as the gauge would pass it; the load must find the file of that name in the
// temporary documents folder.
const char* const gaugePlanPath = "C:\\Users\\Pilot\\Documents\\_temp.pln";

// Joins the idents with single spaces, so an empty plan gives an empty string.
std::string loadedIdents() {
    std::string idents;
    for (const GpsPoint& point : simState.gpsPlan) {
        idents += (idents.empty() ? "" : " ") + point.ident;
    }
    return idents;
}

TEST_F(FlightPlanLoadTest, ALoadOfTheGaugesFileSendsTheGpsFromTheDepartureToPointOne) {
    writePlan({"A", "B", "C"});
    // A value no load would give, so the 1 below must come from the load.
    setGpsWaypointCounter(5);
    benchSimConnectFlightPlanLoad(gaugePlanPath);
    EXPECT_EQ(loadedIdents(), "A B C");
    EXPECT_EQ(gpsWaypointCounter(), 1u);
    flyAircraft(300.0); // 30 NM north, to B
    EXPECT_EQ(gpsWaypointCounter(), 2u);
    EXPECT_NEAR(simNumber(latitudeName), 0.5, 1e-9);

    writePlan({"ONLY"});
    benchSimConnectFlightPlanLoad(gaugePlanPath);
    EXPECT_EQ(loadedIdents(), "ONLY");
    // A plan of one point has no point one to fly to, so the counter stays at the departure.
    EXPECT_EQ(gpsWaypointCounter(), 0u);
}

TEST_F(FlightPlanLoadTest, AFileThatCannotBeReadClearsThePlanAndLeavesTheCounter) {
    writePlan({"A", "B", "C"});
    benchSimConnectFlightPlanLoad(gaugePlanPath);
    setGpsWaypointCounter(2);
    const char* unreadable[] = {
        "C:\\Users\\Pilot\\Documents\\missing.pln", // no such file
        "D:\\elsewhere\\_temp.pln",                 // outside the documents folder
    };
    for (const char* path : unreadable) {
        // Puts a good plan back for each path, so an empty plan afterwards is the work of the
        // failed load. Counter 2 differs from the 1 a successful load sets.
        benchSimConnectFlightPlanLoad(gaugePlanPath);
        setGpsWaypointCounter(2);
        benchSimConnectFlightPlanLoad(path);
        EXPECT_EQ(loadedIdents(), "") << path;
        EXPECT_EQ(gpsWaypointCounter(), 2u) << path;
        flyAircraft(600.0);
        EXPECT_EQ(simNumber(latitudeName), 0.0) << path;
    }
}

} // namespace
