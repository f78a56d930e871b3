// Writing the active plan as a simulator flight-plan file: the header lines, one ATCWaypoint
// element per route point and the footer lines, each line ended by one LF and written as UTF-8
// (each byte taken as the code point of the same value). The file is written as its lines are
// made, into a file beside the plan file that then takes the plan file's place.
#pragma once

#include <string>
#include <vector>

#include "flightplan/records.h"

// Writes activePlan to tempPlnPath, replacing any earlier file whole; false when the file could
// not be written, and then the earlier file is as it was and no part of the new one is left.
bool saveActivePlanAsPln();
// The file the plan is written to before it takes the place of tempPlnPath.
std::string plnPartPath();

// The 21 header lines, from activePlan.
std::vector<std::string> plnHeaderLines();
// The lines with the elements of the route points appended: the departure, then every entry of
// the waypoint list except the present-position entries.
std::vector<std::string> plnWaypointLines(std::vector<std::string> lines);
// The lines with the ATCWaypoint element of one waypoint appended.
std::vector<std::string> atcWaypointLines(const Waypoint& waypoint, std::vector<std::string> lines);
// The lines with the two footer lines appended.
std::vector<std::string> plnFooterLines(std::vector<std::string> lines);

// A value as the file carries it: the XML special characters & < > " replaced by their entities,
// so that no name or ident can break the file's structure, and without the control bytes 0x00 to
// 0x1F, which XML cannot carry.
std::string plnValueText(const std::string& value);

// The UTF-8 bytes of a UTF-16 text of the given length in code units ("" for a length of 0).
std::string wideToUtf8(const char16_t* text, int length);
std::string wstringToUtf8(const std::u16string& text);
