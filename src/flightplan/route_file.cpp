#include "flightplan/route_file.h"

#include <fstream>
#include <utility>

#include "flightplan/position_text.h"
#include "flightplan/route_computations.h"
#include "navdata/nav_database.h"
#include "platform/platform.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

// Whether the line's first characters, lower-cased (ASCII letters only), are the key, which is
// written in lower case. Only as many characters as the key has are looked at.
bool startsWithKey(const std::string& line, const std::string& key) {
    if (line.size() < key.size()) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = line[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != key[i]) {
            return false;
        }
    }
    return true;
}

// toLower(line) == "[waypoint]", without lower-casing a copy of a line that may be long.
bool opensSection(const std::string& line) {
    return line.size() == 10 && startsWithKey(line, "[waypoint]");
}

// The keys of one line of a section, set on the waypoint being read.
void readSectionLine(Waypoint& waypoint, const std::string& line) {
    if (startsWithKey(line, "id=")) {
        waypoint.ident = textAfterEquals(line);
    }
    if (startsWithKey(line, "type=")) {
        waypoint.kind = navDataKindIndex(textAfterEquals(line));
    }
    if (startsWithKey(line, "lat=")) {
        waypoint.latitude = parseLeadingDouble(textAfterEquals(line));
    }
    if (startsWithKey(line, "lon=")) {
        waypoint.longitude = parseLeadingDouble(textAfterEquals(line));
    }
    // "freq=" closes the section; its value is not used.
}

Waypoint newSectionWaypoint() {
    Waypoint waypoint;
    waypoint.phase = phaseCruise;
    waypoint.frequency = 0;
    return waypoint;
}

// The sections of a route file read line by line, as the lines come: a section opens at its
// "[waypoint]" line and its waypoint is complete at the first "freq=" line after it. Reading
// each line once, as it comes, keeps a long file from being held whole.
struct SectionReader {
    bool inSection = false;
    Waypoint waypoint;
    std::vector<Waypoint> waypoints;
    bool tooMany = false; // a section beyond maxPlanWaypoints was completed: reading stops
};

void readRouteLine(SectionReader& reader, const std::string& line) {
    if (!reader.inSection && opensSection(line)) {
        reader.inSection = true;
        reader.waypoint = newSectionWaypoint();
    }
    if (!reader.inSection) {
        return;
    }
    readSectionLine(reader.waypoint, line);
    if (startsWithKey(line, "freq=")) {
        if (reader.waypoints.size() == maxPlanWaypoints) {
            reader.tooMany = true;
        } else {
            reader.waypoints.push_back(std::move(reader.waypoint));
        }
        reader.inSection = false;
    }
}

// The exact name first; on a file system that tells letter case apart, the same name in any
// case, so that a route saved as "eddfeddm.txt" loads as it does on Windows.
bool openRouteFile(const std::string& fileName, std::ifstream& file) {
    file.open(nativePath(joinPath(flightPlanFolder, fileName)));
    if (file) {
        return true;
    }
    for (const FoundFile& found : findFiles(joinPath(flightPlanFolder, fileName))) {
        if (!found.isDirectory && toLower(found.name) == toLower(fileName)) {
            file.clear();
            file.open(nativePath(joinPath(flightPlanFolder, found.name)));
            if (file) {
                return true;
            }
        }
    }
    return false;
}

void computeLoadedPlan() {
    recomputeDistances(loadedPlan, false);
    computeVerticalProfile(loadedPlan, perfData);
    computeLegTimes(loadedPlan, perfData);
    computeFuelPrediction(loadedPlan, perfData);
}

// The complete sections of a route file, each line cleaned as it is read.
SectionReader readRouteSections(std::istream& file) {
    SectionReader reader;
    std::string line;
    while (!reader.tooMany && readTextLine(file, line)) {
        cleanLineInPlace(line);
        readRouteLine(reader, line);
    }
    return reader;
}

// The loaded plan from the waypoints of the complete sections; false when there are none, or
// more than a plan may have.
bool finishRouteImport(SectionReader reader) {
    if (reader.tooMany) {
        reader.waypoints.clear();
    }
    // The waypoints a former load left are given back rather than kept as spare room.
    loadedPlan.waypoints = std::move(reader.waypoints);
    loadedPlan.waypoints.shrink_to_fit();
    loadedPlan.cruiseAltitude = 0;
    if (loadedPlan.waypoints.empty()) {
        return false;
    }
    std::vector<Waypoint>& points = loadedPlan.waypoints;
    points.front() = resolveWaypoint(std::move(points.front()));
    loadedPlan.departure = points.front();
    loadedPlan.departureName = loadedPlan.departure.region;
    points.back() = resolveWaypoint(std::move(points.back()));
    loadedPlan.destination = points.back();
    loadedPlan.destinationName = loadedPlan.destination.region;
    loadedPlan.fpType = "IFR";
    loadedPlan.routeType = "HighAlt";
    points.front().speed = 250;
    points.back().speed = 250;
    computeLoadedPlan();
    return true;
}

} // namespace

bool loadRouteText(const std::string& name) {
    std::ifstream file;
    if (!openRouteFile(name + ".txt", file)) {
        return false;
    }
    return finishRouteImport(readRouteSections(file));
}

bool importWaypointSections(const std::vector<std::string>& lines) {
    SectionReader reader;
    for (size_t i = 0; i < lines.size() && !reader.tooMany; ++i) {
        readRouteLine(reader, lines[i]);
    }
    return finishRouteImport(std::move(reader));
}

Waypoint readWaypointSection(const std::vector<std::string>& lines, int32_t first, int32_t last) {
    Waypoint waypoint = newSectionWaypoint();
    for (int32_t i = first; i <= last; ++i) {
        readSectionLine(waypoint, lines[i]);
    }
    return waypoint;
}

bool makeDirectPlan(const std::string& departureAPT, const std::string& destinationAPT) {
    // Both airports must be in the database: an airport it does not know has no position, and a
    // plan to it would lead to 0 N 0 E. Then the loaded plan stays as it was.
    std::vector<Waypoint> airports;
    for (const std::string* ident : {&departureAPT, &destinationAPT}) {
        Waypoint airport;
        airport.ident = *ident;
        airport.kind = kindAirport;
        airport.phase = phaseCruise;
        airport.speed = 250;
        bool known = false;
        airports.push_back(resolveWaypoint(airport, known));
        if (!known) {
            return false;
        }
    }
    loadedPlan.waypoints = std::move(airports);
    loadedPlan.cruiseAltitude = 0;
    loadedPlan.departure = loadedPlan.waypoints.front();
    loadedPlan.destination = loadedPlan.waypoints.back();
    loadedPlan.departureName = loadedPlan.departure.region;
    loadedPlan.destinationName = loadedPlan.destination.region;
    loadedPlan.fpType = "IFR";
    loadedPlan.routeType = "HighAlt";
    computeLoadedPlan();
    return true;
}
