#include "flightplan/route_file.h"

#include <exception>
#include <fstream>
#include <utility>

#include "flightplan/loaded_plan.h"
#include "flightplan/position_text.h"
#include "navdata/nav_database.h"
#include "platform/platform.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

// What a line of a route file is told by: its first bytes (the longest, "[waypoint]", has ten)
// and the value after its first "=".
LineCapture routeLineCapture() {
    LineCapture line;
    line.headLimit = 16;
    line.opening = '=';
    line.valueLimit = maxValueLength;
    line.firstBytes = "[iltf"; // "[waypoint]" and the keys
    return line;
}

// toLower(line) == "[waypoint]".
bool opensSection(const CleanedLine& line) {
    return line.length == 10 && headStartsWithLower(line, "[waypoint]");
}

// The sections of a route file read line by line, as the lines come: a section opens at its
// "[waypoint]" line and its waypoint is complete at the first "freq=" line after it. Of the open
// section only the value texts of its keys are held, the last of each key; they are read into
// its waypoint when it is complete, so that a line costs no more than its text, however many
// lines repeat a key.
struct SectionReader {
    bool inSection = false;
    std::string ident;
    bool hasType = false;
    std::string type;
    std::string latitude;
    std::string longitude;
    std::vector<Waypoint> waypoints;
    // A value longer than maxValueLength in a section, closed or not, or a complete section
    // beyond maxPlanWaypoints: reading stops and nothing is loaded.
    bool refused = false;
};

void openSection(SectionReader& reader) {
    reader.inSection = true;
    reader.ident.clear();
    reader.hasType = false;
    reader.type.clear();
    reader.latitude.clear();
    reader.longitude.clear();
}

// The waypoint of the section: ident, kind and position from its keys, a text that is no number
// reading as 0 and no "type=" line giving kind 0 (APT).
Waypoint sectionWaypoint(SectionReader& reader) {
    Waypoint waypoint = newReadWaypoint();
    waypoint.ident = std::move(reader.ident);
    if (reader.hasType) {
        waypoint.kind = navDataKindIndex(reader.type);
    }
    waypoint.latitude = parseLeadingDouble(reader.latitude);
    waypoint.longitude = parseLeadingDouble(reader.longitude);
    return waypoint;
}

// The value text of a key's line, the last of the key so far; false when it is too long for the
// file to be loaded.
bool takeKey(std::string& text, const CleanedLine& line) {
    if (line.valueTooLong) {
        return false;
    }
    text.assign(line.value);
    return true;
}

// One line; false once the reading is to stop. Every line of a section is tested against the
// keys, first by its first letter.
bool readRouteLine(SectionReader& reader, const CleanedLine& line) {
    if (!reader.inSection) {
        if (opensSection(line)) {
            openSection(reader);
        }
        return true;
    }
    bool taken = true;
    switch (firstLower(line)) {
    case 'i':
        if (headStartsWithLower(line, "id=")) {
            taken = takeKey(reader.ident, line);
        }
        break;
    case 't':
        if (headStartsWithLower(line, "type=")) {
            taken = takeKey(reader.type, line);
            reader.hasType = true;
        }
        break;
    case 'l':
        if (headStartsWithLower(line, "lat=")) {
            taken = takeKey(reader.latitude, line);
        } else if (headStartsWithLower(line, "lon=")) {
            taken = takeKey(reader.longitude, line);
        }
        break;
    case 'f':
        // "freq=" closes the section; its value is not used.
        if (headStartsWithLower(line, "freq=")) {
            if (reader.waypoints.size() == maxPlanWaypoints) {
                reader.refused = true;
                return false;
            }
            reader.waypoints.push_back(sectionWaypoint(reader));
            reader.inSection = false;
        }
        break;
    default:
        break; // no key: a second "[waypoint]" line, a name, an altitude
    }
    if (!taken) {
        reader.refused = true;
    }
    return taken;
}

