// Time and peak memory of the unit on very large input files, from start-up through the pages
// that read them as the pilot reaches them by the keys: INIT (the database version), F-PLAN
// LOAD ACTIVE (or LOAD FS F-PLN's for a plan file), a second of ROUTE PROGRESS, RAD NAV on a
// route point, and F-PLAN DIR ROUTE with another second. The gauge library is loaded as the
// simulator loads it (MCDU.so on Linux, MCDU.gau under Windows), and the bench's simulator reads
// every plan file the gauge hands over, in the same process, as the simulator does.
//
// Each case runs in a process of its own, so that its peak memory is its alone; the files are
// generated before that process starts and are not part of its figures, and removed after it.
// Reports, asserts nothing.
//
// Usage: mcdu_large_files [--megabytes N] [--documents DIR] [CASE...]
//   --megabytes N    the size of the large file (default 100)
//   --documents DIR  the documents folder the gauge is given. On Windows it must be the folder
//                    the system reports to the gauge (its "Flight Simulator X files" folder must
//                    not exist yet: the benchmark makes it and removes it); on Linux the
//                    default is a fresh temporary folder.
//   CASE             the cases to run (default: all; the list shows with --help)
//
// [SECTION] Cases and their files
// [SECTION] One case in its own process (the child)
// [SECTION] Running the cases and reporting (the parent)
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench_system.h"
#include "flight_model.h"
#include "flightplan/records.h"
#include "gauge_host.h"
#include "host_os.h"
#include "large_file_process.h"
#include "panel_services.h"
#include "sim_state.h"

namespace {

// ---- [SECTION] Cases and their files ----------------------------------------------------------

// How the pilot loads the case's route.
enum class Route {
    stored,   // F-PLAN LOAD ACTIVE of the stored route EDDFKJFK
    planFile, // LOAD FS F-PLN LOAD ACTIVE of the first plan file of the list
    // The plan file as the standby plan, then as the active plan, then the standby plan
    // activated: the three plans the unit may hold at once.
    planFileThrice,
};

struct LargeFileCase {
    const char* name;
    const char* description;
    Route route;
    // Writes the documents folder's files; the size is the large file's, in bytes (some cases
    // are of a size of their own).
    void (*generate)(const std::filesystem::path& documents, uint64_t size);
};

std::filesystem::path fsxFiles(const std::filesystem::path& documents) {
    return documents / "Flight Simulator X files";
}

std::filesystem::path navDataPath(const std::filesystem::path& documents) {
    return fsxFiles(documents) / "KVVosk_NavData";
}

std::filesystem::path flightPlansPath(const std::filesystem::path& documents) {
    return fsxFiles(documents) / "KVVosk_FlightPlans";
}

std::filesystem::path routePath(const std::filesystem::path& documents) {
    return flightPlansPath(documents) / "EDDFKJFK.txt";
}

std::filesystem::path planFilePath(const std::filesystem::path& documents) {
    return fsxFiles(documents) / "EDDF to KJFK.PLN";
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A large file written in pieces, up to its size.
struct LargeFile {
    std::ofstream file;
    uint64_t written = 0;
    explicit LargeFile(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        file.open(path, std::ios::binary | std::ios::trunc);
    }
    void put(const std::string& bytes) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        written += bytes.size();
    }
    // The same piece, over and over, until the file holds at least size - reserve bytes.
    void fill(const std::string& piece, uint64_t size, uint64_t reserve = 0) {
        std::string chunk;
        while (chunk.size() < (1u << 20)) {
            chunk += piece;
        }
        while (written + reserve + chunk.size() <= size) {
            put(chunk);
        }
        while (written + reserve < size) {
            put(piece);
        }
    }
};

constexpr const char* frankfurtLine = "EDDF\t50.033333\t8.570556\t364\tDE\tFRANKFURT MAIN\n";
constexpr const char* kennedyLine = "KJFK\t40.639801\t-73.778900\t13\tUS\tJOHN F KENNEDY INTL\n";

// The small database every case starts from: the three airports the routes use.
void writeSmallDatabase(const std::filesystem::path& documents) {
    std::filesystem::create_directories(flightPlansPath(documents));
    writeFile(navDataPath(documents) / "_version.dat", "2501\n");
    writeFile(navDataPath(documents) / "a.E.dat",
              std::string(frankfurtLine) + "EDDM\t48.353783\t11.786086\t1487\tDE\tMUENCHEN\n");
    writeFile(navDataPath(documents) / "a.K.dat", kennedyLine);
}

std::string section(const std::string& ident, const char* type, double latitude, double longitude) {
    char position[64];
    std::snprintf(position, sizeof position, "lat=%.6f\nlon=%.6f\n", latitude, longitude);
    return "[waypoint]\nid=" + ident + "\ntype=" + type + "\n" + position + "freq=0\n\n";
}

std::string frankfurtSection() {
    return section("EDDF", "APT", 50.033333, 8.570556);
}

std::string kennedySection() {
    return section("KJFK", "APT", 40.639801, -73.7789);
}

// The three-point route every case that is not about the route starts from.
void writeSmallRoute(const std::filesystem::path& documents) {
    writeFile(routePath(documents),
              frankfurtSection() + section("ABCDE", "ISEC", 52.0, -10.0) + kennedySection());
}

// A deterministic generator for idents and scatter (xorshift64).
struct Generator {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::string ident(int length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += static_cast<char>('A' + next() % 26);
        }
        return text;
    }
};

