#include "support/module_reset.h"

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "module/gauge.h"
#include "pages/direct_to_page.h"
#include "system/bench_system.h"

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
    depId.clear();
    destId.clear();
    activePlan = FlightPlan{};
    standbyPlan = FlightPlan{};
    loadedPlan = FlightPlan{};
    plnFileNames.clear();
    plnFileNamesOnDisk.clear();
    plnFileNamesReady = false;
    dirToIdent.clear();
    dirToIndex = 0;
    perfData = Performance{};
    gpsData = nullptr;
    backgroundRedrawRequested = false;
    simConnectHandle = nullptr;
    panelWindowsInitDone = foldersInitDone = navDatabaseInitDone = false;
    aircraftInitDone = checklistsInitDone = lineColoursInitDone = false;
    backgroundElement.header.imageFlags = 0;
}