// The exact name first; on a file system that tells letter case apart, the same name in any
// case, so that a route saved as "eddfeddm.txt" loads as it does on Windows.
bool openRouteFile(const std::string& fileName, std::ifstream& file) {
    if (openTextFile(file, nativePath(joinPath(flightPlanFolder, fileName)))) {
        return true;
    }
    for (const FoundFile& found : findFiles(joinPath(flightPlanFolder, fileName))) {
        if (!found.isDirectory && toLower(found.name) == toLower(fileName)) {
            file.clear();
            if (openTextFile(file, nativePath(joinPath(flightPlanFolder, found.name)))) {
                return true;
            }
        }
    }
    return false;
}

// The departure as the first waypoint stands once it is resolved, and its name.
void takeDeparture(FlightPlan& plan) {
    plan.departure = plan.waypoints.front();
    plan.departureName = plan.departure.region;
}

// The destination as the last waypoint stands once it is resolved, its name, and the header texts
// every route loader sets.
void takeDestination(FlightPlan& plan) {
    plan.destination = plan.waypoints.back();
    plan.destinationName = plan.destination.region;
    plan.fpType = "IFR";
    plan.routeType = "HighAlt";
}

// The loaded plan from the waypoints of the complete sections; false when there are none, or
// the file is refused.
bool finishRouteImport(SectionReader& reader) {
    if (reader.refused || reader.waypoints.empty()) {
        // As for a file without a section: no waypoints, cruise altitude 0.
        loadedPlan.waypoints = {};
        loadedPlan.cruiseAltitude = 0;
        return false;
    }
    FlightPlan route;
    route.waypoints = std::move(reader.waypoints);
    std::vector<Waypoint>& points = route.waypoints;
    // The departure is taken before the last waypoint is resolved: a route of one section resolves
    // its one waypoint twice, and only the destination is the twice-resolved one.
    if (completeWaypoint(points.front()) == NavResolution::failed) {
        return refuseLoad();
    }
    takeDeparture(route);
    if (completeWaypoint(points.back()) == NavResolution::failed) {
        return refuseLoad();
    }
    takeDestination(route);
    points.front().speed = 250;
    points.back().speed = 250;
    computeLoadedRoute(route);
    // A route has no title, description or departure position of its own: none is left from an
    // earlier load.
    setLoadedPlan(std::move(route));
    return true;
}

} // namespace

bool loadRouteText(const std::string& name) {
    std::ifstream file;
    try {
        if (!openRouteFile(name + ".txt", file)) {
            return false; // the loaded plan is not touched
        }
    } catch (const std::exception&) {
        return refuseLoad();
    }
    return readRouteText(file);
}

bool readRouteText(std::istream& file) {
    try {
        SectionReader reader;
        LineCapture line = routeLineCapture();
        const bool whole = readCleanedLines(
            file, line, [&](const CleanedLine& read) { return readRouteLine(reader, read); });
        if (!whole) {
            return refuseLoad();
        }
        return finishRouteImport(reader);
    } catch (const std::exception&) {
        return refuseLoad();
    }
}

bool importWaypointSections(const std::vector<std::string>& lines) {
    try {
        SectionReader reader;
        LineCapture capture = routeLineCapture();
        for (const std::string& line : lines) {
            if (!readRouteLine(reader, wholeLine(capture, line))) {
                break;
            }
        }
        return finishRouteImport(reader);
    } catch (const std::exception&) {
        return refuseLoad();
    }
}

bool makeDirectPlan(const std::string& departureAPT, const std::string& destinationAPT) {
    // Both airports must be in the database: an airport it does not know has no position, and a
    // plan to it would lead to 0 N 0 E. Then the loaded plan stays as it was; so it does when the
    // database cannot be read.
    try {
        FlightPlan route;
        for (const std::string* ident : {&departureAPT, &destinationAPT}) {
            Waypoint airport;
            airport.ident = *ident;
            airport.kind = kindAirport;
            airport.phase = phaseCruise;
            airport.speed = 250;
            if (completeWaypoint(airport) != NavResolution::completed) {
                return false;
            }
            route.waypoints.push_back(std::move(airport));
        }
        takeDeparture(route);
        takeDestination(route);
        computeLoadedRoute(route);
        setLoadedPlan(std::move(route));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