void generateSmall(const std::filesystem::path& documents, uint64_t) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
}

// Sections of a route from Frankfurt to New York, as a route tool would save them.
void writeRouteSections(LargeFile& file, uint64_t size, size_t count) {
    Generator generator;
    static constexpr const char* kinds[] = {"ISEC", "ISEC", "VOR", "ISEC", "NDB"};
    for (uint64_t i = 0; file.written < size && i < count; ++i) {
        const double f = size > 0 ? static_cast<double>(file.written) / static_cast<double>(size)
                                  : static_cast<double>(i) / static_cast<double>(count);
        const double latitude = 50.03 + (40.64 - 50.03) * f + (generator.next() % 1000) / 4000.0;
        const double longitude = 8.57 + (-73.78 - 8.57) * f + (generator.next() % 1000) / 4000.0;
        const char* kind = kinds[i % 5];
        file.put(section(generator.ident(kind[0] == 'I' ? 5 : 3), kind, latitude, longitude));
    }
}

// A route of many sections filling the file: far more than a plan may hold.
void generateRouteSections(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection());
    writeRouteSections(file, size - kennedySection().size(), SIZE_MAX);
    file.put(kennedySection());
}

// As many waypoints as a plan may hold, the two airports included.
void generateRouteAtLimit(const std::filesystem::path& documents, uint64_t) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection());
    writeRouteSections(file, UINT64_MAX, maxPlanWaypoints - 2);
    file.put(kennedySection());
}

// The most waypoints a file of the size can hold: sections of nothing but their two lines,
// between the two airports.
void generateRouteMinimalSections(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection());
    file.fill("[waypoint]\nfreq=\n", size, kennedySection().size());
    file.put(kennedySection());
}

// Starts with K, so that the search for it reads the airport file of K to its end.
void putHugeIdent(LargeFile& file, uint64_t size) {
    file.put("K");
    file.fill("X", size);
}

// A short route whose destination's "id=" value is the large file.
void generateHugeIdDestination(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection() + section("ABCDE", "ISEC", 52.0, -10.0) + "[waypoint]\nid=");
    putHugeIdent(file, size);
    file.put("\ntype=APT\nlat=40.639801\nlon=-73.7789\nfreq=0\n");
}

// A short route with one en-route point whose "id=" value is the large file.
void generateHugeIdEnRoute(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection() + section("ABCDE", "ISEC", 52.0, -10.0) + "[waypoint]\nid=");
    putHugeIdent(file, size);
    file.put("\ntype=VOR\nlat=48.0\nlon=-40.0\nfreq=0\n" + section("FGHIJ", "ISEC", 45.0, -60.0) +
             kennedySection());
}

