// Time and peak memory of the unit on very large input files, from start-up through F-PLAN LOAD
// ACTIVE and DIR ROUTE, as the pilot reaches them by the keys. Each case runs in a process of its
// own, so that its peak resident memory (getrusage of the child) is its alone; the files are
// generated before the process starts and are not part of its figures. Reports, asserts nothing.
//
// Usage: mcdu_large_files [--megabytes N] [CASE...]
//   CASE  small, route-sections, huge-id-destination, huge-id-en-route, database-one-line,
//         plan-file-waypoints, plan-file-huge-value (default: all)
//
// [SECTION] Cases and their files
// [SECTION] One case in its own process (the child)
// [SECTION] Running the cases and reporting (the parent)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench_system.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "gauge_host.h"
#include "sim_state.h"

extern char** environ;

namespace {

// ---- [SECTION] Cases and their files ----------------------------------------------------------

struct LargeFileCase {
    const char* name;
    const char* description;
    const char* departure;
    const char* destination;
    // Whether LOAD ACTIVE is the one of LOAD FS F-PLN (the first plan file of its list) rather
    // than F-PLAN's stored route.
    bool fromPlanFile;
    // Writes the documents folder's files; the size is the large file's, in bytes.
    void (*generate)(const std::filesystem::path& documents, uint64_t size);
};

std::filesystem::path navDataPath(const std::filesystem::path& documents) {
    return documents / "Flight Simulator X files" / "KVVosk_NavData";
}

std::filesystem::path flightPlansPath(const std::filesystem::path& documents) {
    return documents / "Flight Simulator X files" / "KVVosk_FlightPlans";
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The small database every case starts from: the three airports the routes use.
void writeSmallDatabase(const std::filesystem::path& documents) {
    std::filesystem::create_directories(flightPlansPath(documents));
    writeFile(navDataPath(documents) / "_version.dat", "2501\n");
    writeFile(navDataPath(documents) / "a.E.dat",
              "EDDF\t50.033333\t8.570556\t364\tDE\tFRANKFURT MAIN\n"
              "EDDM\t48.353783\t11.786086\t1487\tDE\tMUENCHEN\n");
    writeFile(navDataPath(documents) / "a.K.dat",
              "KJFK\t40.639801\t-73.778900\t13\tUS\tJOHN F KENNEDY INTL\n");
}

std::string section(const std::string& ident, const char* type, double latitude, double longitude) {
    char position[64];
    std::snprintf(position, sizeof position, "lat=%.6f\nlon=%.6f\n", latitude, longitude);
    return "[waypoint]\nid=" + ident + "\ntype=" + type + "\n" + position + "freq=0\n\n";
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
    writeFile(flightPlansPath(documents) / "EDDFKJFK.txt",
              section("EDDF", "APT", 50.033333, 8.570556) + section("ABCDE", "ISEC", 52.0, -10.0) +
                  section("KJFK", "APT", 40.639801, -73.7789));
}

// A route of many sections from Frankfurt to New York, as a route tool would save it.
void generateRouteSections(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(flightPlansPath(documents) / "EDDFKJFK.txt", std::ios::binary);
    const std::string first = section("EDDF", "APT", 50.033333, 8.570556);
    const std::string last = section("KJFK", "APT", 40.639801, -73.7789);
    file << first;
    uint64_t written = first.size() + last.size();
    Generator generator;
    static constexpr const char* kinds[] = {"ISEC", "ISEC", "VOR", "ISEC", "NDB"};
    for (uint64_t i = 0; written < size; ++i) {
        const double f = static_cast<double>(written) / static_cast<double>(size);
        const double latitude = 50.03 + (40.64 - 50.03) * f + (generator.next() % 1000) / 4000.0;
        const double longitude = 8.57 + (-73.78 - 8.57) * f + (generator.next() % 1000) / 4000.0;
        const char* kind = kinds[i % 5];
        const std::string text =
            section(generator.ident(kind[0] == 'I' ? 5 : 3), kind, latitude, longitude);
        file << text;
        written += text.size();
    }
    file << last;
}

// The most waypoints a file of the size can hold: sections of nothing but their closing line,
// between the two airports.
void generateRouteMinimalSections(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(flightPlansPath(documents) / "EDDFKJFK.txt", std::ios::binary);
    const std::string first = section("EDDF", "APT", 50.033333, 8.570556);
    const std::string last = section("KJFK", "APT", 40.639801, -73.7789);
    file << first;
    uint64_t written = first.size() + last.size();
    const std::string minimal = "[waypoint]\nfreq=\n";
    for (; written < size; written += minimal.size()) {
        file << minimal;
    }
    file << last;
}

std::string hugeIdent(uint64_t size) {
    // Starts with K, so that the search for it reads the airport file of K to its end.
    std::string ident(size, 'X');
    ident[0] = 'K';
    return ident;
}

// A short route whose destination's "id=" value is the large file.
void generateHugeIdDestination(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(flightPlansPath(documents) / "EDDFKJFK.txt", std::ios::binary);
    file << section("EDDF", "APT", 50.033333, 8.570556) << section("ABCDE", "ISEC", 52.0, -10.0)
         << section(hugeIdent(size), "APT", 40.639801, -73.7789);
}

// A short route with one en-route point whose "id=" value is the large file.
void generateHugeIdEnRoute(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(flightPlansPath(documents) / "EDDFKJFK.txt", std::ios::binary);
    file << section("EDDF", "APT", 50.033333, 8.570556) << section("ABCDE", "ISEC", 52.0, -10.0)
         << section(hugeIdent(size), "ISEC", 48.0, -40.0) << section("FGHIJ", "ISEC", 45.0, -60.0)
         << section("KJFK", "APT", 40.639801, -73.7789);
}

// The airport file of E saved with CR alone at the line ends: one line, starting with EDDF, so
// that the departure matches the whole of it and is read from its first fields.
void generateDatabaseOneLine(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(navDataPath(documents) / "a.E.dat", std::ios::binary | std::ios::trunc);
    std::string bytes = "EDDF\t50.033333\t8.570556\t364\tDE\tFRANKFURT MAIN\r";
    Generator generator;
    while (bytes.size() < size) {
        char line[128];
        std::snprintf(line, sizeof line, "E%s\t%.6f\t%.6f\t%d\tXX\tFIELD %s\r",
                      generator.ident(3).c_str(), 40.0 + (generator.next() % 2000) / 100.0,
                      (generator.next() % 3000) / 100.0, static_cast<int>(generator.next() % 5000),
                      generator.ident(8).c_str());
        bytes += line;
    }
    file << bytes;
    writeFile(flightPlansPath(documents) / "EDDFKJFK.txt",
              section("EDDF", "APT", 50.033333, 8.570556) + section("ABCDE", "ISEC", 52.0, -10.0) +
                  section("KJFK", "APT", 40.639801, -73.7789));
}

// One ATCWaypoint element of a simulator plan file.
std::string planWaypoint(const std::string& ident, const char* type, double latitude,
                         double longitude) {
    char position[96];
    std::snprintf(position, sizeof position, "%c%d* %d' %.2f\",%c%d* %d' %.2f\",+035000.00",
                  latitude < 0 ? 'S' : 'N', static_cast<int>(std::fabs(latitude)),
                  static_cast<int>(std::fmod(std::fabs(latitude) * 60, 60)), 12.5,
                  longitude < 0 ? 'W' : 'E', static_cast<int>(std::fabs(longitude)),
                  static_cast<int>(std::fmod(std::fabs(longitude) * 60, 60)), 30.25);
    return "        <ATCWaypoint id=\"" + ident + "\">\n            <ATCWaypointType>" + type +
           "</ATCWaypointType>\n            <WorldPosition>" + position +
           "</WorldPosition>\n            <ICAO>\n                <ICAOIdent>" + ident +
           "</ICAOIdent>\n            </ICAO>\n        </ATCWaypoint>\n";
}

std::string planHeader() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<SimBase.Document Type=\"AceXML\" "
           "version=\"1,0\">\n    <Descr>AceXML Document</Descr>\n    <FlightPlan.FlightPlan>\n"
           "        <Title>EDDF to KJFK</Title>\n        <FPType>IFR</FPType>\n"
           "        <CruisingAlt>35000</CruisingAlt>\n        <DepartureID>EDDF</DepartureID>\n"
           "        <DestinationID>KJFK</DestinationID>\n";
}

std::string planFooter() {
    return "    </FlightPlan.FlightPlan>\n</SimBase.Document>\n";
}

std::filesystem::path planFilePath(const std::filesystem::path& documents) {
    return documents / "Flight Simulator X files" / "EDDF to KJFK.PLN";
}

// A simulator plan file of many waypoints from Frankfurt to New York.
void generatePlanFileWaypoints(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(planFilePath(documents), std::ios::binary);
    const std::string last = planWaypoint("KJFK", "Airport", 40.639801, -73.7789) + planFooter();
    std::string text = planHeader() + planWaypoint("EDDF", "Airport", 50.033333, 8.570556);
    file << text;
    uint64_t written = text.size() + last.size();
    Generator generator;
    static constexpr const char* types[] = {"Intersection", "Intersection", "VOR", "NDB"};
    for (uint64_t i = 0; written < size; ++i) {
        const double f = static_cast<double>(written) / static_cast<double>(size);
        text = planWaypoint(generator.ident(5), types[i % 4], 50.03 + (40.64 - 50.03) * f,
                            8.57 + (-73.78 - 8.57) * f);
        file << text;
        written += text.size();
    }
    file << last;
}

// A short simulator plan file whose destination's ICAOIdent is the large file.
void generatePlanFileHugeValue(const std::filesystem::path& documents, uint64_t size) {
    writeSmallDatabase(documents);
    std::ofstream file(planFilePath(documents), std::ios::binary);
    file << planHeader() << planWaypoint("EDDF", "Airport", 50.033333, 8.570556)
         << planWaypoint("ABCDE", "Intersection", 52.0, -10.0)
         << planWaypoint(hugeIdent(size / 2), "Airport", 40.639801, -73.7789) << planFooter();
}

const LargeFileCase cases[] = {
    {"small", "three-point route, small database (the baseline)", "EDDF", "KJFK", false,
     generateSmall},
    {"route-sections", "stored route of many sections", "EDDF", "KJFK", false,
     generateRouteSections},
    {"route-minimal-sections", "stored route of sections holding only their closing line", "EDDF",
     "KJFK", false, generateRouteMinimalSections},
    {"huge-id-destination", "route whose destination id= is the whole file", "EDDF", "KJFK", false,
     generateHugeIdDestination},
    {"huge-id-en-route", "route with one en-route id= of the whole file", "EDDF", "KJFK", false,
     generateHugeIdEnRoute},
    {"database-one-line", "airport file with CR line ends: one line", "EDDF", "KJFK", false,
     generateDatabaseOneLine},
    {"plan-file-waypoints", "simulator plan file of many waypoints (LOAD FS F-PLN)", "EDDF", "KJFK",
     true, generatePlanFileWaypoints},
    {"plan-file-huge-value", "simulator plan file whose destination ident fills it", "EDDF", "KJFK",
     true, generatePlanFileHugeValue},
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

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string scratchpadText() {
    const ScreenElement* element = findScreenElement("scratchpad");
    return element != nullptr ? element->text : "";
}

void press(const std::string& keys) {
    std::istringstream words(keys);
    std::string key;
    while (words >> key) {
        pressFaceKey(key);
    }
}

void typeIdent(const std::string& ident) {
    for (const char c : ident) {
        pressFaceKey(std::string(1, c));
    }
}

// The F-PLAN page (its key empties both idents) with the case's two idents entered.
void enterIdents(const LargeFileCase& c) {
    press("FPLAN");
    runFrame();
    typeIdent(c.departure);
    press("L1");
    runFrame();
    typeIdent(c.destination);
    press("L2");
    runFrame();
}

uint64_t planFileSize(const std::filesystem::path& documents) {
    std::error_code error;
    const auto size = std::filesystem::file_size(flightPlansPath(documents) / "_temp.pln", error);
    return error ? 0 : size;
}

// Start-up, the two idents on F-PLAN, LOAD ACTIVE (F-PLAN's, or LOAD FS F-PLN's for a plan file)
// with a second of ROUTE PROGRESS (one route tick), then DIR ROUTE with another second. Writes one
// line of figures to the result file.
int runChild(const LargeFileCase& c, const std::filesystem::path& documents,
             const std::filesystem::path& resultPath) {
    benchResetSystem();
    resetSimState();
    setSimVariable("A:FUEL TOTAL QUANTITY WEIGHT, pounds", numberValue(42000));
    benchUseDocumentsFolder(documents.string());

    const Clock::time_point start = Clock::now();
    std::string error;
    if (!loadGauge("", error)) {
        std::cerr << "mcdu_large_files: " << error << "\n";
        return 1;
    }
    // The simulator's own reading of the plan file is not the unit's cost: the hand-over is only
    // counted.
    int planLoads = 0;
    benchOnFlightPlanLoad([&](const std::string&) { ++planLoads; });
    const double startUp = secondsSince(start);

    runFrame();
    press("ONOFF");
    enterIdents(c);

    const Clock::time_point loadStart = Clock::now();
    if (c.fromPlanFile) {
        // LOAD FS F-PLN lists the plan files at its first frame; L1 picks the first.
        press("R3");
        runFrame();
        press("L1");
        runFrame();
        press("R6");
    } else {
        press("L4");
    }
    runFrame();
    const double loadActive = secondsSince(loadStart);
    // A page that acts on a key has drawn its scratchpad before: the next frame shows the result.
    runFrame();
    const std::string loadScratchpad = scratchpadText();
    const bool loadShowsProgress = currentPage == pageRouteProgress;
    const uint64_t loadPlanBytes = planFileSize(documents);
    const size_t loadEntries = activePlan.waypoints.size();
    const Clock::time_point tickStart = Clock::now();
    advanceClock(benchClockMs() + 1100);
    const double firstSecond = secondsSince(tickStart);

    const Clock::time_point directStart = Clock::now();
    enterIdents(c);
    press("L5");
    runFrame();
    const double dirRoute = secondsSince(directStart);
    runFrame();
    const std::string directScratchpad = scratchpadText();
    const bool directShowsProgress = currentPage == pageRouteProgress;
    const uint64_t directPlanBytes = planFileSize(documents);
    advanceClock(benchClockMs() + 1100);
    const double total = secondsSince(start);
    unloadGauge();

    std::ofstream result(resultPath);
    result << startUp << " " << loadActive << " " << firstSecond << " " << dirRoute << " " << total
           << " " << loadPlanBytes << " " << directPlanBytes << " " << loadEntries << " "
           << planLoads << " " << (loadShowsProgress ? 1 : 0) << " "
           << (directShowsProgress ? 1 : 0) << " [" << trimmed(loadScratchpad) << "] ["
           << trimmed(directScratchpad) << "]\n";
    return result ? 0 : 1;
}

// ---- [SECTION] Running the cases and reporting (the parent) -----------------------------------

struct ChildFigures {
    bool ran = false;
    double wallSeconds = 0.0;
    long peakKilobytes = 0;
    std::string result;
};

ChildFigures spawnChild(const char* self, const LargeFileCase& c,
                        const std::filesystem::path& documents,
                        const std::filesystem::path& resultPath) {
    ChildFigures figures;
    const std::string name = c.name;
    const std::string folder = documents.string();
    const std::string resultFile = resultPath.string();
    std::vector<char*> argv = {const_cast<char*>(self),
                               const_cast<char*>("--child"),
                               const_cast<char*>(name.c_str()),
                               const_cast<char*>(folder.c_str()),
                               const_cast<char*>(resultFile.c_str()),
                               nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        return figures;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return figures;
    }
    figures.wallSeconds = secondsSince(start);
    figures.peakKilobytes = usage.ru_maxrss;
    figures.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!figures.ran) {
        figures.result = WIFSIGNALED(status)
                             ? "killed by signal " + std::to_string(WTERMSIG(status))
                             : "exit " + std::to_string(WEXITSTATUS(status));
        return figures;
    }
    std::ifstream result(resultPath);
    std::getline(result, figures.result);
    return figures;
}

void printReport(const LargeFileCase& c, uint64_t largestBytes, double generateSeconds,
                 const ChildFigures& figures) {
    std::printf("%s: %s\n", c.name, c.description);
    std::printf("  largest input file %.1f MB (generated in %.1f s, not counted)\n",
                largestBytes / 1e6, generateSeconds);
    if (!figures.ran) {
        std::printf("  FAILED: %s\n", figures.result.c_str());
        return;
    }
    std::istringstream in(figures.result);
    double startUp = 0, loadActive = 0, firstSecond = 0, dirRoute = 0, total = 0;
    uint64_t loadPlanBytes = 0, directPlanBytes = 0, loadEntries = 0;
    int planLoads = 0, loadShowsProgress = 0, directShowsProgress = 0;
    in >> startUp >> loadActive >> firstSecond >> dirRoute >> total >> loadPlanBytes >>
        directPlanBytes >> loadEntries >> planLoads >> loadShowsProgress >> directShowsProgress;
    std::string scratchpad;
    std::getline(in, scratchpad);
    std::printf("  peak memory %.0f MB, process %.2f s (start-up %.2f s, LOAD ACTIVE %.2f s, "
                "first second %.2f s, DIR ROUTE %.2f s; all %.2f s)\n",
                figures.peakKilobytes / 1024.0, figures.wallSeconds, startUp, loadActive,
                firstSecond, dirRoute, total);
    std::printf("  LOAD ACTIVE %s with %llu entries, DIR ROUTE %s (scratchpads:%s); plan file "
                "%.1f MB after LOAD ACTIVE, %.1f KB after DIR ROUTE; %d plan loads handed to "
                "the simulator\n",
                loadShowsProgress ? "shows ROUTE PROGRESS" : "stays on F-PLAN",
                static_cast<unsigned long long>(loadEntries),
                directShowsProgress ? "shows ROUTE PROGRESS" : "stays on F-PLAN",
                scratchpad.c_str(), loadPlanBytes / 1e6, directPlanBytes / 1e3, planLoads);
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child") {
        const LargeFileCase* c = findCase(argv[2]);
        return c != nullptr ? runChild(*c, argv[3], argv[4]) : 2;
    }
    uint64_t megabytes = 100;
    std::vector<const LargeFileCase*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--megabytes" && i + 1 < argc) {
            megabytes = std::strtoull(argv[++i], nullptr, 10);
        } else if (const LargeFileCase* c = findCase(argument)) {
            chosen.push_back(c);
        } else {
            std::cerr << "usage: mcdu_large_files [--megabytes N] [CASE...]\n";
            return 2;
        }
    }
    if (chosen.empty()) {
        for (const LargeFileCase& c : cases) {
            chosen.push_back(&c);
        }
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mcdu-large-files-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "mcdu_large_files: cannot create a temporary folder\n";
        return 1;
    }
    const std::filesystem::path work = pattern;
    std::printf("Large input files of %llu MB, from start-up through LOAD ACTIVE and DIR ROUTE "
                "(one process per case; peak = maximum resident set)\n\n",
                static_cast<unsigned long long>(megabytes));
    int failures = 0;
    for (const LargeFileCase* c : chosen) {
        const std::filesystem::path documents = work / c->name;
        const Clock::time_point generateStart = Clock::now();
        c->generate(documents, megabytes * 1000000);
        const double generateSeconds = secondsSince(generateStart);
        const ChildFigures figures = spawnChild(argv[0], *c, documents, work / "result.txt");
        printReport(*c, largestFileIn(documents), generateSeconds, figures);
        failures += figures.ran ? 0 : 1;
        std::error_code ignored;
        std::filesystem::remove_all(documents, ignored);
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return failures == 0 ? 0 : 1;
}
