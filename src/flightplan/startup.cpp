#include "flightplan/startup.h"

#include <exception>
#include <fstream>
#include <utility>

#include "flightplan/records.h"
#include "pages/status_flaps_gear.h"
#include "platform/platform.h"
#include "simlink/simvars.h"
#include "text/text_file.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

std::string getFsxFilesFolder() {
    std::string documents;
    if (!getDocumentsFolder(documents)) {
        return "";
    }
    std::string folder = documents + "\\" + "Flight Simulator X files";
    if (folder.size() > 259) {
        folder.resize(259);
    }
    return folder;
}

namespace {

void setFolderPaths(std::string fsxFiles) {
    fsxFilesFolder = std::move(fsxFiles);
    navDataFolder = joinPath(fsxFilesFolder, navDataFolderName);
    flightPlanFolder = joinPath(fsxFilesFolder, flightPlanFolderName);
    tempPlnPath = joinPath(flightPlanFolder, "_temp.pln");
}

} // namespace

void initFolders() {
    // Memory that runs out while the paths are made leaves the documents folder unknown, as when
    // the platform cannot name it: the paths are relative.
    try {
        setFolderPaths(getFsxFilesFolder());
    } catch (const std::exception&) {
        setFolderPaths("");
    }
    // Only the flight-plan folder is created, one level; the navigation data is the user's.
    if (!pathAttributesKnown(flightPlanFolder)) {
        createFolder(flightPlanFolder);
    }
}

namespace {

// The first line of the version file, cleaned; "" when there is none, when it is longer than a
// value may be, or when the file cannot be read as far as its end. Only that line is read, and
// no more of it is held than a value may have.
std::string readVersionLine(const std::string& path) {
    std::ifstream file;
    if (!openTextFile(file, nativePath(path))) {
        return "";
    }
    LineCapture line;
    line.headLimit = maxValueLength + 1;
    const bool read = readLinePieces(
        file, [&](const char* bytes, size_t count) { captureCleaned(line, bytes, count); },
        [] { return false; });
    return read && line.length <= maxValueLength ? line.head : "";
}

// The number of stored route files, counted as the search goes.
int countStoredRoutes() {
    int count = 0;
    if (pathAttributesKnown(flightPlanFolder)) {
        visitFiles(joinPath(flightPlanFolder, "*.TXT"), [&](const FoundFile& file) {
            if (!file.isDirectory && file.name != "." && file.name != "..") {
                ++count;
            }
        });
    }
    return count;
}

} // namespace

void readNavDatabaseStatus() {
    navDatabaseVersion.clear();
    storedRouteCountText.clear();
    // Memory that runs out on the way leaves the text as when its file is missing.
    try {
        navDatabaseVersion = readVersionLine(joinPath(navDataFolder, "_version.dat"));
    } catch (const std::exception&) {
        navDatabaseVersion.clear();
    }
    try {
        const int count = countStoredRoutes();
        if (count >= 1) {
            storedRouteCountText = formatText("DB-%d", count);
        }
    } catch (const std::exception&) {
        storedRouteCountText.clear();
    }
}

void parseAircraftTitle(Performance& perf, const std::string& title) {
    const std::vector<std::string> parts = splitString(title, '_');
    for (size_t m = 0; m < parts.size(); ++m) {
        // The first "kv" part, in either case, decides. "X_KV_M1_E2" has it at index 1, so 1 + 2 <
        // 4 holds and the names become M1 and E2; "X_KV_M1" fails the test and ends as UNKNOWN.
        if (toLower(parts[m]) == "kv") {
            if (m + 2 < parts.size()) {
                perf.aircraftModel = parts[m + 1];
                perf.engineType = parts[m + 2];
                return;
            }
            break;
        }
    }
    perf.aircraftModel = "UNKNOWN";
    perf.engineType = "UNKNOWN";
}

void initAircraftIdentity() {
    // A title that cannot be read or taken apart (memory ran out) names no aircraft.
    try {
        parseAircraftTitle(perfData, getSimVarString("A:TITLE, String"));
    } catch (const std::exception&) {
        perfData.aircraftModel = "UNKNOWN";
        perfData.engineType = "UNKNOWN";
    }
    perfData.climbSpeedLow = 250;
    perfData.climbSpeedHigh = 270;
    perfData.climbFuelFlow = 17000;
    perfData.climbRateLow = 2000;
    perfData.climbRateHigh = 1500;
    perfData.cruiseSpeed = 300;
    perfData.cruiseFuelFlow = 7500;
    perfData.cruiseAltitude = 33000;
    perfData.descentSpeed = 240;
    perfData.descentFuelFlow = 2000;
    perfData.descentRate = 2200;
    for (size_t i = 0; i < leFlapLabels.size(); ++i) {
        leFlapLabels[i] = leFlapLabelTexts[i];
    }
    for (size_t i = 0; i < teFlapLabels.size(); ++i) {
        teFlapLabels[i] = teFlapLabelTexts[i];
    }
    for (size_t i = 0; i < gearLabels.size(); ++i) {
        gearLabels[i] = gearLabelTexts[i];
    }
}