// The three-point route, then a last section that is never closed: its first lines, then the
// piece over and over up to the size.
void writeRouteUnclosed(const std::filesystem::path& documents, uint64_t size,
                        const std::string& firstLines, const std::string& piece) {
    writeSmallDatabase(documents);
    LargeFile file(routePath(documents));
    file.put(frankfurtSection() + section("ABCDE", "ISEC", 52.0, -10.0) + kennedySection() +
             firstLines);
    file.fill(piece, size);
}

// A route whose last section, never closed, has an "id=" value that fills the file.
void generateHugeIdUnclosed(const std::filesystem::path& documents, uint64_t size) {
    writeRouteUnclosed(documents, size, "[waypoint]\ntype=APT\nid=", "Z");
}

// A route whose last section, never closed, holds short lines of a key up to the size.
void generateRouteUnclosedKeyLines(const std::filesystem::path& documents, uint64_t size) {
    writeRouteUnclosed(documents, size, "[waypoint]\nid=ZZZZ\ntype=APT\n", "lat=1.0\n");
}

// The airport file of E saved with CR alone at the line ends: one line, starting with EDDF, so
// that the departure matches the whole of it and is read from its first fields.
void generateDatabaseOneLine(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(navDataPath(documents) / "a.E.dat");
    file.put("EDDF\t50.033333\t8.570556\t364\tDE\tFRANKFURT MAIN\r");
    Generator generator;
    while (file.written < size) {
        char line[128];
        std::snprintf(line, sizeof line, "E%s\t%.6f\t%.6f\t%d\tXX\tFIELD %s\r",
                      generator.ident(3).c_str(), 40.0 + (generator.next() % 2000) / 100.0,
                      (generator.next() % 3000) / 100.0, static_cast<int>(generator.next() % 5000),
                      generator.ident(8).c_str());
        file.put(line);
    }
}

// The airport file of K holding line after line for KJFK, in other places and regions: every
// one is a candidate for the destination.
void generateDatabaseManyMatches(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(navDataPath(documents) / "a.K.dat");
    Generator generator;
    while (file.written < size) {
        char line[128];
        std::snprintf(line, sizeof line, "KJFK\t%.6f\t%.6f\t%d\tUS\tKENNEDY %s\n",
                      20.0 + (generator.next() % 4000) / 100.0,
                      -60.0 - (generator.next() % 4000) / 100.0,
                      static_cast<int>(generator.next() % 5000), generator.ident(6).c_str());
        file.put(line);
    }
    file.put(kennedyLine);
}

// The airport file of K whose one line for KJFK has a name field that fills it.
void generateDatabaseHugeName(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(navDataPath(documents) / "a.K.dat");
    file.put("KJFK\t40.639801\t-73.778900\t13\tUS\tJOHN F KENNEDY ");
    file.fill("INTERNATIONAL ", size);
    file.put("\n");
}

// The version file of one line that fills it.
void generateVersionOneLine(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(navDataPath(documents) / "_version.dat");
    file.fill("2501 ", size);
    file.put("\n");
}

std::string worldPosition(double latitude, double longitude) {
    char position[96];
    std::snprintf(position, sizeof position, "%c%d* %d' %.2f\",%c%d* %d' %.2f\",+035000.00",
                  latitude < 0 ? 'S' : 'N', static_cast<int>(std::fabs(latitude)),
                  static_cast<int>(std::fmod(std::fabs(latitude) * 60, 60)), 12.5,
                  longitude < 0 ? 'W' : 'E', static_cast<int>(std::fabs(longitude)),
                  static_cast<int>(std::fmod(std::fabs(longitude) * 60, 60)), 30.25);
    return position;
}

