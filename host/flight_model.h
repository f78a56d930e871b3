// The simulated flight: the simulator's flight planner takes the plan files the gauge loads into
// the GPS, and the aircraft flies the GPS plan point by point at its indicated airspeed.
//
// The model, kept simple on purpose:
// - Speed: "A:AIRSPEED INDICATED, knots" is the ground speed (1 kt = 1 NM/h); at 0 or below the
//   aircraft stands still.
// - Path: great circles on a sphere of 60 NM per degree of arc. Each moment the aircraft flies
//   from where it stands straight (great circle) towards the point the GPS counter names, so a
//   new plan is joined directly from the aircraft's position, not from the plan's first point.
// - Passing: a point is passed when the distance flown in a step reaches it (within a tolerance
//   of a millionth of a nautical mile); the aircraft then stands exactly on it, the counter goes
//   up by one and the rest of the step is flown on the next leg. At the plan's last point the
//   aircraft stops and the counter stays at the last index.
// - Heading: the great-circle course the aircraft flies at the end of a step (true; the magnetic
//   heading, when the aircraft has one, keeps its difference to the true one). Altitude stays as
//   set.
// - Fuel: burns at fuelFlowPoundsPerHour for the time the aircraft actually moves, never below 0;
//   the total weight loses what the fuel loses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim_state.h"

constexpr double fuelFlowPoundsPerHour = 6000.0;

// Great-circle distance in nautical miles (60 NM per degree of arc).
double greatCircleDistanceNm(double lat1, double lon1, double lat2, double lon2);
// The initial great-circle course from the first point to the second, degrees true, 0 to 360.
double initialCourseDegrees(double lat1, double lon1, double lat2, double lon2);

// The GPS takes a new plan: the counter becomes 1, the point after the departure (0 for a plan
// of one point). An empty plan is a load that failed: see loadFlightPlanFile.
// The points are the GPS's own: handed over by moving, they are not copied.
void loadGpsPlan(std::vector<GpsPoint> points);

// A flight-plan load of the file at the path the gauge gave (mapped onto the host with the
// documents folder). A file that cannot be opened or read, or that holds no point, leaves the GPS
// with no plan (the aircraft no longer moves) and the counter as it was. True when it loaded.
bool loadFlightPlanFile(const std::string& gaugePath);

// Makes the simulated flight planner take every flight-plan load the gauge makes.
void installFlightPlanLoader();

// The aircraft flies for that many seconds; moves only with a plan, a point to fly to and an
// airspeed above 0.
void flyAircraft(double seconds);
// The same over a stretch of the bench clock, as the clock's advance calls it.
void flyBetween(uint64_t fromMs, uint64_t toMs);

// Where the GPS stands, for the interactive status line.
struct GpsProgress {
    bool hasPlan = false;
    uint32_t counter = 0;
    size_t pointCount = 0;
    std::string nextIdent;   // the point flown towards ("" when the counter is past the plan)
    double distanceNm = 0.0; // from the aircraft to that point
    bool arrived = false;    // standing on the last point
};
GpsProgress gpsProgress();
