// Builders of the records the tests start from: a waypoint, and the aircraft's figures as the
// start-up sets them. A test sets on the record what it is about.
#pragma once

#include <cstdint>
#include <string>

#include "flightplan/records.h"

// A waypoint that is only a position (degrees north and east, feet); every other field as a
// fresh record has it.
inline Waypoint positionAt(double latitude, double longitude, double altitude = 0.0) {
    Waypoint w;
    w.latitude = latitude;
    w.longitude = longitude;
    w.altitude = altitude;
    return w;
}

// A waypoint of the given ident and kind at a position, in a region and on an airway.
inline Waypoint waypointAt(const std::string& ident, int32_t kind, double latitude,
                           double longitude, double altitude = 0.0, const std::string& region = "",
                           const std::string& airway = "") {
    Waypoint w = positionAt(latitude, longitude, altitude);
    w.ident = ident;
    w.kind = kind;
    w.region = region;
    w.airway = airway;
    return w;
}

// The aircraft's figures as the start-up sets them, with the engine and model of the bench's
// aircraft.
inline Performance startUpPerformance() {
    Performance perf;
    perf.climbSpeedLow = 250;
    perf.climbSpeedHigh = 270;
    perf.climbFuelFlow = 17000;
    perf.climbRateLow = 2000;
    perf.climbRateHigh = 1500;
    perf.cruiseSpeed = 300;
    perf.cruiseFuelFlow = 7500;
    perf.cruiseAltitude = 33000;
    perf.descentSpeed = 240;
    perf.descentFuelFlow = 2000;
    perf.descentRate = 2200;
    perf.engineType = "CFM56";
    perf.aircraftModel = "A320";
    return perf;
}