// One ATCWaypoint element of a simulator plan file.
std::string planWaypoint(const std::string& ident, const char* type, double latitude,
                         double longitude, const std::string& region = "",
                         const std::string& airway = "") {
    std::string element = "        <ATCWaypoint id=\"" + ident +
                          "\">\n            <ATCWaypointType>" + type +
                          "</ATCWaypointType>\n            <WorldPosition>" +
                          worldPosition(latitude, longitude) + "</WorldPosition>\n";
    if (!airway.empty()) {
        element += "            <ATCAirway>" + airway + "</ATCAirway>\n";
    }
    element += "            <ICAO>\n";
    if (!region.empty()) {
        element += "                <ICAORegion>" + region + "</ICAORegion>\n";
    }
    return element + "                <ICAOIdent>" + ident +
           "</ICAOIdent>\n            </ICAO>\n        </ATCWaypoint>\n";
}

std::string planHeader(const std::string& title = "EDDF to KJFK") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<SimBase.Document Type=\"AceXML\" "
           "version=\"1,0\">\n    <Descr>AceXML Document</Descr>\n    <FlightPlan.FlightPlan>\n"
           "        <Title>" +
           title +
           "</Title>\n        <FPType>IFR</FPType>\n"
           "        <CruisingAlt>35000</CruisingAlt>\n        <DepartureID>EDDF</DepartureID>\n"
           "        <DestinationID>KJFK</DestinationID>\n";
}

const std::string planFooter = "    </FlightPlan.FlightPlan>\n</SimBase.Document>\n";

std::string frankfurtElement() {
    return planWaypoint("EDDF", "Airport", 50.033333, 8.570556);
}

std::string kennedyElement() {
    return planWaypoint("KJFK", "Airport", 40.639801, -73.7789);
}

// Elements of a plan from Frankfurt to New York, count of them or up to the size.
void writePlanWaypoints(LargeFile& file, uint64_t size, size_t count, size_t valueLength) {
    Generator generator;
    static constexpr const char* types[] = {"Intersection", "Intersection", "VOR", "NDB"};
    for (uint64_t i = 0; file.written < size && i < count; ++i) {
        const double f = size != UINT64_MAX
                             ? static_cast<double>(file.written) / static_cast<double>(size)
                             : static_cast<double>(i) / static_cast<double>(count);
        const std::string ident = valueLength > 0
                                      ? generator.ident(5) + std::string(valueLength - 5, 'X')
                                      : generator.ident(5);
        const std::string text = valueLength > 0 ? std::string(valueLength, 'T') : "";
        file.put(planWaypoint(ident, types[i % 4], 50.03 + (40.64 - 50.03) * f,
                              8.57 + (-73.78 - 8.57) * f, text, text));
    }
}

// A simulator plan file of many waypoints from Frankfurt to New York, filling the file: far
// more than a plan may hold.
void generatePlanFileWaypoints(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    file.put(planHeader() + frankfurtElement());
    writePlanWaypoints(file, size - kennedyElement().size() - planFooter.size(), SIZE_MAX, 0);
    file.put(kennedyElement() + planFooter);
}

// A plan file at both limits: as many waypoints as a plan may hold, and each with its ident,
// region and airway of the longest length a value may have.
void generatePlanFileAtLimits(const std::filesystem::path& documents, uint64_t) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    file.put(planHeader() + frankfurtElement());
    writePlanWaypoints(file, UINT64_MAX, maxPlanWaypoints - 2, maxValueLength);
    file.put(kennedyElement() + planFooter);
}

// A plan file of two waypoints, then the line over and over up to the size inside the plan
// element.
void generatePlanFileOfLines(const std::filesystem::path& documents, uint64_t size,
                             const char* line) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    file.put(planHeader() + frankfurtElement() + kennedyElement());
    file.fill(line, size, planFooter.size());
    file.put(planFooter);
}

void generatePlanFileBlankLinesLf(const std::filesystem::path& documents, uint64_t size) {
    generatePlanFileOfLines(documents, size, "\n");
}

void generatePlanFileBlankLinesCrLf(const std::filesystem::path& documents, uint64_t size) {
    generatePlanFileOfLines(documents, size, "\r\n");
}

