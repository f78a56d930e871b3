#include "pages/standby_plan_page.h"

#include <cstdint>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "pages/page_list.h"
#include "pages/plan_activation.h"
#include "pages/plan_list_steps.h"

namespace {

// The active plan becomes the standby plan flown from the present position; the standby plan
// itself stays, so it can be activated again.
void activate(int32_t count) {
    pendingLineKey = lineKeyNone;
    if (count > 0 && !activateRoute([] { return standbyPlan; })) {
        scratchpadInput = "NOT AVAIL";
    }
}

} // namespace

void drawStandbyPlanPage() {
    const auto count = static_cast<int32_t>(standbyPlan.waypoints.size());
    planListLastSubPage = listLastSubPage(count);
    // The counter is made before the step back: a list that has just shrunk shows its old
    // sub-page number for one frame.
    titleLine.text = "STBY F-PLN " + subPageCounter(planListSubPage, planListLastSubPage);
    planListSubPage = listStepBack(planListSubPage, count);
    // The list starts at the departure, index 0: item k of the list is waypoint k - 1.
    for (int32_t k = 1; k <= linesPerSubPage; ++k) {
        const int32_t item = listItemOnLine(planListSubPage, k, count);
        if (item == 0) {
            break;
        }
        const Waypoint& w = standbyPlan.waypoints[item - 1];
        leftDataLines[k].text = w.ident;
        leftLabelLines[k].text = waypointKindNames[w.kind];
    }
    if (count > 0) {
        rightDataLines[6].text = "Activate";
    }
    if (pendingLineKey == 12) {
        activate(count); // ROUTE PROGRESS is drawn from the next frame on
    }
    // A deletion leaves the active plan and the simulator alone: the standby plan is never
    // handed to the simulator.
    clearDeleteStep(standbyPlan.waypoints, 0, [](int32_t index) {
        standbyPlan.waypoints.erase(standbyPlan.waypoints.begin() + index);
    });
    selectionStep();
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
