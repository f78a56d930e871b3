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

bool startsWithKey(const std::string& line, const std::string& key) {
    return line.size() >= key.size() && toLower(line.substr(0, key.size())) == key;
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

} // namespace

bool loadRouteText(const std::string& name) {
    std::ifstream file;
    if (!openRouteFile(name + ".txt", file)) {
        return false;
    }
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(file, line)) {
        lines.push_back(cleanLine(line));
    }
    return importWaypointSections(lines);
}

bool importWaypointSections(const std::vector<std::string>& lines) {
    loadedPlan.waypoints.clear();
    loadedPlan.cruiseAltitude = 0;
    int32_t start = -1;
    int32_t end = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i) {
        if (start < 0 && toLower(lines[i]) == "[waypoint]") {
            start = i;
        }
        if (end < 0 && start >= 0 && startsWithKey(lines[i], "freq=")) {
            end = i;
        }
        if (start >= 0 && end >= 0) {
            loadedPlan.waypoints.push_back(readWaypointSection(lines, start, end));
            start = -1;
            end = -1;
        }
    }
    if (loadedPlan.waypoints.empty()) {
        return false;
    }
    std::vector<Waypoint>& points = loadedPlan.waypoints;
    points.front() = resolveWaypoint(points.front());
    loadedPlan.departure = points.front();
    loadedPlan.departureName = loadedPlan.departure.region;
    points.back() = resolveWaypoint(points.back());
    loadedPlan.destination = points.back();
    loadedPlan.destinationName = loadedPlan.destination.region;
    loadedPlan.fpType = "IFR";
    loadedPlan.routeType = "HighAlt";
    points.front().speed = 250;
    points.back().speed = 250;
    computeLoadedPlan();
    return true;
}

Waypoint readWaypointSection(const std::vector<std::string>& lines, int32_t first, int32_t last) {
    Waypoint waypoint;
    waypoint.phase = phaseCruise;
    waypoint.frequency = 0;
    for (int32_t i = first; i <= last; ++i) {
        const std::string& line = lines[i];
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