void generatePlanFileLinesInPlan(const std::filesystem::path& documents, uint64_t size) {
    generatePlanFileOfLines(documents, size, "x\n");
}

// A plan file of three waypoints whose second block holds one-byte lines up to the size.
void generatePlanFileLinesInBlock(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    const std::string block = planWaypoint("ABCDE", "Intersection", 52.0, -10.0);
    const size_t blockEnd = block.find("        </ATCWaypoint>");
    const std::string rest = block.substr(blockEnd) + kennedyElement() + planFooter;
    file.put(planHeader() + frankfurtElement() + block.substr(0, blockEnd));
    file.fill("x\n", size, rest.size());
    file.put(rest);
}

// A plan file whose title fills it.
void generatePlanFileHugeTitle(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    const std::string header = planHeader("EDDF to KJFK, ");
    file.put(header.substr(0, header.find("</Title>")));
    file.fill("A VERY LONG TITLE ", size);
    file.put(header.substr(header.find("</Title>")) + frankfurtElement() + kennedyElement() +
             planFooter);
}

// A short simulator plan file whose destination ident fills it (twice: as the id and the
// ICAOIdent).
void generatePlanFileHugeValue(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    writeSmallRoute(documents);
    LargeFile file(planFilePath(documents));
    file.put(planHeader() + frankfurtElement() +
             planWaypoint("ABCDE", "Intersection", 52.0, -10.0) +
             "        <ATCWaypoint id=\"KJFK\">\n"
             "            <ATCWaypointType>Airport</ATCWaypointType>\n"
             "            <WorldPosition>" +
             worldPosition(40.639801, -73.7789) +
             "</WorldPosition>\n            <ICAO>\n                <ICAOIdent>");
    putHugeIdent(file, size);
    file.put("</ICAOIdent>\n            </ICAO>\n        </ATCWaypoint>\n" + planFooter);
}

const LargeFileCase cases[] = {
    {"small", "three-point route, small database (the baseline)", Route::stored, generateSmall},
    {"route-sections", "stored route of many sections", Route::stored, generateRouteSections},
    {"route-minimal-sections", "stored route of sections of only their two lines", Route::stored,
     generateRouteMinimalSections},
    {"route-at-limit", "stored route of as many waypoints as a plan may hold", Route::stored,
     generateRouteAtLimit},
    {"huge-id-destination", "route whose destination id= fills the file", Route::stored,
     generateHugeIdDestination},
    {"huge-id-en-route", "route with one en-route id= that fills the file", Route::stored,
     generateHugeIdEnRoute},
    {"huge-id-unclosed", "route whose unclosed last section's id= fills the file", Route::stored,
     generateHugeIdUnclosed},
    {"route-unclosed-key-lines", "route whose unclosed last section holds lat= lines",
     Route::stored, generateRouteUnclosedKeyLines},
    {"database-one-line", "airport file with CR line ends: one line", Route::stored,
     generateDatabaseOneLine},
    {"database-many-matches", "airport file of lines that all match the destination", Route::stored,
     generateDatabaseManyMatches},
    {"database-huge-name", "airport file whose destination's name field fills it", Route::stored,
     generateDatabaseHugeName},
    {"version-one-line", "database version file of one line", Route::stored,
     generateVersionOneLine},
    {"plan-file-blank-lines-lf", "plan file: two waypoints, then blank lines (LF)", Route::planFile,
     generatePlanFileBlankLinesLf},
    {"plan-file-blank-lines-crlf", "plan file: two waypoints, then blank lines (CR LF)",
     Route::planFile, generatePlanFileBlankLinesCrLf},
    {"plan-file-lines-in-block", "plan file: one-byte lines inside a waypoint block",
     Route::planFile, generatePlanFileLinesInBlock},
    {"plan-file-lines-in-plan", "plan file: one-byte lines in the plan element", Route::planFile,
     generatePlanFileLinesInPlan},
    {"plan-file-huge-title", "plan file whose title fills it", Route::planFile,
     generatePlanFileHugeTitle},
    {"plan-file-huge-value", "plan file whose destination ident fills it", Route::planFile,
     generatePlanFileHugeValue},
    {"plan-file-waypoints", "plan file of many waypoints", Route::planFile,
     generatePlanFileWaypoints},
    {"plan-file-at-limits",
     "plan file at both limits, loaded as standby, as active, and the standby activated",
     Route::planFileThrice, generatePlanFileAtLimits},
};

