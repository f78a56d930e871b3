#include "flightplan/loaded_plan.h"

#include <utility>

#include "flightplan/route_computations.h"

void computeLoadedRoute(FlightPlan& route) {
    recomputeDistances(route, false);
    computeVerticalProfile(route, perfData);
    computeLegTimes(route, perfData);
    computeFuelPrediction(route, perfData);
}

bool refuseLoad() {
    loadedPlan.waypoints = {};
    return false;
}

FlightPlan takeLoadedPlan() {
    FlightPlan route;
    route.cruiseAltitude = loadedPlan.cruiseAltitude;
    route.lastGpsWaypointCounter = loadedPlan.lastGpsWaypointCounter;
    route.title = std::exchange(loadedPlan.title, {});
    route.fpType = std::exchange(loadedPlan.fpType, {});
    route.routeType = std::exchange(loadedPlan.routeType, {});
    route.descr = std::exchange(loadedPlan.descr, {});
    route.departurePosition = std::exchange(loadedPlan.departurePosition, {});
    route.departureName = std::exchange(loadedPlan.departureName, {});
    route.destinationName = std::exchange(loadedPlan.destinationName, {});
    route.departure = std::exchange(loadedPlan.departure, Waypoint{});
    route.destination = std::exchange(loadedPlan.destination, Waypoint{});
    route.waypoints = std::exchange(loadedPlan.waypoints, {});
    return route;
}
