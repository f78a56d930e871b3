// Start-up: the folder paths, the database version, the count of stored routes and the
// aircraft's identity.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "bench_system.h"
#include "flightplan/records.h"
#include "flightplan/startup.h"
#include "pages/status_flaps_gear.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/temp_folder.h"

namespace {

// The fixture adds nothing to FreshUnit. It gathers the tests that work on the temporary documents
// folder and the fake host, while the title parser below needs neither and uses a plain TEST.
class Startup : public FreshUnit {};

TEST_F(Startup, FoldersDeriveFromTheDocumentsFolder) {
    // The four paths are plain texts and are set even though nothing exists on disk yet. They
    // carry the C:\Users\Pilot form, while the checks on disk go through documents.path, the real
    // folder that stands behind it.
    initFolders();
    EXPECT_EQ(fsxFilesFolder, "C:\\Users\\Pilot\\Documents\\Flight Simulator X files");
    EXPECT_EQ(navDataFolder,
              "C:\\Users\\Pilot\\Documents\\Flight Simulator X files\\KVVosk_NavData");
    EXPECT_EQ(flightPlanFolder,
              "C:\\Users\\Pilot\\Documents\\Flight Simulator X files\\KVVosk_FlightPlans");
    EXPECT_EQ(tempPlnPath, "C:\\Users\\Pilot\\Documents\\Flight Simulator X "
                           "files\\KVVosk_FlightPlans\\_temp.pln");
    // The flight-plan folder is created only when its parent exists: one level, never the
    // database folder.
    EXPECT_FALSE(std::filesystem::exists(documents.path / "Flight Simulator X files"));

    std::filesystem::create_directory(documents.path / "Flight Simulator X files");
    // Creating the parent afterwards has no effect by itself; the flight-plan folder appears only
    // because initFolders runs again and now finds the parent.
    initFolders();
    EXPECT_TRUE(std::filesystem::is_directory(documents.path / "Flight Simulator X files" /
                                              "KVVosk_FlightPlans"));
    EXPECT_FALSE(
        std::filesystem::exists(documents.path / "Flight Simulator X files" / "KVVosk_NavData"));
}

TEST_F(Startup, UnknownDocumentsFolderGivesRelativePaths) {
    benchUseNoDocumentsFolder();
    EXPECT_EQ(getFsxFilesFolder(), "");
    // With no documents folder the new folder lands in the working directory, so the test moves
    // there for the one call and goes back before the checks. Otherwise the folder would be left
    // wherever the tests were started.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(documents.path);
    initFolders();
    std::filesystem::current_path(here);
    // An empty parent adds no backslash, so each name stands alone as a relative path instead of
    // pointing at the root of the drive.
    EXPECT_EQ(navDataFolder, "KVVosk_NavData");
    EXPECT_EQ(flightPlanFolder, "KVVosk_FlightPlans");
    EXPECT_EQ(tempPlnPath, "KVVosk_FlightPlans\\_temp.pln");
    EXPECT_TRUE(std::filesystem::is_directory(documents.path / "KVVosk_FlightPlans"));
}

TEST_F(Startup, DatabaseVersionAndStoredRouteCount) {
    const std::string base = "Flight Simulator X files/";
    // Only the first line counts as the version, and its leading blank and its CR must both be
    // gone: " 2024-01\r" becomes "2024-01".
    documents.write(base + "KVVosk_NavData/_version.dat", " 2024-01\r\nsecond line\n");
    documents.write(base + "KVVosk_FlightPlans/A.TXT", "");
    documents.write(base + "KVVosk_FlightPlans/b.txt", "");
    // The count of 2 comes from A.TXT and b.txt, so the extension matches in either case.
    // notes.doc has the wrong extension, and old.txt is a folder, which does not count despite its
    // name.
    documents.write(base + "KVVosk_FlightPlans/notes.doc", "");
    std::filesystem::create_directories(documents.path / base / "KVVosk_FlightPlans" / "old.txt");
    initFolders();
    readNavDatabaseStatus();
    EXPECT_EQ(navDatabaseVersion, "2024-01");
    EXPECT_EQ(storedRouteCountText, "DB-2");
}

TEST_F(Startup, MissingOrEmptyFilesGiveEmptyTexts) {
    initFolders();
    readNavDatabaseStatus();
    EXPECT_EQ(navDatabaseVersion, "");
    EXPECT_EQ(storedRouteCountText, "");

    documents.write("Flight Simulator X files/KVVosk_NavData/_version.dat", "");
    std::filesystem::create_directories(documents.path / "Flight Simulator X files" /
                                        "KVVosk_FlightPlans");
    // The second round has an empty version file and an empty plan folder. A count of zero gives
    // an empty text, not "DB-0", so it looks the same as a missing folder.
    readNavDatabaseStatus();
    EXPECT_EQ(navDatabaseVersion, "");
    EXPECT_EQ(storedRouteCountText, "");
}

TEST_F(Startup, AVersionLongerThanAValueMayBeIsNone) {
    const std::string version = "Flight Simulator X files/KVVosk_NavData/_version.dat";
    const std::string longest(maxValueLength, '9');
    const std::pair<std::string, std::string> cases[] = {
        {longest + "\nnext", longest},
        {longest + "9\nnext", ""},
        {longest + "9", ""},
        {std::string(3 << 20, ' ') + "2501\r\n" + std::string(3 << 20, 'x'), "2501"},
        {"2501\r", "2501\r"}, // a CR at the very end of the file stays
    };
    initFolders();
    for (const auto& [bytes, expected] : cases) {
        documents.write(version, bytes);
        readNavDatabaseStatus();
        EXPECT_EQ(navDatabaseVersion, expected) << bytes.size();
    }
}

TEST(AircraftTitle, ModelAndEngineFollowTheMarker) {
    struct Case {
        const char* title;
        const char* model;
        const char* engine;
    };
    // The marker is "kv" in any case with an underscore right after it, at the start or further
    // in. The next two parts are model and engine, and later parts are ignored. With only one part
    // after the marker both stay UNKNOWN, so a model never appears without its engine.
    const Case cases[] = {
        {"kv_MODELX_ENGINEY_Livery", "MODELX", "ENGINEY"},
        {"Sim_KV_MODELX_ENGINEY", "MODELX", "ENGINEY"},
        {"Sim_kV_A320_CFM56_House_Colours", "A320", "CFM56"},
        {"kv_MODELX", "UNKNOWN", "UNKNOWN"},
        {"MODELX_ENGINEY", "UNKNOWN", "UNKNOWN"},
        {"kvx_MODELX_ENGINEY", "UNKNOWN", "UNKNOWN"},
        {"kvMODELXENGINEY", "UNKNOWN", "UNKNOWN"},
        {"", "UNKNOWN", "UNKNOWN"},
    };
    for (const Case& c : cases) {
        Performance perf;
        parseAircraftTitle(perf, c.title);
        EXPECT_EQ(perf.aircraftModel, c.model) << c.title;
        EXPECT_EQ(perf.engineType, c.engine) << c.title;
    }
}

TEST_F(Startup, AircraftIdentitySetsTheFiguresAndLabelTables) {
    // The first part of this title also begins with KV but is not followed by an underscore there,
    // so the search must go on to the real marker before A320.
    fakeHost.texts["A:TITLE, String"] = "KVVosk_kv_A320_CFM56";
    initAircraftIdentity();
    EXPECT_EQ(perfData.aircraftModel, "A320");
    EXPECT_EQ(perfData.engineType, "CFM56");
    const int32_t figures[] = {
        perfData.climbSpeedLow,   perfData.climbSpeedHigh, perfData.climbFuelFlow,
        perfData.climbRateLow,    perfData.climbRateHigh,  perfData.cruiseSpeed,
        perfData.cruiseFuelFlow,  perfData.cruiseAltitude, perfData.descentSpeed,
        perfData.descentFuelFlow, perfData.descentRate};
    // The values pair with figures by position, so both lists must keep the same order and length.
    // The index in a failure message names the field: 7 is cruiseAltitude, 33000.
    const int32_t expected[] = {250, 270, 17000, 2000, 1500, 300, 7500, 33000, 240, 2000, 2200};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(figures[i], expected[i]) << i;
    }
    EXPECT_EQ(leFlapLabels[2], "FLAPS 2-3");
    EXPECT_EQ(teFlapLabels[4], "FLAPS FULL");
    EXPECT_EQ(gearLabels[1], "GEAR TRANS");
}

} // namespace