const LargeFileCase* findCase(const std::string& name) {
    for (const LargeFileCase& c : cases) {
        if (name == c.name) {
            return &c;
        }
    }
    return nullptr;
}

// ---- [SECTION] One case in its own process (the child) ----------------------------------------

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string elementText(const std::string& name) {
    const ScreenElement* element = findScreenElement(name);
    if (element == nullptr) {
        return "";
    }
    const size_t first = element->text.find_first_not_of(' ');
    return first == std::string::npos
               ? ""
               : element->text.substr(first, element->text.find_last_not_of(' ') - first + 1);
}

bool showsPage(const char* title) {
    return elementText("title").rfind(title, 0) == 0;
}

void press(const std::string& keys) {
    std::istringstream words(keys);
    std::string key;
    while (words >> key) {
        pressFaceKey(key);
    }
    runFrame();
}

// The F-PLAN page (its key empties both idents) with the two idents entered.
void enterIdents() {
    press("FPLAN");
    press("E D D F L1");
    press("K J F K L2");
}

// LOAD FS F-PLN's action on the first plan file of its list: R5 LOAD STBY, R6 LOAD ACTIVE.
void loadFirstPlanFile(const char* action) {
    enterIdents();
    press("R3"); // LOAD FSX: the list is read at the page's first frame
    press("L1");
    press(action);
}

// What a step left on the screen, a frame after it, where a page shows its result: the page's
// title without its sub-page counter, and the scratchpad's message.
std::string outcome() {
    runFrame();
    std::string page = elementText("title");
    const size_t counter = page.find_last_of(' ');
    if (counter != std::string::npos && page.find('/', counter) != std::string::npos) {
        page.resize(counter);
    }
    const std::string scratchpad = elementText("scratchpad");
    return scratchpad.empty() ? page : page + ", " + scratchpad;
}

// Figures are written one to a line: a name, a blank, the value.
struct Figures {
    std::ostringstream out;
    void add(const char* name, const std::string& value) { out << name << " " << value << "\n"; }
    void add(const char* name, double value) { out << name << " " << value << "\n"; }
};

