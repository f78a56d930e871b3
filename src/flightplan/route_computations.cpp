#include "flightplan/route_computations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "simlink/simvars.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

int32_t entryCount(const FlightPlan& plan) {
    return static_cast<int32_t>(plan.waypoints.size());
}

double toRadians(double degrees) {
    return degrees * 3.141592653589793 / 180.0;
}

// The altitude reached over a leg at a rate and speed from a start altitude, cut down to a whole
// thousand feet; then capped at the cruise altitude.
double stepAltitude(double rate, double legDistance, double speed, double startAltitude,
                    int32_t cruiseAltitude) {
    const double reached = rate * legDistance * 60 / speed + startAltitude;
    const double thousands = std::floor(reached / 1000) * 1000;
    return cruiseAltitude > thousands ? thousands : static_cast<double>(cruiseAltitude);
}

// The seconds a leg takes at a speed, truncated toward zero. A leg whose speed is 0 (a cruise
// speed of 1 kt halves to 0) or whose distance is not a number (a position read as infinite from
// a file) takes no time, and a time beyond the counter's range is held at its bound, so that the
// times stay defined.
int32_t legSecondsAt(double legDistance, int32_t speed) {
    if (speed == 0) {
        return 0;
    }
    return truncToInt32(legDistance * 3600.0 / speed);
}

