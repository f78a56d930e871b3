#include "flightplan/loaded_plan.h"

#include <utility>

#include "flightplan/route_computations.h"

void computeLoadedRoute(FlightPlan& route) {
    recomputeDistances(route, false);
    computeVerticalProfile(route, perfData);
    computeLegTimes(route, perfData);
    computeFuelPrediction(route, perfData);
}

Waypoint newReadWaypoint() {
    Waypoint waypoint;
    waypoint.phase = phaseCruise;
    waypoint.frequency = 0;
    return waypoint;
}

void moveHeaderTexts(FlightPlan& to, FlightPlan& from) {
    to.title = std::exchange(from.title, {});
    to.fpType = std::exchange(from.fpType, {});
    to.routeType = std::exchange(from.routeType, {});
    to.descr = std::exchange(from.descr, {});
    to.departurePosition = std::exchange(from.departurePosition, {});
    to.departureName = std::exchange(from.departureName, {});
    to.destinationName = std::exchange(from.destinationName, {});
}

void setLoadedPlan(FlightPlan&& plan) {
    moveHeaderTexts(loadedPlan, plan);
    loadedPlan.waypoints = std::move(plan.waypoints);
    loadedPlan.cruiseAltitude = plan.cruiseAltitude;
    loadedPlan.departure = std::move(plan.departure);
    loadedPlan.destination = std::move(plan.destination);
}

bool refuseLoad() {
    loadedPlan.waypoints = {};
    return false;
}

FlightPlan takeLoadedPlan() {
    FlightPlan route;
    route.cruiseAltitude = loadedPlan.cruiseAltitude;
    route.lastGpsWaypointCounter = loadedPlan.lastGpsWaypointCounter;
    moveHeaderTexts(route, loadedPlan);
    route.departure = std::exchange(loadedPlan.departure, Waypoint{});
    route.destination = std::exchange(loadedPlan.destination, Waypoint{});
    route.waypoints = std::exchange(loadedPlan.waypoints, {});
    return route;
}
