/*
 * Works out the folder paths, gathers the status texts from disk and fills in the aircraft's
 * names, figures and position labels, leaving all results in shared globals. initFolders has to
 * run before readNavDatabaseStatus, which builds its file paths from the folders set there. The
 * aircraft steps depend on neither and start from the simulator's title variable. Missing input is
 * not reported to the caller: the affected texts stay empty or read UNKNOWN.
 */
#include "flightplan/startup.h"

#include <fstream>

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

void initFolders() {
    fsxFilesFolder = getFsxFilesFolder();
    navDataFolder = joinPath(fsxFilesFolder, navDataFolderName);
    flightPlanFolder = joinPath(fsxFilesFolder, flightPlanFolderName);
    tempPlnPath = joinPath(flightPlanFolder, "_temp.pln");
    // Only the flight-plan folder is created, one level; the navigation data is the user's.
    if (!pathAttributesKnown(flightPlanFolder)) {
        createFolder(flightPlanFolder);
    }
}

// Both texts are emptied first, so a version file that does not open, or a folder without route
// files, leaves no older text behind.
void readNavDatabaseStatus() {
    navDatabaseVersion.clear();
    storedRouteCountText.clear();

    std::ifstream versionFile(nativePath(joinPath(navDataFolder, "_version.dat")));
    if (versionFile) {
        std::string line;
        if (readTextLine(versionFile, line)) {
            navDatabaseVersion = cleanLine(line);
        }
    }

    int count = 0;
    if (pathAttributesKnown(flightPlanFolder)) {
        for (const FoundFile& file : findFiles(joinPath(flightPlanFolder, "*.TXT"))) {
            if (!file.isDirectory && file.name != "." && file.name != "..") {
                ++count;
            }
        }
    }
    // With no route files the text stays empty instead of reading DB-0; twelve files give DB-12.
    if (count >= 1) {
        storedRouteCountText = formatText("DB-%d", count);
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
    const std::string title = getSimVarString("A:TITLE, String");
    parseAircraftTitle(perfData, title);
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
    // The label arrays set the loop bounds, so each text table needs at least as many entries as
    // its label array.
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
