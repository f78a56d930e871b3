#include "flightplan/active_plan.h"

#include <utility>

#include "flightplan/loaded_plan.h"
#include "flightplan/plan_file_writer.h"
#include "flightplan/route_computations.h"
#include "simlink/key_events.h"
#include "simlink/module_globals.h"
#include "simlink/simvars.h"

namespace {

// The counter of points passed lies at byte 76 of the GPS data block, little-endian.
constexpr int gpsCounterOffset = 76;

// The kind set here is what makes the plan file writer skip this entry in the waypoint list.
Waypoint presentPositionEntry() {
    Waypoint entry;
    entry.ident = "ACFT";
    entry.kind = kindPresentPosition;
    entry.phase = phaseCruise;
    entry.latitude = getSimVarDouble("A:PLANE LATITUDE, degrees");
    entry.longitude = getSimVarDouble("A:PLANE LONGITUDE, degrees");
    entry.altitude = getSimVarDouble("A:PLANE ALTITUDE, feet");
    return entry;
}

// The simulator GPS's waypoint counter, read from its data block; false while it is unknown.
bool readGpsWaypointCounter(uint32_t& counter) {
    if (gpsData == nullptr) {
        return false;
    }
    // Joining single bytes works whatever the alignment of the address or the byte order of the
    // host.
    const unsigned char* bytes = gpsData + gpsCounterOffset;
    counter = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
              (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// The first step of sequenceActivePlan: entry 0 re-anchored and entries 1 to count - 1 removed;
// the aircraft's position is read before anything changes. Nothing with an empty plan.
void dropPassedEntries(int32_t count, bool usePlanePosition) {
    std::vector<Waypoint>& entries = activePlan.waypoints;
    if (entries.empty()) {
        return;
    }
    const double latitude = getSimVarDouble("A:PLANE LATITUDE, degrees");
    const double longitude = getSimVarDouble("A:PLANE LONGITUDE, degrees");
    const auto size = static_cast<int32_t>(entries.size());
    if (count < 2 || count >= size) {
        // Nothing to drop (or a jump past the end of the plan): only re-anchor entry 0.
        entries[0].latitude = latitude;
        entries[0].longitude = longitude;
        return;
    }
    if (usePlanePosition) {
        entries[0].latitude = latitude;
        entries[0].longitude = longitude;
    } else {
        entries[0].latitude = entries[count - 1].latitude;
        entries[0].longitude = entries[count - 1].longitude;
    }
    entries.erase(entries.begin() + 1, entries.begin() + count);
}

} // namespace

bool simulatorHasActivePlan = false;

FlightPlan buildPlanFromRoute(FlightPlan route, bool withPresentPosition) {
    FlightPlan plan;
    if (route.waypoints.empty()) {
        return plan;
    }
    // The route is this function's own copy: its texts and entries are moved into the plan, so
    // that a long route is held once, not twice.
    moveHeaderTexts(plan, route);
    plan.lastGpsWaypointCounter = route.lastGpsWaypointCounter;
    plan.departure = std::move(route.departure);
    plan.destination = std::move(route.destination);
    plan.cruiseAltitude = route.cruiseAltitude;

    const bool single = route.waypoints.size() == 1;
    const bool addPresentPosition = withPresentPosition || single;
    const size_t first = single ? 0 : (withPresentPosition ? 1 : 0);
    plan.waypoints.reserve(route.waypoints.size() - first + (addPresentPosition ? 1 : 0));
    if (addPresentPosition) {
        plan.waypoints.push_back(presentPositionEntry());
    }
    for (size_t i = first; i < route.waypoints.size(); ++i) {
        plan.waypoints.push_back(std::move(route.waypoints[i]));
    }
    return plan;
}

bool commitActivePlan() {
    recomputeDistances(activePlan, true);
    if (!saveActivePlanAsPln()) {
        // The simulator keeps the plan it had (or none); the GPS goes on counting along that.
        simulatorHasActivePlan = false;
        return false;
    }
    simConnectFlightPlanLoad(simConnectHandle, tempPlnPath.c_str());
    // With the baseline at 1, a reading of 2 gives a count of 2 in routeTick, which drops one
    // point.
    activePlan.lastGpsWaypointCounter = 1;
    simulatorHasActivePlan = true;
    return true;
}

namespace {

// previous is the active plan as it was before the change (or the edit) now in activePlan.
bool commitOrPutBack(FlightPlan& previous, const std::function<void()>& edit) {
    try {
        if (edit) {
            edit();
        }
        return commitActivePlan();
    } catch (...) {
        activePlan = std::move(previous);
        throw;
    }
}

} // namespace

bool commitAsActivePlan(FlightPlan plan) {
    FlightPlan previous = std::exchange(activePlan, std::move(plan));
    return commitOrPutBack(previous, nullptr);
}

bool commitActivePlanEdit(const std::function<void()>& edit) {
    FlightPlan previous = activePlan;
    return commitOrPutBack(previous, edit);
}

void routeTick() {
    if (activePlan.waypoints.empty()) {
        return;
    }
    uint32_t counter = 0;
    if (simulatorHasActivePlan && readGpsWaypointCounter(counter) &&
        counter > activePlan.lastGpsWaypointCounter) {
        const uint32_t count = counter - activePlan.lastGpsWaypointCounter + 1;
        // The counter is taken with the points it drops, before anything that may fail after
        // them: a tick that fails leaves nothing to drop a second time.
        dropPassedEntries(static_cast<int32_t>(count), false);
        activePlan.lastGpsWaypointCounter = counter;
        recomputeDistances(activePlan, true);
    }
    activePlan.waypoints[0].altitude = getSimVarDouble("A:PLANE ALTITUDE, feet");
    recomputeDistances(activePlan, true);
    computeVerticalProfile(activePlan, perfData);
    computeLegTimes(activePlan, perfData);
    computeFuelPrediction(activePlan, perfData);
}

void sequenceActivePlan(int32_t count, bool usePlanePosition) {
    dropPassedEntries(count, usePlanePosition);
    recomputeDistances(activePlan, true);
}

void resetActivePlan() {
    Waypoint entry;
    entry.latitude = getSimVarDouble("A:PLANE LATITUDE, degrees");
    entry.longitude = getSimVarDouble("A:PLANE LONGITUDE, degrees");
    activePlan.waypoints.clear();
    // The list holds its own copy, so entry can be filled again for the second end.
    activePlan.waypoints.push_back(entry);
    entry.latitude = getSimVarDouble("A:PLANE LATITUDE, degrees");
    entry.longitude = getSimVarDouble("A:PLANE LONGITUDE, degrees");
    activePlan.waypoints.push_back(entry);
    sendKeyEvent(headingHoldOnEvent, 0);
    sendKeyEvent(headingBugSetEvent, getSimVarInt("A:PLANE HEADING DEGREES TRUE, degrees"));
}
