// The boundary between the simulator and the module: no exception leaves an entry point. An
// allocation that fails (as one may in the simulator's crowded 32-bit process) ends only the
// routine the simulator called, and the unit goes on. The allocations fail on purpose
// (support/failing_allocation.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_system.h"
#include "checklists/phase_checklists.h"
#include "display/key_table.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "module/gauge.h"
#include "pages/cockpit_nav_page.h"
#include "pages/status_flaps_gear.h"
#include "support/colour_checks.h"
#include "support/failing_allocation.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/same_plan.h"
#include "support/temp_folder.h"

namespace {

// Runs call with the allocation after `succeeding` successful ones failing, and only that one;
// true when it failed.
bool failAllocationDuring(size_t succeeding, const std::function<void()>& call) {
    failAllocationsFrom(succeeding + 1, true);
    try {
        call();
    } catch (...) {
        stopFailingAllocations();
        throw;
    }
    stopFailingAllocations();
    return allocationFailure.failed > 0;
}

// Each allocation of call fails in turn, and only that one: prepare() brings the unit to where
// call starts, check(failed) looks at what call left. It stops after the first call that needs no
// more allocations than those that succeeded; the result is how many calls had one fail.
long failEachAllocationInTurn(const std::string& what, const std::function<void()>& prepare,
                              const std::function<void()>& call,
                              const std::function<void(bool failed)>& check) {
    long failures = 0;
    for (size_t succeeding = 0;; ++succeeding) {
        SCOPED_TRACE("allocation " + std::to_string(succeeding) + " of " + what + " fails");
        prepare();
        bool failed = false;
        EXPECT_NO_THROW(failed = failAllocationDuring(succeeding, call));
        check(failed);
        if (!failed) {
            return failures;
        }
        ++failures;
    }
}

// The words of a text, separated by blanks.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        out.push_back(word);
    }
    return out;
}

} // namespace

// [SECTION] The unit through its records -------------------------------------------------------

namespace {

const std::string routeFile =
    "[waypoint]\nid=EDDF\ntype=APT\nlat=50.033333\nlon=8.570556\nfreq=0\n\n"
    "[waypoint]\nid=DKB\ntype=VOR\nlat=49.142361\nlon=10.237889\n"
    "freq=1178000\n\n"
    "[waypoint]\nid=EDDM\ntype=APT\nlat=48.353783\nlon=11.786086\n"
    "freq=0\n";

// A stored route of intersections between two airports, one section a point.
std::string routeThrough(const std::vector<std::string>& idents) {
    std::string text;
    double latitude = 48.0;
    for (const std::string& ident : idents) {
        const bool airport = ident.size() == 4;
        text += "[waypoint]\nid=" + ident + "\ntype=" + (airport ? "APT" : "ISEC") +
                "\nlat=" + std::to_string(latitude) + "\nlon=9.5\nfreq=0\n\n";
        latitude += 0.4;
    }
    return text;
}

// A simulator plan of three points, Frankfurt to Stuttgart by FFM.
std::string planFileElement(const std::string& ident, const std::string& type,
                            const std::string& position) {
    return "        <ATCWaypoint id=\"" + ident + "\">\n            <ATCWaypointType>" + type +
           "</ATCWaypointType>\n            <WorldPosition>" + position +
           "</WorldPosition>\n            <ICAO>\n                <ICAOIdent>" + ident +
           "</ICAOIdent>\n            </ICAO>\n        </ATCWaypoint>\n";
}
const std::string planFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
    "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n    <FlightPlan.FlightPlan>\n"
    "        <Title>EDDF to EDDS</Title>\n        <FPType>IFR</FPType>\n" +
    planFileElement("EDDF", "Airport", "N50* 1' 59.99\",E8* 34' 14.00\",+000364.00") +
    planFileElement("FFM", "VOR", "N50* 3' 12.70\",E8* 38' 13.30\",+001000.00") +
    planFileElement("EDDS", "Airport", "N48* 41' 23.56\",E9* 13' 19.07\",+001276.00") +
    "    </FlightPlan.FlightPlan>\n</SimBase.Document>\n";

// The unit as the simulator drives it: only through the exported records.
class EntryPoints : public FreshUnit {
protected:
    GaugeHeader& gauge = *Linkage.gauges[0];

