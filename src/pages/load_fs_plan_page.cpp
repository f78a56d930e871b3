#include "pages/load_fs_plan_page.h"

#include <cstdint>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/loaded_plan.h"
#include "flightplan/records.h"
#include "pages/page_list.h"
#include "pages/plan_activation.h"

namespace {

// The name stays in the scratchpad when its file does not load; the message replaces it.
void showLoadError() {
    scratchpadInput = "LOAD ERR";
    scratchpadLine = scratchpadInput;
}

// The plan file the scratchpad names becomes the loaded plan; false, with the message, when it
// does not load. An empty scratchpad loads nothing and says nothing.
bool loadPickedPlan() {
    pendingLineKey = lineKeyNone;
    if (scratchpadInput.empty()) {
        return false;
    }
    if (!loadFsFlightPlan(scratchpadInput)) {
        showLoadError();
        return false;
    }
    return true;
}

// A plan that is loaded but cannot be made the standby or active plan fails as its load would.
void loadStandby() {
    if (loadPickedPlan() && !showLoadedPlanAsStandby()) {
        showLoadError();
    }
}

void loadActive() {
    if (loadPickedPlan() && !activateRoute(takeLoadedPlan)) {
        showLoadError();
    }
}

} // namespace

void drawLoadFsPlanPage() {
    // The folder is searched once per run, at the first frame of this page.
    if (!plnFileNamesReady) {
        listFsFlightPlans();
    }
    titleLine.text = "LOAD FS F-PLN";
    if (plnFileNames.empty()) {
        return; // no counter, no lines, no scratchpad; every key stays pending
    }
    const auto count = static_cast<int32_t>(plnFileNames.size());
    plnFileLastSubPage = listLastSubPage(count);
    // The counter is made before the step back.
    rightLabelLines[1].text = subPageCounter(plnFileSubPage, plnFileLastSubPage);
    plnFileSubPage = listStepBack(plnFileSubPage, count);
    for (int32_t k = 1; k <= linesPerSubPage; ++k) {
        const int32_t item = listItemOnLine(plnFileSubPage, k, count);
        if (item == 0) {
            break;
        }
        leftDataLines[k].text = plnFileNames[item - 1];
    }
    // A pending left key is the pick, taken again at every frame ("" on an empty line). The
    // entry is remembered with its name: two entries of one name each load their own file.
    if (pendingLineKey >= 1 && pendingLineKey <= 6) {
        scratchpadInput = leftDataLines[pendingLineKey].text;
        plnFilePicked = listItemOnLine(plnFileSubPage, pendingLineKey, count) - 1;
    }
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
    if (!scratchpadInput.empty()) {
        rightDataLines[5].text = "LOAD STBY<";
        rightDataLines[6].text = "LOAD ACTIVE<";
    }
    if (pendingLineKey == 11) {
        loadStandby();
    } else if (pendingLineKey == 12) {
        loadActive();
    }
}
