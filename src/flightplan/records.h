// The records every route travels in: Waypoint, FlightPlan and Performance, the numbering of
// waypoint kinds and flight phases, and the subsystem's global objects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Waypoint kinds; the index into waypointKindNames.
constexpr int32_t kindAirport = 0;
constexpr int32_t kindIntersection = 1;
constexpr int32_t kindVor = 2;
constexpr int32_t kindNdb = 3;
constexpr int32_t kindIls = 4;
constexpr int32_t kindAny = 5;    // search group: kinds 0 to 4
constexpr int32_t kindRadNav = 6; // search group: kinds 2 to 4
constexpr int32_t kindPresentPosition = 7;
constexpr int32_t kindUnknown = 8;

// Flight phases at a waypoint.
constexpr int32_t phaseClimb = 2;
constexpr int32_t phaseCruise = 3;
constexpr int32_t phaseDescent = 4;

// The limits of what a route or plan file may bring; a file beyond them is not loaded, and a
// line of the navigation database with a longer field gives no candidate. Both lie far beyond
// real data (idents of a few letters, names of some tens of characters, routes of a few hundred
// points) and keep the worst a file can ask for within what the simulator's 32-bit process can
// hold: a waypoint record costs some 170 bytes there, and each of its three texts at most
// maxValueLength more, so a plan at both limits takes some 66 MB, and the three plans the unit
// may hold at once (active, standby and the one being loaded) some 200 MB.
//
// The most bytes of one value: an ident, a name, a position or any other field.
constexpr size_t maxValueLength = 1024;
// The most waypoints of one plan.
constexpr size_t maxPlanWaypoints = 20000;

struct Waypoint {
    std::string ident;
    std::string region;
    std::string airway;
    int32_t kind = 0;
    int32_t phase = 0;
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
    double altitude = 0.0;  // feet
    int32_t frequency = 0;  // units of 100 Hz
    int32_t speed = 0;      // knots, on the leg that ends here
    double legDistance = 0.0;
    double cumulativeDistance = 0.0;
    double remainingDistance = 0.0;
    int32_t legSeconds = 0;
    int32_t elapsedSeconds = 0;
    int32_t remainingSeconds = 0;
    double fuelUsed = 0.0;      // pounds
    double fuelRemaining = 0.0; // pounds
};

struct FlightPlan {
    int32_t cruiseAltitude = 0; // feet
    uint32_t lastGpsWaypointCounter = 0;
    Waypoint departure;
    Waypoint destination;
    std::string title;
    std::string fpType;
    std::string routeType;
    std::string descr;
    std::string departurePosition;
    std::string departureName;
    std::string destinationName;
    std::vector<Waypoint> waypoints;
};

struct Performance {
    int32_t climbSpeedLow = 0;
    int32_t climbSpeedHigh = 0;
    int32_t climbFuelFlow = 0;
    int32_t climbRateLow = 0;
    int32_t climbRateHigh = 0;
    int32_t cruiseSpeed = 0;
    int32_t cruiseFuelFlow = 0;
    int32_t cruiseAltitude = 0; // feet
    int32_t descentSpeed = 0;
    int32_t descentFuelFlow = 0;
    int32_t descentRate = 0;
    std::string engineType;
    std::string aircraftModel;
};

// The altitude below which the climb uses its low speed and rate.
constexpr double speedLimitAltitude = 10000.0;

// Globals of the subsystem (defined in module/globals.cpp, in the module's construction order).
extern std::string navDatabaseVersion;
extern std::string storedRouteCountText;
extern std::array<std::string, 9> waypointKindNames;
extern Performance perfData;
extern FlightPlan activePlan;
extern FlightPlan standbyPlan;
extern FlightPlan loadedPlan;
extern std::string fsxFilesFolder;
extern std::string navDataFolderName;
extern std::string flightPlanFolderName;
extern std::string navDataFolder;
extern std::string flightPlanFolder;
extern std::string tempPlnPath;
extern std::vector<std::string> plnFileNames;
