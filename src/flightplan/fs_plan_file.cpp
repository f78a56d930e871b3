// [SECTION] Lines of a plan file
// [SECTION] The list of plan files
// [SECTION] Reading a file
// [SECTION] Parsing the plan element
#include "flightplan/fs_plan_file.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <span>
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
    line.firstBytes = "<"; // every line the reader knows is an element's
    return line;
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

// The value of a one-line element as it stands in the file; "" when the line has none.
std::string_view valueText(const CleanedLine& line) {
    return line.hasValue ? line.value : std::string_view();
}

// The tags a line is known by: the plan element's, the waypoint blocks', the seven header tags in
// the order of the fields they fill, and the five tags of a block's lines.
enum class PlanTag {
    none,
    planOpen,
    planClose,
    blockOpen,
    blockClose,
    title,
    fpType,
    routeType,
    descr,
    departurePosition,
    departureName,
    destinationName,
    kind,
    position,
    ident,
    region,
    airway,
};

constexpr size_t headerTagCount = 7;
constexpr size_t blockTagCount = 5;

size_t headerIndex(PlanTag tag) {
    return static_cast<size_t>(tag) - static_cast<size_t>(PlanTag::title);
}

size_t blockIndex(PlanTag tag) {
    return static_cast<size_t>(tag) - static_cast<size_t>(PlanTag::kind);
}

bool isHeaderTag(PlanTag tag) {
    return tag >= PlanTag::title && tag <= PlanTag::destinationName;
}

bool isBlockTag(PlanTag tag) {
    return tag >= PlanTag::kind;
}

struct TagPrefix {
    const char* prefix; // the line's start, in lower case
    PlanTag tag;
};

// The tag of the line. No tag's start is the start of another, so a line is of one tag at most;
// they are told apart by the byte after "<", so that a line costs a test or two.
PlanTag planTagOf(const CleanedLine& line) {
    static constexpr TagPrefix slash[] = {{"</flightplan.", PlanTag::planClose},
                                          {"</atcwaypoint", PlanTag::blockClose}};
    static constexpr TagPrefix a[] = {{"<atcwaypoint ", PlanTag::blockOpen},
                                      {"<atcwaypointtype", PlanTag::kind},
                                      {"<atcairway", PlanTag::airway}};
    static constexpr TagPrefix d[] = {{"<descr", PlanTag::descr},
                                      {"<departureposition", PlanTag::departurePosition},
                                      {"<departurename", PlanTag::departureName},
                                      {"<destinationname", PlanTag::destinationName}};
    static constexpr TagPrefix f[] = {{"<flightplan.", PlanTag::planOpen},
                                      {"<fptype", PlanTag::fpType}};
    static constexpr TagPrefix i[] = {{"<icaoident", PlanTag::ident},
                                      {"<icaoregion", PlanTag::region}};
    static constexpr TagPrefix r[] = {{"<routetype", PlanTag::routeType}};
    static constexpr TagPrefix t[] = {{"<title", PlanTag::title}};
    static constexpr TagPrefix w[] = {{"<worldposition", PlanTag::position}};
    if (line.head.size() < 2 || line.head[0] != '<') {
        return PlanTag::none;
    }
    std::span<const TagPrefix> candidates;
    switch (lowerAscii(line.head[1])) {
    case '/':
        candidates = slash;
        break;
    case 'a':
        candidates = a;
        break;
    case 'd':
        candidates = d;
        break;
    case 'f':
        candidates = f;
        break;
    case 'i':
        candidates = i;
        break;
    case 'r':
        candidates = r;
        break;
    case 't':
        candidates = t;
        break;
    case 'w':
        candidates = w;
        break;
    default:
        return PlanTag::none;
    }
    for (const TagPrefix& candidate : candidates) {
        if (headStartsWithLower(line, candidate.prefix)) {
            return candidate.tag;
        }
    }
    return PlanTag::none;
}

// Whether the line lies strictly inside a plan element, as the lines come: neither the opening
// nor the closing line of the element is inside.
bool insidePlanElement(bool& inside, PlanTag tag) {
    if (tag == PlanTag::planClose) {
        inside = false;
    }
    const bool kept = inside;
    if (tag == PlanTag::planOpen) {
        inside = true;
    }
    return kept;
}

// The header fields, in the order of their tags.
constexpr std::array<std::string FlightPlan::*, headerTagCount> headerFields{
    &FlightPlan::title,
    &FlightPlan::fpType,
    &FlightPlan::routeType,
    &FlightPlan::descr,
    &FlightPlan::departurePosition,
    &FlightPlan::departureName,
    &FlightPlan::destinationName,
};

// The values of the open waypoint block: the text of the last line of each of its tags. They are
// read into the block's waypoint when it is complete, so that a line costs no more than its text,
// however many lines repeat a tag.
struct BlockValues {
    std::array<bool, blockTagCount> found{};
    std::array<std::string, blockTagCount> texts;
};

