// Whether two waypoints or plans are the same, byte for byte and bit for bit: the test of a
// reader that must give exactly what another one gives.
#pragma once

#include <cstring>

#include "flightplan/records.h"

inline bool sameNumber(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameWaypoint(const Waypoint& a, const Waypoint& b) {
    return a.ident == b.ident && a.region == b.region && a.airway == b.airway && a.kind == b.kind &&
           a.phase == b.phase && sameNumber(a.latitude, b.latitude) &&
           sameNumber(a.longitude, b.longitude) && sameNumber(a.altitude, b.altitude) &&
           a.frequency == b.frequency && a.speed == b.speed &&
           sameNumber(a.legDistance, b.legDistance) &&
           sameNumber(a.cumulativeDistance, b.cumulativeDistance) &&
           sameNumber(a.remainingDistance, b.remainingDistance) && a.legSeconds == b.legSeconds &&
           a.elapsedSeconds == b.elapsedSeconds && a.remainingSeconds == b.remainingSeconds &&
           sameNumber(a.fuelUsed, b.fuelUsed) && sameNumber(a.fuelRemaining, b.fuelRemaining);
}

inline bool samePlan(const FlightPlan& a, const FlightPlan& b) {
    if (a.waypoints.size() != b.waypoints.size()) {
        return false;
    }
    for (size_t i = 0; i < a.waypoints.size(); ++i) {
        if (!sameWaypoint(a.waypoints[i], b.waypoints[i])) {
            return false;
        }
    }
    return a.cruiseAltitude == b.cruiseAltitude &&
           a.lastGpsWaypointCounter == b.lastGpsWaypointCounter &&
           sameWaypoint(a.departure, b.departure) && sameWaypoint(a.destination, b.destination) &&
           a.title == b.title && a.fpType == b.fpType && a.routeType == b.routeType &&
           a.descr == b.descr && a.departurePosition == b.departurePosition &&
           a.departureName == b.departureName && a.destinationName == b.destinationName;
}