// Sums of leg times held at the counter's bounds: a very slow cruise speed over a long route
// must not overflow them.
int32_t addSeconds(int32_t total, int32_t leg) {
    const int64_t sum = static_cast<int64_t>(total) + leg;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

double greatCircleNm(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = toRadians(lat1);
    const double phi2 = toRadians(lat2);
    const double dPhi = phi2 - phi1;
    const double dLambda = toRadians(lon2) - toRadians(lon1);
    const double sinHalfPhi = std::sin(dPhi / 2);
    const double sinHalfLambda = std::sin(dLambda / 2);
    const double a =
        sinHalfPhi * sinHalfPhi + std::cos(phi1) * std::cos(phi2) * sinHalfLambda * sinHalfLambda;
    // 10800 / pi: the nautical miles in one radian of arc.
    return 3437.7467707849396 * (2 * std::asin(std::sqrt(a)));
}

void computeLegDistances(FlightPlan& plan, int32_t from, int32_t to) {
    auto& w = plan.waypoints;
    const int32_t last = std::min(to, entryCount(plan) - 1);
    for (int32_t i = std::max(from, 1); i <= last; ++i) {
        w[i].legDistance =
            greatCircleNm(w[i - 1].latitude, w[i - 1].longitude, w[i].latitude, w[i].longitude);
    }
}

void computeCumulativeDistances(FlightPlan& plan, int32_t from, int32_t to) {
    auto& w = plan.waypoints;
    const int32_t last = std::min(to, entryCount(plan) - 1);
    for (int32_t i = std::max(from, 1); i <= last; ++i) {
        w[i].cumulativeDistance = w[i - 1].cumulativeDistance + w[i].legDistance;
    }
}

void computeRemainingDistances(FlightPlan& plan, int32_t from, int32_t to) {
    auto& w = plan.waypoints;
    const int32_t first = std::max(from, 0);
    for (int32_t i = std::min(to, entryCount(plan) - 2); i >= first; --i) {
        w[i].remainingDistance = w[i + 1].remainingDistance + w[i + 1].legDistance;
    }
}

void setPresentPositionFromGps(FlightPlan& plan) {
    if (entryCount(plan) < 2) {
        return;
    }
    plan.waypoints[0].latitude = getSimVarDouble("A:GPS POSITION LAT, degrees");
    plan.waypoints[0].longitude = getSimVarDouble("A:GPS POSITION LON, degrees");
}

void recomputeDistances(FlightPlan& plan, bool fromGpsPosition) {
    const int32_t n = entryCount(plan);
    if (n == 0) {
        return;
    }
    plan.waypoints[0].legDistance = 0;
    plan.waypoints[0].cumulativeDistance = 0;
    plan.waypoints[n - 1].remainingDistance = 0;
    if (fromGpsPosition) {
        // Only the aircraft has moved: the legs further on keep their values.
        setPresentPositionFromGps(plan);
        computeLegDistances(plan, 1, 1);
    } else {
        computeLegDistances(plan, 1, n - 1);
    }
    computeCumulativeDistances(plan, 1, n - 1);
    computeRemainingDistances(plan, 0, n - 2);
}

void climbStep(Waypoint& cur, const Waypoint& prev, int32_t cruiseAltitude,
               const Performance& perf) {
    // At or below the speed-limit altitude the climb uses the low pair of figures.
    const bool low = prev.altitude <= speedLimitAltitude;
    const double rate = low ? perf.climbRateLow : perf.climbRateHigh;
    const double speed = low ? perf.climbSpeedLow : perf.climbSpeedHigh;
    cur.altitude = stepAltitude(rate, cur.legDistance, speed, prev.altitude, cruiseAltitude);
    cur.phase = cruiseAltitude > cur.altitude ? phaseClimb : phaseCruise;
}

void descentStep(Waypoint& cur, const Waypoint& next, int32_t cruiseAltitude,
                 const Performance& perf) {
    // The highest altitude from which the aircraft still reaches next's altitude over next's leg.
    cur.altitude = stepAltitude(perf.descentRate, next.legDistance, perf.descentSpeed,
                                next.altitude, cruiseAltitude);
    cur.phase = cruiseAltitude > cur.altitude ? phaseDescent : phaseCruise;
}

void computeVerticalProfile(FlightPlan& plan, Performance perf) {
    plan.cruiseAltitude = perf.cruiseAltitude;
    const int32_t n = entryCount(plan);
    if (n < 3) {
        return;
    }
    auto& w = plan.waypoints;
    // The end altitudes are never changed; the climb is built forwards from entry 0 and the
    // descent backwards from the last entry until the two sides meet at one entry.
    w[0].phase = phaseClimb;
    w[n - 1].phase = phaseDescent;
    double climbAlt = w[0].altitude;
    double descentAlt = w[n - 1].altitude;
    int32_t i = 1;
    int32_t j = n - 2;
    while (i < j) {
        climbStep(w[i], w[i - 1], plan.cruiseAltitude, perf);
        climbAlt = w[i].altitude;
        ++i;
        if (i >= j) {
            break;
        }
        // The descent side advances only while the climb side stands strictly higher, so on a
        // tie the climb side takes the next step.
        while (climbAlt > descentAlt) {
            descentStep(w[j], w[j + 1], plan.cruiseAltitude, perf);
            descentAlt = w[j].altitude;
            --j;
            if (i >= j) {
                break; // the outer loop ends too, as i >= j
            }
        }
    }
    const double level = std::max(climbAlt, descentAlt);
    for (int32_t k = i; k <= j; ++k) {
        w[k].altitude = level;
        w[k].phase = phaseCruise;
    }
}

void computeLegTimes(FlightPlan& plan, Performance perf) {
    const int32_t n = entryCount(plan);
    if (n < 2) {
        return;
    }
    auto& w = plan.waypoints;
    for (int32_t i = 1; i < n; ++i) {
        // A missing speed is replaced, in the entry itself, by half the cruise speed.
        if (w[i].speed <= 0) {
            w[i].speed = perf.cruiseSpeed / 2;
        }
        w[i].legSeconds = legSecondsAt(w[i].legDistance, w[i].speed);
    }
    w[0].elapsedSeconds = 0;
    for (int32_t i = 1; i < n; ++i) {
        w[i].elapsedSeconds = addSeconds(w[i - 1].elapsedSeconds, w[i].legSeconds);
    }
    w[n - 1].remainingSeconds = 0;
    for (int32_t i = n - 2; i >= 0; --i) {
        w[i].remainingSeconds = addSeconds(w[i + 1].remainingSeconds, w[i + 1].legSeconds);
    }
}

void computeFuelPrediction(FlightPlan& plan, Performance perf) {
    const int32_t fuelOnBoard = getSimVarInt("A:FUEL TOTAL QUANTITY WEIGHT, Pounds");
    const int32_t n = entryCount(plan);
    if (n < 2) {
        return;
    }
    auto& w = plan.waypoints;
    w[0].fuelUsed = 0;
    double flow = 0.0;
    for (int32_t i = 1; i < n; ++i) {
        // The flow of a leg is chosen by the phase of the entry at its end; an entry without a
        // known phase keeps the flow of the leg before.
        switch (w[i].phase) {
        case phaseClimb:
            flow = perf.climbFuelFlow;
            break;
        case phaseCruise:
            flow = perf.cruiseFuelFlow;
            break;
        case phaseDescent:
            flow = perf.descentFuelFlow;
            break;
        default:
            break;
        }
        w[i].fuelUsed = w[i].legSeconds * flow / 3600.0 + w[i - 1].fuelUsed;
        const double left = fuelOnBoard - w[i].fuelUsed;
        w[i].fuelRemaining = left > 0.0 ? left : 0.0;
    }
}

std::string formatEta(int32_t zuluSeconds, int32_t elapsedSeconds) {
    // Leftover seconds are dropped; whole hours move out of the minutes and whole days out of the
    // hours. Summed in 64 bits so that no pair of inputs overflows; the minutes then fit 32 bits.
    int minutes = static_cast<int>((int64_t{zuluSeconds} + elapsedSeconds) / 60);
    int hours = 0;
    if (minutes > 59) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 23) {
        hours %= 24;
    }
    return formatText("%02d%02d", hours, minutes);
}