void startBlock(BlockValues& block) {
    block.found = {};
    for (std::string& text : block.texts) {
        text.clear();
    }
}

// The waypoint of the block by the waypoint table: a tag that no line carries leaves the field
// as a new waypoint has it.
Waypoint blockWaypoint(BlockValues& block) {
    Waypoint waypoint = newReadWaypoint();
    const auto text = [&](PlanTag tag) { return xmlUnescaped(block.texts[blockIndex(tag)]); };
    const auto found = [&](PlanTag tag) { return block.found[blockIndex(tag)]; };
    if (found(PlanTag::kind)) {
        waypoint.kind = plnKindIndex(text(PlanTag::kind));
    }
    if (found(PlanTag::position)) {
        const std::string position = text(PlanTag::position);
        waypoint.latitude = parseLatitude(position);
        waypoint.longitude = parseLongitude(position);
        waypoint.altitude = parseAltitude(position);
    }
    waypoint.ident = text(PlanTag::ident);
    waypoint.region = text(PlanTag::region);
    waypoint.airway = text(PlanTag::airway);
    return waypoint;
}

// A line of a block's tag: its text replaces that of an earlier line. False when its value is
// too long for the file to be loaded.
bool takeBlockLine(BlockValues& block, PlanTag tag, const CleanedLine& line) {
    if (line.valueTooLong) {
        return false;
    }
    block.found[blockIndex(tag)] = true;
    block.texts[blockIndex(tag)].assign(valueText(line));
    return true;
}

// A plan element read line by line, as the lines come: the header values (the first line of
// each tag gives it) and the waypoint blocks.
struct PlanReading {
    std::array<bool, headerTagCount> headerFound{};
    FlightPlan plan; // its header texts and waypoints as read
    bool inBlock = false;
    BlockValues block;
    // A block beyond maxPlanWaypoints, or a value too long, in a block closed or not: reading
    // stops, nothing is loaded.
    bool refused = false;
};

// One line inside the plan element; false once the reading is to stop.
bool readPlanElementLine(PlanReading& reading, PlanTag tag, const CleanedLine& line) {
    // The first line of each header tag gives its value.
    if (isHeaderTag(tag) && !reading.headerFound[headerIndex(tag)]) {
        reading.headerFound[headerIndex(tag)] = true;
        if (line.valueTooLong) {
            reading.refused = true;
            return false;
        }
        reading.plan.*headerFields[headerIndex(tag)] = xmlUnescaped(valueText(line));
    }
    // An opening line met inside a block and a closing line outside one are ignored; a block
    // that is never closed gives no waypoint. The opening tag needs its attributes (the blank).
    // Neither the opening line nor the closing one gives a value to the block: a line is of one
    // tag at most.
    if (!reading.inBlock) {
        if (tag == PlanTag::blockOpen) {
            reading.inBlock = true;
            startBlock(reading.block);
        }
        return true;
    }
    if (tag == PlanTag::blockClose) {
        if (reading.plan.waypoints.size() == maxPlanWaypoints) {
            reading.refused = true;
            return false;
        }
        reading.plan.waypoints.push_back(blockWaypoint(reading.block));
        reading.inBlock = false;
        return true;
    }
    if (isBlockTag(tag) && !takeBlockLine(reading.block, tag, line)) {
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
        const bool whole = readCleanedLines(file, line, [&](const CleanedLine& read) {
            const PlanTag tag = planTagOf(read);
            // A line of no tag is nothing to the reader.
            return tag == PlanTag::none || !insidePlanElement(inside, tag) ||
                   readPlanElementLine(reading, tag, read);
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
    LineCapture capture = planLineCapture();
    std::string line;
    // A read error ends the reading as the end of the file would.
    while (readTextLine(in, line)) {
        cleanLineInPlace(line);
        if (insidePlanElement(inside, planTagOf(wholeLine(capture, line)))) {
            kept.push_back(std::move(line));
        }
    }
    return kept;
}

// [SECTION] Parsing the plan element ------------------------------------------------------------

bool parseFsFlightPlan(const std::vector<std::string>& lines) {
    try {
        PlanReading reading;
        LineCapture capture = planLineCapture();
        for (const std::string& line : lines) {
            const CleanedLine read = wholeLine(capture, line);
            if (!readPlanElementLine(reading, planTagOf(read), read)) {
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
    BlockValues block;
    LineCapture capture = planLineCapture();
    for (int32_t i = first; i < last; ++i) {
        const CleanedLine read = wholeLine(capture, lines[i]);
        const PlanTag tag = planTagOf(read);
        if (isBlockTag(tag)) {
            takeBlockLine(block, tag, read);
        }
    }
    return blockWaypoint(block);
}

std::string xmlUnescaped(std::string_view text) {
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
    if (text.find('&') == std::string_view::npos) {
        return std::string(text);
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
