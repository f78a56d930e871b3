#include "flightplan/position_text.h"

#include <cmath>
#include <vector>

#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

// The kind with exactly this table text, case included; kindUnknown when none has it.
int32_t kindWithName(const std::string& name) {
    for (int32_t kind = 0; kind < static_cast<int32_t>(waypointKindNames.size()); ++kind) {
        if (waypointKindNames[kind] == name) {
            return kind;
        }
    }
    return kindUnknown;
}

// A signed DMS text with its leading "-" turned into the negative hemisphere letter.
std::string withHemisphere(const std::string& dms, char positive, char negative) {
    if (!dms.empty() && dms.front() == '-') {
        return negative + dms.substr(1);
    }
    return positive + dms;
}

} // namespace

std::string formatWorldPosition(Waypoint w) {
    // A negative zero (read as "-0" from a file) is written as zero, with its "+".
    if (w.altitude == 0.0) {
        w.altitude = 0.0;
    }
    std::string altitudeText = formatText("%09.2f", w.altitude);
    if (w.altitude >= 0) {
        altitudeText = "+" + altitudeText;
    }
    return formatDmsLatitude(w.latitude) + "," + formatDmsLongitude(w.longitude) + "," +
           altitudeText;
}

std::string formatDmsLatitude(double latitude) {
    return withHemisphere(formatDms(latitude), 'N', 'S');
}

std::string formatDmsLongitude(double longitude) {
    return withHemisphere(formatDms(longitude), 'E', 'W');
}

std::string formatDms(double value) {
    const bool negative = value < 0;
    if (negative) {
        value = -value;
    }
    const int degrees = truncToInt32(value);
    const double minutesAndFraction = (value - degrees) * 60.0;
    const int minutes = truncToInt32(minutesAndFraction);
    double seconds = (minutesAndFraction - minutes) * 60.0;
    // Nothing carries into the next minute: a value a hair short of a whole minute shows 59.99.
    if (seconds > 59.99) {
        seconds = 59.99;
    }
    return std::string(negative ? "-" : "") +
           formatText("%d* %d' %5.2f\"", degrees, minutes, seconds);
}

double parseLatitude(const std::string& text) {
    return dmsToDegrees(text.substr(0, text.find(',')));
}

double parseLongitude(const std::string& text) {
    const size_t first = text.find(',');
    if (first == std::string::npos) {
        return dmsToDegrees(text);
    }
    const size_t last = text.rfind(',');
    if (last == first) {
        return dmsToDegrees(text.substr(first + 1));
    }
    return dmsToDegrees(text.substr(first + 1, last - first - 1));
}

double parseAltitude(const std::string& text) {
    const size_t last = text.rfind(',');
    // The "+" of a written altitude reads as a sign.
    return parseLeadingDouble(last == std::string::npos ? text : text.substr(last + 1));
}

double dmsToDegrees(const std::string& text) {
    const size_t blank = text.find(' ');
    // Without a blank the text lacks its parts (this covers the empty text too).
    if (blank == std::string::npos) {
        return 0.0;
    }
    const size_t apostrophe = text.find("' ");
    // Degrees from the second character to the first blank: whatever mark ends the number is
    // never looked at.
    const std::string degreesText = blank >= 1 ? text.substr(1, blank - 1) : "";
    std::string minutesText;
    std::string secondsText;
    if (apostrophe == std::string::npos) {
        // The seconds then read from the whole text, which starts with the hemisphere letter.
        minutesText = text.substr(blank);
        secondsText = text;
    } else {
        minutesText = apostrophe >= blank ? text.substr(blank, apostrophe - blank) : "";
        secondsText = text.substr(apostrophe + 1);
    }
    double value = parseLeadingDouble(degreesText) + parseLeadingDouble(minutesText) / 60.0;
    value = value + parseLeadingDouble(secondsText) / 3600.0;
    const char hemisphere = toLower(text.substr(0, 1)).front();
    if (hemisphere == 's' || hemisphere == 'w') {
        value = value * -1.0;
    }
    return value;
}

std::string plnKindName(int32_t kind) {
    if (kind < 0 || kind >= static_cast<int32_t>(waypointKindNames.size())) {
        kind = kindUnknown;
    }
    const std::string name = toLower(waypointKindNames[kind]);
    if (name == "isec") {
        return "Intersection";
    }
    if (name == "apt") {
        return "Airport";
    }
    return waypointKindNames[kind];
}

int32_t plnKindIndex(const std::string& name) {
    const std::string lower = toLower(name);
    if (lower == "intersection") {
        return kindWithName("ISEC");
    }
    if (lower == "airport") {
        return kindWithName("APT");
    }
    return kindWithName(name);
}

int32_t navDataKindIndex(const std::string& name) {
    const std::string lower = toLower(name);
    if (lower == "vordme" || lower == "vortac" || lower == "dme") {
        return kindWithName("VOR");
    }
    return kindWithName(name);
}