int runChild(const LargeFileCase& c, const std::string& documents, const std::string& resultPath) {
    benchResetSystem();
    resetSimState();
    setSimVariable("A:FUEL TOTAL QUANTITY WEIGHT, pounds", numberValue(42000));
    benchUseDocumentsFolder(documents);
    Figures figures;

    const Clock::time_point start = Clock::now();
    std::string error;
    if (!loadGauge(defaultGaugeLibraryPath(), error)) {
        std::cerr << "mcdu_large_files: " << error << "\n";
        return 1;
    }
    // The bench's simulator reads every plan the gauge hands over, as the simulator does.
    int planLoads = 0;
    benchOnFlightPlanLoad([&](const std::string& path) {
        ++planLoads;
        loadFlightPlanFile(path);
    });
    runFrame();
    press("ONOFF");
    figures.add("startUp", secondsSince(start));
    figures.add("database", elementText("data L2"));

    if (c.route == Route::planFileThrice) {
        const Clock::time_point standbyStart = Clock::now();
        loadFirstPlanFile("R5");
        figures.add("loadStandby", secondsSince(standbyStart));
        figures.add("loadStandbyShows", outcome());
    }
    const Clock::time_point loadStart = Clock::now();
    if (c.route == Route::stored) {
        enterIdents();
        press("L4");
    } else {
        loadFirstPlanFile("R6");
    }
    figures.add("loadActive", secondsSince(loadStart));
    figures.add("loadActiveShows", outcome());
    figures.add("entries", std::to_string(simState.gpsPlan.size()));
    const bool loaded = showsPage("ROUTE PROGRESS");
    // A second of ROUTE PROGRESS: its frames and a route tick.
    const Clock::time_point progressStart = Clock::now();
    advanceClock(benchClockMs() + 1100);
    figures.add("progress", secondsSince(progressStart));
    if (loaded) {
        // RAD NAV on the second point: its navaid is looked up in the database.
        const Clock::time_point radioStart = Clock::now();
        press("L2");
        press("RADNAV");
        figures.add("radNav", secondsSince(radioStart));
        figures.add("radNavShows", outcome());
    }
    if (c.route == Route::planFileThrice) {
        const Clock::time_point activateStart = Clock::now();
        press("STBYFPLAN");
        press("R6");
        figures.add("activate", secondsSince(activateStart));
        figures.add("activateShows", outcome());
    }

    const Clock::time_point directStart = Clock::now();
    enterIdents();
    press("L5");
    figures.add("dirRoute", secondsSince(directStart));
    figures.add("dirRouteShows", outcome());
    advanceClock(benchClockMs() + 1100);
    figures.add("planLoads", std::to_string(planLoads));
    figures.add("total", secondsSince(start));
    // The peak as this process saw it, before the gauge's memory is given back.
    figures.add("peakBytes", static_cast<double>(peakMemoryOfThisProcess()));
    unloadGauge();

    std::ofstream result(resultPath, std::ios::binary | std::ios::trunc);
    result << figures.out.str();
    return result ? 0 : 1;
}

// ---- [SECTION] Running the cases and reporting (the parent) -----------------------------------

// The figures of a child's result file, by name.
struct ChildResult {
    std::vector<std::pair<std::string, std::string>> values;
    std::string get(const std::string& name) const {
        for (const auto& [key, value] : values) {
            if (key == name) {
                return value;
            }
        }
        return "";
    }
    double number(const std::string& name) const { return std::atof(get(name).c_str()); }
};

ChildResult readResult(const std::filesystem::path& path) {
    ChildResult result;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const size_t blank = line.find(' ');
        result.values.emplace_back(line.substr(0, blank),
                                   blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return result;
}

uint64_t largestFileIn(const std::filesystem::path& folder) {
    uint64_t largest = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            largest = std::max<uint64_t>(largest, entry.file_size());
        }
    }
    return largest;
}

void printReport(const LargeFileCase& c, uint64_t largestBytes, double generateSeconds,
                 const ChildRun& run, const ChildResult& result) {
    std::printf("%s: %s\n", c.name, c.description);
    std::printf("  largest input file %.1f MB (generated in %.1f s, not counted)\n",
                largestBytes / 1e6, generateSeconds);
    // The system's measure of the child where it gives one, else the child's own.
    const double peak =
        run.peakBytes > 0 ? static_cast<double>(run.peakBytes) : result.number("peakBytes");
    if (!run.started || run.exitCode != 0 || !run.exitedNormally) {
        std::printf("  FAILED: %s, %.2f s, %s %.0f MB\n",
                    run.started ? run.ending.c_str() : "not started", run.wallSeconds,
                    peakMemoryName(), peak / 1048576.0);
        return;
    }
    std::printf("  %s %.0f MB, process %.2f s (start-up %.2f s, LOAD ACTIVE %.2f s, a second of "
                "ROUTE PROGRESS %.2f s, RAD NAV %.2f s, DIR ROUTE %.2f s)\n",
                peakMemoryName(), peak / 1048576.0, run.wallSeconds, result.number("startUp"),
                result.number("loadActive"), result.number("progress"), result.number("radNav"),
                result.number("dirRoute"));
    std::printf("  INIT database \"%s\"", result.get("database").c_str());
    if (!result.get("loadStandbyShows").empty()) {
        std::printf("; LOAD STBY (%.2f s): %s", result.number("loadStandby"),
                    result.get("loadStandbyShows").c_str());
    }
    std::printf("; LOAD ACTIVE: %s, %s points handed to the simulator",
                result.get("loadActiveShows").c_str(), result.get("entries").c_str());
    if (!result.get("radNavShows").empty()) {
        std::printf("; RAD NAV: %s", result.get("radNavShows").c_str());
    }
    if (!result.get("activateShows").empty()) {
        std::printf("; Activate (%.2f s): %s", result.number("activate"),
                    result.get("activateShows").c_str());
    }
    std::printf("; DIR ROUTE: %s; %s plan loads\n", result.get("dirRouteShows").c_str(),
                result.get("planLoads").c_str());
}

