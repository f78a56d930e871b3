#include "pages/flight_plan_page.h"

#include <string>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/loaded_plan.h"
#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "pages/plan_activation.h"

namespace {

bool bothIdentsComplete() {
    return depId.size() == 4 && destId.size() == 4;
}

// After a successful load or activation the list pages open on their first sub-page, in the
// default colours. A route that is not loaded, or cannot be made the plan, is not available.
void showOrRefuse(bool shown) {
    if (shown) {
        resetLineColours();
    } else {
        scratchpadInput = "NOT AVAIL";
    }
}

void loadStandby() {
    pendingLineKey = lineKeyNone;
    if (bothIdentsComplete()) {
        showOrRefuse(loadRouteText(depId + destId) && showLoadedPlanAsStandby());
    }
}

void loadActive() {
    pendingLineKey = lineKeyNone;
    if (bothIdentsComplete()) {
        showOrRefuse(loadRouteText(depId + destId) && activateRoute(takeLoadedPlan));
    }
}

void directRoute() {
    pendingLineKey = lineKeyNone;
    if (bothIdentsComplete()) {
        showOrRefuse(makeDirectPlan(depId, destId) && activateRoute(takeLoadedPlan));
    }
}

} // namespace

void drawFlightPlanPage() {
    titleLine.text = "F-PLAN";
    leftLabelLines[1].text = "DEP ID";
    leftDataLines[1].text = entryField(depId, 4);
    leftLabelLines[2].text = "DEST ID";
    leftDataLines[2].text = entryField(destId, 4);
    leftDataLines[1] = colourLine(leftDataLines[1], colourCyan);
    leftDataLines[2] = colourLine(leftDataLines[2], colourCyan);

    // Both keys are consumed even when the entry is refused, so the switch below never sees them.
    if (pendingLineKey == 1 || pendingLineKey == 2) {
        // Only a complete four-letter ident is taken; anything shorter stays in the scratchpad.
        if (scratchpadInput.size() == 4) {
            (pendingLineKey == 1 ? depId : destId) = scratchpadInput;
            scratchpadInput.clear();
        }
        pendingLineKey = lineKeyNone;
    }

    if (bothIdentsComplete()) {
        leftDataLines[3].text = ">LOAD STBY";
        leftDataLines[4].text = ">LOAD ACTIVE";
        leftDataLines[5].text = ">DIR ROUTE";
    }
    rightDataLines[3].text = "LOAD FSX<";

    // Keys 3 to 5 arrive here even while their prompts are hidden; each routine checks the idents
    // itself and then only consumes the key.
    switch (pendingLineKey) {
    case 3:
        loadStandby();
        break;
    case 4:
        loadActive();
        break;
    case 5:
        directRoute();
        break;
    case 9:
        pendingLineKey = lineKeyNone;
        resetLineColours();
        currentPage = pageLoadFsPlan;
        break;
    default:
        break; // other keys stay pending for the next page
    }

    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