    void SetUp() override {
        FreshUnit::SetUp();
        const std::string files = "Flight Simulator X files/";
        documents.write(files + "KVVosk_FlightPlans/EDDFEDDM.txt", routeFile);
        documents.write(files + "KVVosk_FlightPlans/EDDMEDDF.txt",
                        routeThrough({"EDDM", "AAA", "BBB", "CCC", "DDD", "EDDF"}));
        documents.write(files + "KVVosk_FlightPlans/EDDSEDDF.txt",
                        routeThrough({"EDDS", "EEE", "EDDF"}));
        documents.write(files + "STUTTGART.PLN", planFile);
        documents.write(files + "KVVosk_NavData/a.E.dat",
                        "EDDF\t50.033333\t8.570556\t364\tDE\tFRANKFURT MAIN\n"
                        "EDDM\t48.353783\t11.786086\t1487\tDE\tMUENCHEN\n");
        benchCreateMainWindow();
        Linkage.moduleInit();
        gauge.gaugeCallback(&gauge, servicePreInitialize, 0);
        // The simulator's GPS flies towards the first point after the aircraft.
        setGpsCounter(1);
    }
    void TearDown() override {
        Linkage.moduleDeinit();
        FreshUnit::TearDown();
    }

    void frame() { gauge.gaugeCallback(&gauge, servicePreUpdate, 0); }
    void press(const std::string& key) {
        for (size_t i = 0; i < keyDefinitions.size(); ++i) {
            if (key == keyDefinitions[i].name) {
                PixelPoint point{1, 1};
                gauge.mouseRectangles[i + 1].callback(&point, mouseFlagLeftSingle);
                return;
            }
        }
        FAIL() << "no key " << key;
    }
    void type(const std::string& text) {
        for (char c : text) {
            press(std::string(1, c));
        }
    }
    // F-PLAN with both idents in and the key of one of its actions pressed: L3 LOAD STBY, L4
    // LOAD ACTIVE, L5 DIR ROUTE. The next frame acts.
    void pressOnFlightPlanPage(const std::string& departure, const std::string& destination,
                               const std::string& key) {
        press("FPLAN");
        frame();
        type(departure);
        press("L1");
        frame();
        type(destination);
        press("L2");
        frame();
        press(key);
    }
    void prepareLoadActive() { pressOnFlightPlanPage("EDDF", "EDDM", "L4"); }
    // Keys pressed in turn, with a frame for each "|".
    void pressKeys(const std::string& keys) {
        for (const std::string& word : wordsOf(keys)) {
            if (word == "|") {
                frame();
            } else {
                press(word);
            }
        }
    }
    std::string title() {
        auto& element = textElements[0];
        char buffer[64] = {};
        element.textBuffer = buffer;
        element.updateCallback(&element);
        element.textBuffer = nullptr;
        return buffer;
    }
};

TEST_F(EntryPoints, AnAllocationThatFailsInsideALoadStopsAtTheBoundaryAndTheUnitGoesOn) {
    press("ONOFF");
    frame();
    // Each allocation of the frame that loads the route fails in turn, until the load needs no
    // more than those that succeeded.
    const long failures = failEachAllocationInTurn(
        "the load", [&] { prepareLoadActive(); }, [&] { frame(); },
        [&](bool failed) {
            if (!failed) {
                frame();
                EXPECT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
                return;
            }
            // The unit goes on: the next frame draws, and the same load without a failure
            // succeeds.
            frame();
            prepareLoadActive();
            frame();
            frame();
            EXPECT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
        });
    EXPECT_GT(failures, 10);
}

// Every other kind of entry point, each with the first allocation it makes failing. (The gauge
// routines only hand the element tree to the host's services and allocate nothing themselves.)
TEST_F(EntryPoints, EveryKindOfEntryPointStopsAFailedAllocation) {
    press("ONOFF");
    frame();
    prepareLoadActive();
    frame();
    frame();
    ASSERT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
    struct Case {
        const char* entryPoint;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"module init", [] { Linkage.moduleInit(); }},
        {"element update callback", [&] { title(); }},
        // RAD NAV with a line of ROUTE PROGRESS selected looks its waypoint up in the database.
        {"mouse callback",
         [&] {
             press("L1");
             press("RADNAV");
         }},
        {"window timer procedures",
         [] {
             // The scroll timer's tick allocates nothing; the route tick asks for variables.
             const uint64_t second = benchClockMs() + 1000;
             while (benchFireNextTimer(second)) {
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        bool failed = false;
        EXPECT_NO_THROW(failed = failAllocationDuring(0, c.call));
        EXPECT_TRUE(failed);
    }
    // The unit still answers: F-PLAN shows on the next frame.
    press("FPLAN");
    frame();
    EXPECT_EQ(title(), "        F-PLAN        ");
}

// [SECTION] What a failed allocation leaves ---------------------------------------------------
// An action that makes a plan fails with the allocation that fails, or not at all: the unit ends
// as the action ends without a failed allocation. That is the previous plans whole, with the
// page's message; or the new plan whole, handed over to the simulator, on the page that shows it;
// or, as when the plan file cannot be written, the new active plan with WRITE ERR, which the
// route tick does not sequence by the simulator's counter.

std::vector<std::string> idents(const FlightPlan& plan) {
    std::vector<std::string> out;
    for (const Waypoint& w : plan.waypoints) {
        out.push_back(w.ident);
    }
    return out;
}

bool routeTimerRuns() {
    for (const BenchTimerInfo& timer : benchRunningTimers()) {
        if (timer.timerId == routeTimerId) {
            return true;
        }
    }
    return false;
}

struct UnitBefore {
    FlightPlan active;
    FlightPlan standby;
    bool simulatorHasActivePlan = false;
};

class FailedActions : public EntryPoints {
protected:
    const std::string handOver =
        "simconnect flightplanload \"C:\\Users\\Pilot\\Documents\\Flight Simulator X "
        "files\\KVVosk_FlightPlans\\_temp.pln\"";

    // The plans an action starts from: the standby plan EDDS EEE EDDF, and the active plan ACFT
    // AAA BBB CCC DDD EDDF handed over, on ROUTE PROGRESS.
    void makePreviousPlans() {
        pressOnFlightPlanPage("EDDS", "EDDF", "L3");
        frame();
        ASSERT_EQ(idents(standbyPlan), (std::vector<std::string>{"EDDS", "EEE", "EDDF"}));
        pressOnFlightPlanPage("EDDM", "EDDF", "L4");
        frame();
        frame();
        ASSERT_EQ(idents(activePlan),
                  (std::vector<std::string>{"ACFT", "AAA", "BBB", "CCC", "DDD", "EDDF"}));
        ASSERT_TRUE(simulatorHasActivePlan);
        ASSERT_EQ(currentPage, pageRouteProgress);
        ASSERT_EQ(scratchpadInput, "");
    }

    // The three ways an action may end; which one, is told by the plans.
    void expectTheEndOfAnAction(const UnitBefore& before, bool makesActivePlan,
                                const std::vector<std::string>& newPlan, int32_t pageOfFailure,
                                const std::string& message) {
        const std::vector<std::string> calls = benchTakeSimConnectLog();
        if (samePlan(activePlan, before.active) && samePlan(standbyPlan, before.standby)) {
            // Nothing taken: the previous plans, still the simulator's, and the page's message.
            EXPECT_EQ(simulatorHasActivePlan, before.simulatorHasActivePlan);
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(currentPage, pageOfFailure);
            EXPECT_EQ(scratchpadInput, message);
            return;
        }
        if (!makesActivePlan) {
            EXPECT_EQ(idents(standbyPlan), newPlan);
            EXPECT_TRUE(samePlan(activePlan, before.active));
            EXPECT_EQ(simulatorHasActivePlan, before.simulatorHasActivePlan);
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(currentPage, pageStandbyPlan);
            EXPECT_EQ(scratchpadInput, "");
            return;
        }
        EXPECT_EQ(idents(activePlan), newPlan);
        EXPECT_TRUE(samePlan(standbyPlan, before.standby));
        EXPECT_EQ(currentPage, pageRouteProgress);
        EXPECT_TRUE(routeTimerRuns());
        if (simulatorHasActivePlan) {
            EXPECT_EQ(calls, std::vector<std::string>{handOver});
            EXPECT_EQ(activePlan.lastGpsWaypointCounter, 1u);
            EXPECT_EQ(scratchpadInput, "");
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(scratchpadInput, "WRITE ERR");
        }
    }

    // A second of route ticks leaves the plan as it is: the simulator's GPS still flies towards
    // its first point.
    void expectTheRouteTickToKeepThePlan() {
        const std::vector<std::string> kept = idents(activePlan);
        const uint64_t second = benchClockMs() + 1000;
        while (benchFireNextTimer(second)) {
        }
        EXPECT_EQ(idents(activePlan), kept);
    }
};

TEST_F(FailedActions, EachFailedAllocationLeavesThePreviousPlansOrTheNewOneNeverAMix) {
    struct Action {
        const char* name;
        // From the previous plans up to the key that acts: keys, and "|" for a frame.
        const char* keys;
        bool makesActivePlan;
        const char* newPlan; // its idents
        int32_t pageOfFailure;
        const char* message;
    };
    const Action actions[] = {
        {"F-PLAN LOAD ACTIVE", "FPLAN | E D D F L1 | E D D M L2 | L4", true, "ACFT DKB EDDM",
         pageFlightPlan, "NOT AVAIL"},
        {"F-PLAN LOAD STBY", "FPLAN | E D D F L1 | E D D M L2 | L3", false, "EDDF DKB EDDM",
         pageFlightPlan, "NOT AVAIL"},
        {"F-PLAN DIR ROUTE", "FPLAN | E D D F L1 | E D D M L2 | L5", true, "ACFT EDDM",
         pageFlightPlan, "NOT AVAIL"},
        {"LOAD FS F-PLN LOAD ACTIVE", "FPLAN | R3 | | L1 | R6", true, "ACFT FFM EDDS",
         pageLoadFsPlan, "LOAD ERR"},
        {"LOAD FS F-PLN LOAD STBY", "FPLAN | R3 | | L1 | R5", false, "EDDF FFM EDDS",
         pageLoadFsPlan, "LOAD ERR"},
        {"STBY F-PLN Activate", "STBYFPLAN | R6", true, "ACFT EEE EDDF", pageStandbyPlan,
         "NOT AVAIL"},
        // INSERT ends on ROUTE PROGRESS, which shows the scratchpad, as it does when it succeeds.
        {"DIR TO INSERT", "DIR | L2 | R6", true, "ACFT BBB CCC DDD EDDF", pageRouteProgress,
         "NOT AVAIL"},
        {"ROUTE PROGRESS deletion", "PROG | CLR | L1 | CLR", true, "ACFT BBB CCC DDD EDDF",
         pageRouteProgress, "NOT AVAIL"},
    };
    press("ONOFF");
    frame();
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        UnitBefore before;
        const long failures = failEachAllocationInTurn(
            "the action",
            [&] {
                makePreviousPlans();
                pressKeys(action.keys);
                before = UnitBefore{activePlan, standbyPlan, simulatorHasActivePlan};
                benchTakeSimConnectLog();
            },
            [&] { frame(); },
            [&](bool failed) {
                // The next frame draws what the action left.
                frame();
                if (!failed) {
                    // Without a failure the action is done and the new plan made.
                    EXPECT_NE(action.makesActivePlan ? idents(activePlan) : idents(standbyPlan),
                              action.makesActivePlan ? idents(before.active)
                                                     : idents(before.standby));
                }
                expectTheEndOfAnAction(before, action.makesActivePlan, wordsOf(action.newPlan),
                                       action.pageOfFailure, action.message);
                expectTheRouteTickToKeepThePlan();
            });
        EXPECT_GT(failures, 10);
    }
}

// The route tick drops the points the simulator's GPS has passed once: a tick that fails on the
// way leaves the next one to drop what is still to drop, and nothing more.
TEST_F(FailedActions, ARouteTickThatFailsDropsEachPassedPointOnce) {
    press("ONOFF");
    frame();
    const long failures = failEachAllocationInTurn(
        "the tick",
        [&] {
            setGpsCounter(1);
            makePreviousPlans();
            // The GPS has passed AAA and BBB.
            setGpsCounter(3);
        },
        [] { routeTimerProc(nullptr, 0, routeTimerId, 0); },
        [](bool) {
            routeTimerProc(nullptr, 0, routeTimerId, 0);
            EXPECT_EQ(idents(activePlan), (std::vector<std::string>{"ACFT", "CCC", "DDD", "EDDF"}));
            EXPECT_EQ(activePlan.lastGpsWaypointCounter, 3u);
        });
    EXPECT_GT(failures, 5);
}

// [SECTION] Start-up steps that fail ----------------------------------------------------------

// The pre-initialize service from a freshly loaded unit, its one-time steps not yet run.
class StartUpSteps : public FreshUnit {
protected:
    TempFolder currentFolder;
    std::filesystem::path previousFolder;

    void SetUp() override {
        FreshUnit::SetUp();
        // A documents folder the steps cannot name leaves paths relative to the current folder.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(currentFolder.path);
    }
    void TearDown() override {
        std::filesystem::current_path(previousFolder);
        FreshUnit::TearDown();
    }
    void freshUnit() {
        FreshUnit::SetUp();
        const std::string files = "Flight Simulator X files/";
        documents.write(files + "KVVosk_FlightPlans/EDDFEDDM.txt", routeFile);
        documents.write(files + "KVVosk_NavData/_version.dat", "2512 TEST\n");
        fakeHost.texts["A:TITLE, String"] = "KVVosk_kv_A320_CFM56";
        benchCreateMainWindow();
    }
};

// Each start-up step fails alone, with what its failure shows; every other step still runs, and
// so does the scroll timer.
TEST_F(StartUpSteps, EachStepThatFailsFailsAloneAndTheOthersStillRun) {
    const std::string fsxFiles =
        std::string(benchDocumentsWindowsPath) + "\\Flight Simulator X files";
    std::set<std::string> seenFailing;
    failEachAllocationInTurn(
        "pre-initialize", [&] { freshUnit(); },
        [] { gaugeCallback(&gaugeHeader, servicePreInitialize, 0); },
        [&](bool failed) {
            EXPECT_TRUE(panelWindowsInitDone && foldersInitDone && navDatabaseInitDone &&
                        aircraftInitDone && checklistsInitDone && lineColoursInitDone);

            // Each step shows its result or its failure: COCKPIT NAV its title alone, the folders
            // relative (the documents folder unknown), NO NAV DATA and no stored routes on INIT, an
            // aircraft UNKNOWN with the start-up figures, CHECKLISTS its title alone.
            std::vector<std::string> failing;
            EXPECT_TRUE(panelWindows.size() == 13 || panelWindows.empty());
            if (panelWindows.empty()) {
                failing.push_back("panel windows");
            }
            const bool foldersFailed = fsxFilesFolder.empty();
            if (foldersFailed) {
                failing.push_back("folders");
                EXPECT_EQ(navDataFolder, "KVVosk_NavData");
                EXPECT_EQ(flightPlanFolder, "KVVosk_FlightPlans");
                EXPECT_EQ(tempPlnPath, "KVVosk_FlightPlans\\_temp.pln");
            } else {
                EXPECT_EQ(fsxFilesFolder, fsxFiles);
                EXPECT_EQ(navDataFolder, fsxFiles + "\\KVVosk_NavData");
                EXPECT_EQ(flightPlanFolder, fsxFiles + "\\KVVosk_FlightPlans");
                EXPECT_EQ(tempPlnPath, fsxFiles + "\\KVVosk_FlightPlans\\_temp.pln");
            }
            EXPECT_TRUE(navDatabaseVersion == "2512 TEST" || navDatabaseVersion.empty());
            EXPECT_TRUE(storedRouteCountText == "DB-1" || storedRouteCountText.empty());
            // Relative folders hold no database and no routes.
            if (!foldersFailed && (navDatabaseVersion.empty() || storedRouteCountText.empty())) {
                failing.push_back("database status");
            }
            EXPECT_TRUE((perfData.aircraftModel == "A320" && perfData.engineType == "CFM56") ||
                        (perfData.aircraftModel == "UNKNOWN" && perfData.engineType == "UNKNOWN"));
            if (perfData.aircraftModel == "UNKNOWN") {
                failing.push_back("aircraft");
            }
            EXPECT_EQ(perfData.cruiseSpeed, 300);
            EXPECT_EQ(perfData.descentRate, 2200);
            EXPECT_EQ(gearLabels[2], "GEAR DN");
            EXPECT_TRUE(checklists.size() == 15 || checklists.empty());
            if (checklists.empty()) {
                failing.push_back("checklists");
            }
            // The colour reset takes no memory: it never fails.
            EXPECT_TRUE(hasColour(titleLine, colourWhite) &&
                        hasColour(rightDataLines[6], colourGreen));
            if (benchRunningTimers().empty()) {
                failing.push_back("scroll timer");
            }
            EXPECT_LE(failing.size(), 1u);
            seenFailing.insert(failing.begin(), failing.end());
            if (!failed) {
                EXPECT_TRUE(failing.empty());
            }
        });
    // Every step that takes memory was seen failing. (The bench's scroll timer is seen failing only
    // where its list of timers has never held one: the start allocates nothing else.)
    seenFailing.erase("scroll timer");
    EXPECT_EQ(seenFailing, (std::set<std::string>{"panel windows", "folders", "database status",
                                                  "aircraft", "checklists"}));
}

} // namespace
