// Stored route files (text files of "[waypoint]" sections in the flight-plan folder) and direct
// plans, both read into the loaded plan with their end points completed from the navigation
// database and their predictions computed.
//
// A route file is read as it streams by, section by section: of a line only its first bytes and
// its value are kept, and a section's waypoint is complete at its "freq=" line. A file with more
// than maxPlanWaypoints sections, or with a value of a section longer than maxValueLength, is not
// loaded, whether that section is closed or not, and neither is one that cannot be read to its
// end. A last section of ordinary values that is never closed is dropped.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "flightplan/records.h"

// Reads the route file named name + ".txt"; false when it does not open, cannot be read whole,
// is beyond the limits or holds no section.
bool loadRouteText(const std::string& name);
// Reads a route file from the stream into the loaded plan, as loadRouteText reads the file.
bool readRouteText(std::istream& file);
// Fills the loaded plan from the (cleaned) lines of a route file, by the same rules; false when
// no section is complete, or the lines are beyond the limits.
bool importWaypointSections(const std::vector<std::string>& lines);
// The loaded plan of the two airports alone; false, with the loaded plan unchanged, when the
// database does not know one of them or cannot be read.
bool makeDirectPlan(const std::string& departureAPT, const std::string& destinationAPT);
