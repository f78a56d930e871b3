// The numeric model of a route: great-circle legs, distances flown and still to fly, the vertical
// profile that climbs from the first point and descends to the last, leg and accumulated times,
// fuel used and remaining at every point, and the four-digit arrival time text.
//
// A full recomputation runs recomputeDistances, computeVerticalProfile, computeLegTimes and
// computeFuelPrediction in this order: the profile and the times need the leg distances, and the
// fuel needs the phases of the profile and the leg times.
#pragma once

#include <cstdint>
#include <string>

#include "flightplan/records.h"

// Haversine distance in nautical miles between two points given in degrees (one degree of arc is
// 60 nautical miles).
double greatCircleNm(double lat1, double lon1, double lat2, double lon2);

// Leg values belong to the entry at the leg's end, so entry 0 has none. Each function works on
// the entries of the given index range that exist; a range whose first bound lies beyond its last
// selects nothing.
// legDistance of the entries max(from, 1) to min(to, n - 1).
void computeLegDistances(FlightPlan& plan, int32_t from, int32_t to);
// cumulativeDistance of the entries max(from, 1) to min(to, n - 1), in increasing order.
void computeCumulativeDistances(FlightPlan& plan, int32_t from, int32_t to);
// remainingDistance of the entries min(to, n - 2) down to max(from, 0).
void computeRemainingDistances(FlightPlan& plan, int32_t from, int32_t to);

// Entry 0's position from the simulator's GPS position; nothing with fewer than two entries.
void setPresentPositionFromGps(FlightPlan& plan);

// All three distances. With fromGpsPosition, entry 0 is first moved to the GPS position and only
// its leg to entry 1 is measured again; otherwise every leg is measured.
void recomputeDistances(FlightPlan& plan, bool fromGpsPosition);

// One climb step: the altitude reached at cur over its leg from prev, cut down to a whole thousand
// feet and capped at the cruise altitude; phase climb below the cruise altitude, else cruise.
void climbStep(Waypoint& cur, const Waypoint& prev, int32_t cruiseAltitude,
               const Performance& perf);
// One descent step, counted backwards from next over next's leg.
void descentStep(Waypoint& cur, const Waypoint& next, int32_t cruiseAltitude,
                 const Performance& perf);

// The plan's cruise altitude from the performance, and the altitude and phase of its entries.
void computeVerticalProfile(FlightPlan& plan, Performance perf);

// Missing speeds (half the cruise speed), leg times, elapsed and remaining times.
void computeLegTimes(FlightPlan& plan, Performance perf);

// Fuel used and fuel remaining at every entry, from the fuel on board and the flow of each phase.
void computeFuelPrediction(FlightPlan& plan, Performance perf);

// The arrival time of day as "HHMM" for a zulu time of day and the seconds still to fly.
std::string formatEta(int32_t zuluSeconds, int32_t elapsedSeconds);
