/*
 * Replaces the active plan, then commits it, switches the page and restarts the timer.
 */
#include "pages/plan_activation.h"

#include <utility>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "flightplan/active_plan.h"

void activateRoute(FlightPlan route) {
    activePlan = buildPlanFromRoute(std::move(route), true);
    // Emptied before the commit, so that its error message survives.
    scratchpadInput.clear();
    if (!commitActivePlan()) {
        scratchpadInput = "WRITE ERR";
    }
    planListSubPage = 0;
    currentPage = pageRouteProgress;
    stopRouteTimer();
    startRouteTimer();
}
