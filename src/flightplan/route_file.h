// Stored route files (text files of "[waypoint]" sections in the flight-plan folder) and direct
// plans, both read into the loaded plan with their end points completed from the navigation
// database and their predictions computed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flightplan/records.h"

// Reads the route file named name + ".txt"; false when it does not open or holds no section.
bool loadRouteText(const std::string& name);
// Fills the loaded plan from the lines of a route file; false when no section is complete.
bool importWaypointSections(const std::vector<std::string>& lines);
// The waypoint of the section from line first to line last, both included.
Waypoint readWaypointSection(const std::vector<std::string>& lines, int32_t first, int32_t last);
// The loaded plan of the two airports alone; false, with the loaded plan unchanged, when the
// database does not know one of them.
bool makeDirectPlan(const std::string& departureAPT, const std::string& destinationAPT);
