#include "support/module_reset.h"

#include <array>

#include "bench_system.h"
#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "module/gauge.h"
#include "pages/checklist_page.h"
#include "pages/cockpit_nav_page.h"
#include "pages/direct_to_page.h"
#include "pages/radio_frequencies.h"
#include "pages/status_flaps_gear.h"

namespace {

// The text elements as the module is loaded: their records are constant-initialised, so this copy
// is taken before any test runs.
const std::array<StringElement, textElementCount> textElementsAtLoad = textElements;

} // namespace

void resetModuleState() {
    benchResetSystem();
    currentPage = pageOff;
    pendingLineKey = lineKeyNone;
    clearPressed = 0;
    scratchpadInput.clear();
    scrollTextOffset = 0;
    scrollTextLimit = 0;
    titleLine = DisplayLine{};
    leftDataLines.assign(7, DisplayLine{});
    rightDataLines.assign(7, DisplayLine{});
    leftLabelLines.assign(7, DisplayLine{});
    rightLabelLines.assign(7, DisplayLine{});
    scratchpadLine.clear();
    planListSubPage = planListLastSubPage = 0;
    plnFileSubPage = plnFileLastSubPage = 0;
    progressColumn = 0;
    cockpitNavSubPage = cockpitNavLastSubPage = 0;
    checklistIndexSubPage = checklistIndexLastSubPage = 0;
    checklistScroll = checklistLastScroll = 0;
    statusSubPage = 0;
    vspeedFlapSetting = 1;
    clrArmed = false;
    selectedChecklist = 0;
    selectedChecklistItem = 0;
    // The lists a start-up step fills are given back with their storage, as at load.
    checklists = decltype(checklists)();
    depId.clear();
    panelWindows = decltype(panelWindows)();
    destId.clear();
    activePlan = FlightPlan{};
    standbyPlan = FlightPlan{};
    loadedPlan = FlightPlan{};
    simulatorHasActivePlan = false;
    plnFileNames.clear();
    plnFileNamesOnDisk.clear();
    plnFileNamesReady = false;
    plnFilePicked = -1;
    dirToIdent.clear();
    dirToIndex = 0;
    perfData = Performance{};
    navDatabaseVersion.clear();
    storedRouteCountText.clear();
    waypointKindNames = {"APT", "ISEC", "VOR", "NDB", "ILS", "ANY", "RADNAV", "ACFT", "--"};
    leFlapLabels = {};
    teFlapLabels = {};
    gearLabels = {};
    fsxFilesFolder.clear();
    navDataFolderName = "KVVosk_NavData";
    flightPlanFolderName = "KVVosk_FlightPlans";
    navDataFolder.clear();
    flightPlanFolder.clear();
    tempPlnPath.clear();
    plnFileNames.clear();
    blankPadding.assign(101, ' ');
    textElements = textElementsAtLoad;
    for (RadioFrequency* radio : {&nav1Active, &nav1Standby, &nav2Active, &nav2Standby, &adf1Active,
                                  &adf1Standby, &radioEntry}) {
        *radio = RadioFrequency{};
    }
    selectedWaypoint = Waypoint{};
    gpsData = nullptr;
    backgroundRedrawRequested = false;
    simConnectHandle = nullptr;
    panelWindowsInitDone = foldersInitDone = navDatabaseInitDone = false;
    aircraftInitDone = checklistsInitDone = lineColoursInitDone = false;
    backgroundElement.header.imageFlags = 0;
}
