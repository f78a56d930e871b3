/*
 * Empties the loaded plan of its points while handing them on as a route.
 */
#include "flightplan/loaded_plan.h"

#include <utility>

FlightPlan takeLoadedPlan() {
    FlightPlan route;
    route.cruiseAltitude = loadedPlan.cruiseAltitude;
    route.lastGpsWaypointCounter = loadedPlan.lastGpsWaypointCounter;
    route.title = loadedPlan.title;
    route.fpType = loadedPlan.fpType;
    route.routeType = loadedPlan.routeType;
    route.descr = loadedPlan.descr;
    route.departurePosition = loadedPlan.departurePosition;
    route.departureName = loadedPlan.departureName;
    route.destinationName = loadedPlan.destinationName;
    // The exchange leaves default end points and an empty list behind, so a second call before
    // another load gives a route without waypoints.
    route.departure = std::exchange(loadedPlan.departure, Waypoint{});
    route.destination = std::exchange(loadedPlan.destination, Waypoint{});
    route.waypoints = std::exchange(loadedPlan.waypoints, {});
    return route;
}
