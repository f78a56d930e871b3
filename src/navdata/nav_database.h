// The navigation database: tab-separated text files, one per waypoint kind and first letter of
// the ident, searched for an ident to complete a waypoint's position, elevation, frequency and
// region. Nothing is cached; every resolution reads the files afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flightplan/records.h"

// One line found for an ident, with the kind whose file it came from.
struct WaypointMatch {
    int32_t kind = 0;
    std::string line;
};

// The waypoint completed from the best matching line, or unchanged.
Waypoint resolveWaypoint(Waypoint waypoint);
// As above; known tells whether a line of the database gave the values (false: unchanged).
Waypoint resolveWaypoint(Waypoint waypoint, bool& known);
// The lines for an ident in the files of a kind (a search group reads several files).
std::vector<WaypointMatch> searchNavDatabase(const std::string& ident, int32_t kind);
// The lines that start with the ident and a TAB, in one data file, in file order.
std::vector<WaypointMatch> searchNavFile(const std::string& folder, const std::string& ident,
                                         int32_t kind);
// "a", "f", "v", "n", "i" for the kinds 0 to 4, "x" for any other.
std::string navKindLetter(int32_t kind);
// A candidate waypoint from each match that holds the six fields.
std::vector<Waypoint> parseNavCandidates(const std::vector<WaypointMatch>& matches);
// The waypoint with the chosen candidate's values: same region first, else the nearest. picked,
// when given, tells whether a candidate was chosen.
Waypoint pickNavMatch(Waypoint waypoint, const std::vector<WaypointMatch>& matches,
                      bool* picked = nullptr);
