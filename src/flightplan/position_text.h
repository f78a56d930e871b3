// The texts a plan file or a stored route file uses for a waypoint's position and kind: the
// WorldPosition text (latitude and longitude in degrees, minutes and seconds behind a hemisphere
// letter, then the altitude in feet with a sign), and the kind names of the two file formats.
#pragma once

#include <cstdint>
#include <string>

#include "flightplan/records.h"

// "N47* 25' 34.12\",W122* 18' 32.00\",+000433.00": latitude, longitude and altitude, joined by
// commas.
std::string formatWorldPosition(Waypoint w);
// "N" or "S" and the degrees-minutes-seconds text of the absolute value.
std::string formatDmsLatitude(double latitude);
// "E" or "W" and the degrees-minutes-seconds text of the absolute value.
std::string formatDmsLongitude(double longitude);
// Whole degrees, "* ", whole minutes, "' ", seconds in "%5.2f" and a double quote, with "-" in
// front of a negative value. The seconds never carry into the next minute: they are capped at
// 59.99.
std::string formatDms(double value);

// The three fields of a WorldPosition text, read back.
double parseLatitude(const std::string& text);
double parseLongitude(const std::string& text);
double parseAltitude(const std::string& text);
// One latitude or longitude text: hemisphere letter, degrees, a blank, minutes, "' ", seconds.
// "S" or "W" in either case makes the value negative; a text without a blank gives 0.
double dmsToDegrees(const std::string& text);

// The ATCWaypointType name a plan file gives a kind 0 to 8.
std::string plnKindName(int32_t kind);
// The kind of an ATCWaypointType name read from a plan file; 8 when it names none.
int32_t plnKindIndex(const std::string& name);
// The kind of a type name read from a stored route file; 8 when it names none.
int32_t navDataKindIndex(const std::string& name);