void usage() {
    std::cerr << "usage: mcdu_large_files [--megabytes N] [--documents DIR] [CASE...]\n  cases:";
    for (const LargeFileCase& c : cases) {
        std::cerr << " " << c.name;
    }
    std::cerr << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") {
        const LargeFileCase* c = findCase(argv[2]);
        return c != nullptr ? runChild(*c, argv[3], argv[4]) : 2;
    }
    uint64_t megabytes = 100;
    std::string documentsArgument;
    std::vector<const LargeFileCase*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--megabytes" && i + 1 < argc) {
            megabytes = std::strtoull(argv[++i], nullptr, 10);
        } else if (argument == "--documents" && i + 1 < argc) {
            documentsArgument = argv[++i];
        } else if (const LargeFileCase* c = findCase(argument)) {
            chosen.push_back(c);
        } else {
            usage();
            return 2;
        }
    }
    if (chosen.empty()) {
        for (const LargeFileCase& c : cases) {
            chosen.push_back(&c);
        }
    }
    const std::string work = makeTemporaryFolder("mcdu-large-files-");
    if (work.empty()) {
        std::cerr << "mcdu_large_files: cannot create a temporary folder\n";
        return 1;
    }
    // A documents folder that is named is the user's: only what the benchmark makes in it is
    // removed, so it must not hold it before.
    if ((documentsArgument.empty() && !gaugeTakesAnyDocumentsFolder()) ||
        (!documentsArgument.empty() && std::filesystem::exists(fsxFiles(documentsArgument)))) {
        std::cerr << "mcdu_large_files: --documents must name the documents folder the gauge is "
                     "given, without a \"Flight Simulator X files\" folder in it\n";
        removeFolderTree(work);
        return 2;
    }
    std::printf("Large input files of %llu MB, from start-up through LOAD ACTIVE, RAD NAV and DIR "
                "ROUTE (one process per case; limits: %llu waypoints, values of %llu bytes)\n\n",
                static_cast<unsigned long long>(megabytes),
                static_cast<unsigned long long>(maxPlanWaypoints),
                static_cast<unsigned long long>(maxValueLength));
    int failures = 0;
    for (const LargeFileCase* c : chosen) {
        const std::filesystem::path documents = documentsArgument.empty()
                                                    ? std::filesystem::path(work) / c->name
                                                    : std::filesystem::path(documentsArgument);
        const Clock::time_point generateStart = Clock::now();
        c->generate(documents, megabytes * 1000000);
        const double generateSeconds = secondsSince(generateStart);
        const std::filesystem::path resultPath = std::filesystem::path(work) / "result.txt";
        std::error_code ignored;
        std::filesystem::remove(resultPath, ignored);
        const uint64_t largest = largestFileIn(fsxFiles(documents));
        const ChildRun run =
            runThisProgram({"--child", c->name, documents.string(), resultPath.string()});
        printReport(*c, largest, generateSeconds, run, readResult(resultPath));
        failures += run.exitedNormally && run.exitCode == 0 ? 0 : 1;
        std::filesystem::remove_all(documentsArgument.empty() ? documents : fsxFiles(documents),
                                    ignored);
        std::fflush(stdout);
    }
    removeFolderTree(work);
    return failures == 0 ? 0 : 1;
}
