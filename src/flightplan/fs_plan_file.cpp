// [SECTION] The list of plan files
// [SECTION] Reading a file
// [SECTION] Parsing the plan element
#include "flightplan/fs_plan_file.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "flightplan/position_text.h"
#include "flightplan/route_computations.h"
#include "navdata/nav_database.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

bool plnFileNamesReady = false;

namespace {

constexpr const char* planExtension = ".pln";
constexpr size_t planExtensionLength = 4;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A line matches a prefix (given in lower case) when its first characters, lower-cased, equal
// it; a line shorter than the prefix never matches.
bool startsWithLower(const std::string& line, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= line.size() || lowerAscii(line[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool startsWithLower(const std::string& line, const std::string& prefix) {
    return startsWithLower(line, prefix.c_str());
}

// The value of a one-line element, its entities turned back into characters.
std::string valueOf(const std::string& line) {
    return xmlUnescaped(xmlText(line));
}

bool endsInPlanExtension(const std::string& name) {
    if (name.size() < planExtensionLength) {
        return false;
    }
    for (size_t i = 0; i < planExtensionLength; ++i) {
        if (lowerAscii(name[name.size() - planExtensionLength + i]) != planExtension[i]) {
            return false;
        }
    }
    return true;
}

void computeLoadedPlan() {
    recomputeDistances(loadedPlan, false);
    computeVerticalProfile(loadedPlan, perfData);
    computeLegTimes(loadedPlan, perfData);
    computeFuelPrediction(loadedPlan, perfData);
}

} // namespace

// [SECTION] The list of plan files --------------------------------------------------------------

void listFsFlightPlans() {
    // The pattern matches names ending in ".pln" in any letter case; the folder itself is
    // searched, not its subfolders.
    takeFsFlightPlanNames(findFiles(joinPath(fsxFilesFolder, "*.PLN")));
    plnFileNamesReady = true;
}

void takeFsFlightPlanNames(const std::vector<FoundFile>& found) {
    std::vector<const FoundFile*> plans;
    for (const FoundFile& file : found) {
        // The search of the target platform also matches a name by its short form, so the name
        // itself is checked for the extension.
        if (!file.isDirectory && file.name != "." && file.name != ".." &&
            endsInPlanExtension(file.name)) {
            plans.push_back(&file);
        }
    }
    // Ascending by byte value (a name that is the start of another comes first); two files
    // whose names differ in the case of the extension alone keep a fixed order too.
    const auto shownName = [](const FoundFile* file) {
        return file->name.substr(0, file->name.size() - planExtensionLength);
    };
    std::sort(plans.begin(), plans.end(), [&](const FoundFile* a, const FoundFile* b) {
        const std::string nameA = shownName(a);
        const std::string nameB = shownName(b);
        return nameA != nameB ? nameA < nameB : a->name < b->name;
    });
    plnFileNames.clear();
    plnFileNamesOnDisk.clear();
    for (const FoundFile* file : plans) {
        plnFileNames.push_back(shownName(file));
        plnFileNamesOnDisk.push_back(file->name);
    }
}

// [SECTION] Reading a file ----------------------------------------------------------------------

bool loadFsFlightPlan(const std::string& name) {
    // A name from the list opens the file it was listed from, so a plan saved as "Name.PLN"
    // loads where letter case matters too; any other name gets the extension in lower case.
    std::string fileName = name + planExtension;
    for (size_t i = 0; i < plnFileNames.size() && i < plnFileNamesOnDisk.size(); ++i) {
        if (plnFileNames[i] == name) {
            fileName = plnFileNamesOnDisk[i];
            break;
        }
    }
    std::ifstream file(nativePath(joinPath(fsxFilesFolder, fileName)));
    if (!file.is_open()) {
        return false;
    }
    return parseFsFlightPlan(readPlanElementLines(file));
}

std::vector<std::string> readPlanElementLines(std::istream& in) {
    std::vector<std::string> kept;
    bool inside = false;
    std::string line;
    // A read error ends the reading as the end of the file would.
    while (readTextLine(in, line)) {
        std::string cleaned = cleanLine(line);
        // Neither the opening nor the closing line of the plan element is kept.
        if (startsWithLower(cleaned, "</flightplan.")) {
            inside = false;
        }
        const bool opens = startsWithLower(cleaned, "<flightplan.");
        if (inside) {
            kept.push_back(std::move(cleaned));
        }
        if (opens) {
            inside = true;
        }
    }
    return kept;
}

// [SECTION] Parsing the plan element ------------------------------------------------------------

bool parseFsFlightPlan(const std::vector<std::string>& lines) {
    loadedPlan.waypoints.clear();
    loadedPlan.title = xmlTagValue(lines, "title");
    loadedPlan.fpType = xmlTagValue(lines, "fptype");
    loadedPlan.routeType = xmlTagValue(lines, "routetype");
    loadedPlan.descr = xmlTagValue(lines, "descr");
    loadedPlan.departurePosition = xmlTagValue(lines, "departureposition");
    loadedPlan.departureName = xmlTagValue(lines, "departurename");
    loadedPlan.destinationName = xmlTagValue(lines, "destinationname");

    // An opening line met inside a block and a closing line outside one are ignored; a block
    // that is never closed gives no waypoint. The opening tag needs its attributes (the blank).
    int32_t start = -1;
    int32_t end = -1;
    const auto count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i) {
        if (start < 0 && startsWithLower(lines[i], "<atcwaypoint ")) {
            start = i;
        }
        if (end < 0 && start >= 0 && startsWithLower(lines[i], "</atcwaypoint")) {
            end = i;
        }
        if (start >= 0 && end >= 0) {
            if (loadedPlan.waypoints.size() == maxPlanWaypoints) {
                loadedPlan.waypoints = {}; // more than a plan may have: nothing is loaded
                return false;
            }
            loadedPlan.waypoints.push_back(readPlnWaypoint(lines, start, end));
            start = -1;
            end = -1;
        }
    }
    if (loadedPlan.waypoints.empty()) {
        return false;
    }

    // The end points are completed from the database in copies; the entries stay as read.
    loadedPlan.departure = resolveWaypoint(loadedPlan.waypoints.front());
    loadedPlan.destination = resolveWaypoint(loadedPlan.waypoints.back());
    loadedPlan.waypoints.front().speed = 250;
    loadedPlan.waypoints.back().speed = 250;
    computeLoadedPlan();
    return true;
}

std::string xmlTagValue(const std::vector<std::string>& lines, const std::string& tag) {
    std::string prefix(1, '<');
    prefix += toLower(tag);
    for (const std::string& line : lines) {
        if (startsWithLower(line, prefix)) {
            return valueOf(line);
        }
    }
    return "";
}

Waypoint readPlnWaypoint(const std::vector<std::string>& lines, int32_t first, int32_t last) {
    Waypoint waypoint;
    waypoint.phase = phaseCruise;
    waypoint.frequency = 0;
    // Every test on every line of the block: a later matching line replaces an earlier value.
    for (int32_t i = first; i < last; ++i) {
        const std::string& line = lines[i];
        if (startsWithLower(line, "<atcwaypointtype")) {
            waypoint.kind = plnKindIndex(valueOf(line));
        }
        if (startsWithLower(line, "<worldposition")) {
            const std::string position = valueOf(line);
            waypoint.latitude = parseLatitude(position);
            waypoint.longitude = parseLongitude(position);
            waypoint.altitude = parseAltitude(position);
        }
        if (startsWithLower(line, "<icaoident")) {
            waypoint.ident = valueOf(line);
        }
        if (startsWithLower(line, "<icaoregion")) {
            waypoint.region = valueOf(line);
        }
        if (startsWithLower(line, "<atcairway")) {
            waypoint.airway = valueOf(line);
        }
    }
    return waypoint;
}

std::string xmlUnescaped(const std::string& text) {
    struct Entity {
        const char* name;
        size_t length;
        char character;
    };
    static constexpr std::array<Entity, 5> entities{{
        {"&amp;", 5, '&'},
        {"&lt;", 4, '<'},
        {"&gt;", 4, '>'},
        {"&quot;", 6, '"'},
        {"&apos;", 6, '\''},
    }};
    if (text.find('&') == std::string::npos) {
        return text;
    }
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '&') {
            bool replaced = false;
            for (const Entity& entity : entities) {
                if (text.compare(pos, entity.length, entity.name) == 0) {
                    result += entity.character;
                    pos += entity.length;
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        result += text[pos];
        ++pos;
    }
    return result;
}
