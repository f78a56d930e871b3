// [SECTION] Lines of a plan file
// [SECTION] The list of plan files
// [SECTION] Reading a file
// [SECTION] Parsing the plan element
#include "flightplan/fs_plan_file.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <string_view>
#include <utility>

#include "flightplan/loaded_plan.h"
#include "flightplan/position_text.h"
#include "navdata/nav_database.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

bool plnFileNamesReady = false;
int32_t plnFilePicked = -1;

namespace {

constexpr const char* planExtension = ".pln";
constexpr size_t planExtensionLength = 4;

// [SECTION] Lines of a plan file ----------------------------------------------------------------

// What a line of a plan file is told by: its first bytes (the longest tag it is known by has 18)
// and its element's value, the text between its first ">" and the next "<".
LineCapture planLineCapture() {
    LineCapture line;
    line.headLimit = 32;
    line.opening = '>';
    line.closing = '<';
    line.valueLimit = maxValueLength;
    return line;
}

LineCapture capturedLine(const std::string& text) {
    LineCapture line = planLineCapture();
    captureBytes(line, text.data(), text.size());
    return line;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A line matches a prefix (given in lower case) when its first characters, lower-cased, equal
// it; a line shorter than the prefix never matches.
bool startsWithLower(const std::string& line, const std::string& prefix) {
    if (line.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(line[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The value of a one-line element, its entities turned back into characters.
std::string valueOf(const LineCapture& line) {
    return hasValue(line) ? xmlUnescaped(line.value) : "";
}

// Whether the line lies strictly inside a plan element, as the lines come: neither the opening
// nor the closing line of the element is inside.
bool insidePlanElement(bool& inside, const LineCapture& line) {
    if (headStartsWithLower(line, "</flightplan.")) {
        inside = false;
    }
    const bool kept = inside;
    if (headStartsWithLower(line, "<flightplan.")) {
        inside = true;
    }
    return kept;
}

// The header values, by the tags they are known by, in the order of the fields they fill.
constexpr std::array<const char*, 7> headerTags = {
    "<title",         "<fptype",          "<routetype", "<descr", "<departureposition",
    "<departurename", "<destinationname",
};

std::array<std::string*, 7> headerFields(FlightPlan& plan) {
    return {&plan.title,
            &plan.fpType,
            &plan.routeType,
            &plan.descr,
            &plan.departurePosition,
            &plan.departureName,
            &plan.destinationName};
}

// The tests of the waypoint table on one line of a block: a later matching line replaces the
// value of an earlier one. False when the line's value is too long for the file to be loaded.
bool readWaypointLine(Waypoint& waypoint, const LineCapture& line) {
    const auto take = [&](const char* tag) { return headStartsWithLower(line, tag); };
    const bool isField = take("<atcwaypointtype") || take("<worldposition") || take("<icaoident") ||
                         take("<icaoregion") || take("<atcairway");
    if (!isField) {
        return true;
    }
    if (valueTooLong(line)) {
        return false;
    }
    if (take("<atcwaypointtype")) {
        waypoint.kind = plnKindIndex(valueOf(line));
    } else if (take("<worldposition")) {
        const std::string position = valueOf(line);
        waypoint.latitude = parseLatitude(position);
        waypoint.longitude = parseLongitude(position);
        waypoint.altitude = parseAltitude(position);
    } else if (take("<icaoident")) {
        waypoint.ident = valueOf(line);
    } else if (take("<icaoregion")) {
        waypoint.region = valueOf(line);
    } else {
        waypoint.airway = valueOf(line);
    }
    return true;
}

// A plan element read line by line, as the lines come: the header values (the first line of
// each tag gives it) and the waypoint blocks.
struct PlanReading {
    std::array<bool, 7> headerFound{};
    FlightPlan plan; // its header texts and waypoints as read
    bool inBlock = false;
    Waypoint waypoint;
    // A block beyond maxPlanWaypoints, or a value too long, in a block closed or not: reading
    // stops, nothing is loaded.
    bool refused = false;
};

// One line inside the plan element; false once the reading is to stop.
bool readPlanElementLine(PlanReading& reading, const LineCapture& line) {
    const std::array<std::string*, 7> fields = headerFields(reading.plan);
    for (size_t i = 0; i < headerTags.size(); ++i) {
        if (!reading.headerFound[i] && headStartsWithLower(line, headerTags[i])) {
            reading.headerFound[i] = true;
            if (valueTooLong(line)) {
                reading.refused = true;
                return false;
            }
            *fields[i] = valueOf(line);
        }
    }
    // An opening line met inside a block and a closing line outside one are ignored; a block
    // that is never closed gives no waypoint. The opening tag needs its attributes (the blank).
    // The opening line is examined, the closing one is not.
    if (!reading.inBlock && headStartsWithLower(line, "<atcwaypoint ")) {
        reading.inBlock = true;
        reading.waypoint = newReadWaypoint();
    }
    if (!reading.inBlock) {
        return true;
    }
    if (headStartsWithLower(line, "</atcwaypoint")) {
        if (reading.plan.waypoints.size() == maxPlanWaypoints) {
            reading.refused = true;
            return false;
        }
        reading.plan.waypoints.push_back(std::move(reading.waypoint));
        reading.inBlock = false;
        return true;
    }
    if (!readWaypointLine(reading.waypoint, line)) {
        reading.refused = true;
        return false;
    }
    return true;
}

// The loaded plan from what the reading found. A parse that finds no waypoint block leaves the
// header values of the file in the loaded plan and no waypoints.
bool finishPlanReading(PlanReading& reading) {
    if (reading.refused) {
        return refuseLoad();
    }
    FlightPlan& plan = reading.plan;
    if (plan.waypoints.empty()) {
        loadedPlan.waypoints = {};
        moveHeaderTexts(loadedPlan, plan);
        return false;
    }
    // The end points are completed from the database in copies; the entries stay as read.
    plan.departure = plan.waypoints.front();
    plan.destination = plan.waypoints.back();
    if (completeWaypoint(plan.departure) == NavResolution::failed ||
        completeWaypoint(plan.destination) == NavResolution::failed) {
        return refuseLoad();
    }
    plan.waypoints.front().speed = 250;
    plan.waypoints.back().speed = 250;
    computeLoadedRoute(plan);
    setLoadedPlan(std::move(plan));
    return true;
}

// Reads the plan file of that name in fsxFilesFolder into the loaded plan.
bool readFsFlightPlanFile(const std::string& fileName) {
    std::ifstream file;
    try {
        if (!openTextFile(file, nativePath(joinPath(fsxFilesFolder, fileName)))) {
            return false; // the loaded plan is not touched
        }
    } catch (const std::exception&) {
        return refuseLoad();
    }
    return readFsFlightPlan(file);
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

} // namespace

// [SECTION] The list of plan files --------------------------------------------------------------

void listFsFlightPlans() {
    // The pattern matches names ending in ".pln" in any letter case; the folder itself is
    // searched, not its subfolders. A search that runs out of memory lists nothing.
    try {
        takeFsFlightPlanNames(findFiles(joinPath(fsxFilesFolder, "*.PLN")));
    } catch (const std::exception&) {
        plnFileNames = {};
        plnFileNamesOnDisk = {};
    }
    plnFilePicked = -1;
    plnFileNamesReady = true;
}

void takeFsFlightPlanNames(std::vector<FoundFile> found) {
    // Each name is held once more beside its file's: the names of the answer are moved, not
    // copied, and sorted in place.
    std::vector<std::string> files;
    for (FoundFile& file : found) {
        // The search of the target platform also matches a name by its short form, so the name
        // itself is checked for the extension.
        if (!file.isDirectory && file.name != "." && file.name != ".." &&
            endsInPlanExtension(file.name)) {
            files.push_back(std::move(file.name));
        }
    }
    found = {};
    // Ascending by byte value (a name that is the start of another comes first); two files
    // whose names differ in the case of the extension alone keep a fixed order too.
    const auto shownName = [](const std::string& file) {
        return std::string_view(file).substr(0, file.size() - planExtensionLength);
    };
    std::sort(files.begin(), files.end(), [&](const std::string& a, const std::string& b) {
        const std::string_view nameA = shownName(a);
        const std::string_view nameB = shownName(b);
        return nameA != nameB ? nameA < nameB : a < b;
    });
    plnFileNames.clear();
    plnFileNamesOnDisk.clear();
    plnFileNames.reserve(files.size());
    for (const std::string& file : files) {
        plnFileNames.emplace_back(shownName(file));
    }
    plnFileNamesOnDisk = std::move(files);
}

// [SECTION] Reading a file ----------------------------------------------------------------------

bool loadFsFlightPlan(const std::string& name) {
    // A name from the list opens the file it was listed from, so a plan saved as "Name.PLN"
    // loads where letter case matters too; any other name gets the extension in lower case.
    const size_t listed = std::min(plnFileNames.size(), plnFileNamesOnDisk.size());
    if (plnFilePicked >= 0 && static_cast<size_t>(plnFilePicked) < listed &&
        plnFileNames[static_cast<size_t>(plnFilePicked)] == name) {
        return readFsFlightPlanFile(plnFileNamesOnDisk[static_cast<size_t>(plnFilePicked)]);
    }
    for (size_t i = 0; i < listed; ++i) {
        if (plnFileNames[i] == name) {
            return readFsFlightPlanFile(plnFileNamesOnDisk[i]);
        }
    }
    return readFsFlightPlanFile(name + planExtension);
}

bool readFsFlightPlan(std::istream& file) {
    try {
        PlanReading reading;
        bool inside = false;
        LineCapture line = planLineCapture();
        const bool whole = readCleanedLines(file, line, [&](const LineCapture& read) {
            return !insidePlanElement(inside, read) || readPlanElementLine(reading, read);
        });
        if (!whole) {
            return refuseLoad();
        }
        return finishPlanReading(reading);
    } catch (const std::exception&) {
        return refuseLoad();
    }
}

std::vector<std::string> readPlanElementLines(std::istream& in) {
    std::vector<std::string> kept;
    bool inside = false;
    std::string line;
    // A read error ends the reading as the end of the file would.
    while (readTextLine(in, line)) {
        cleanLineInPlace(line);
        if (insidePlanElement(inside, capturedLine(line))) {
            kept.push_back(std::move(line));
        }
    }
    return kept;
}

// [SECTION] Parsing the plan element ------------------------------------------------------------

bool parseFsFlightPlan(const std::vector<std::string>& lines) {
    try {
        PlanReading reading;
        for (const std::string& line : lines) {
            if (!readPlanElementLine(reading, capturedLine(line))) {
                break;
            }
        }
        return finishPlanReading(reading);
    } catch (const std::exception&) {
        return refuseLoad();
    }
}

std::string xmlTagValue(const std::vector<std::string>& lines, const std::string& tag) {
    std::string prefix(1, '<');
    prefix += toLower(tag);
    for (const std::string& line : lines) {
        if (startsWithLower(line, prefix)) {
            return xmlUnescaped(xmlText(line));
        }
    }
    return "";
}

Waypoint readPlnWaypoint(const std::vector<std::string>& lines, int32_t first, int32_t last) {
    Waypoint waypoint = newReadWaypoint();
    for (int32_t i = first; i < last; ++i) {
        readWaypointLine(waypoint, capturedLine(lines[i]));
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
