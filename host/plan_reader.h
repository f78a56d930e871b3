// The simulator's side of a flight-plan load: a small reader of the plan files (.pln) the gauge
// hands to the simulator's flight planner. It takes only what the simulated GPS flies: the
// ATCWaypoint elements in file order, each with its ICAOIdent and its WorldPosition.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "sim_state.h"

// The text of an element with the XML entities &amp; &lt; &gt; &quot; &apos; and numeric
// character references decoded, and UTF-8 sequences of U+0080 to U+00FF taken back to the single
// bytes they stand for (the gauge writes each byte of its 8-bit texts as one code point). Anything
// else stays as it stands.
std::string decodeXmlText(const std::string& text);

// A WorldPosition text, e.g. N47* 25' 34.12",W122* 18' 32.00",+000433.00: latitude and longitude
// as hemisphere letter, degrees, '*', minutes, apostrophe, seconds, double quote; then the altitude
// in feet. Blanks around the numbers do not matter. False when it does not read that way.
bool parseWorldPosition(const std::string& text, double& latitude, double& longitude,
                        double& altitude);

// The points of a plan file's text, in the order of its ATCWaypoint elements; nothing when an
// element lacks a readable WorldPosition or is not closed.
std::optional<std::vector<GpsPoint>> parsePlanText(const std::string& text);
// The same, read from the stream as it comes: the text is never held whole, only about one
// element of it. Nothing also when the stream fails before its end.
std::optional<std::vector<GpsPoint>> parsePlanStream(std::istream& stream);

// The points of the plan file at a host path, streamed; nothing when the file cannot be opened
// or read.
std::optional<std::vector<GpsPoint>> readPlanFile(const std::string& hostPath);
