#include "pages/plan_activation.h"

#include <exception>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "flightplan/active_plan.h"
#include "flightplan/loaded_plan.h"

namespace {

const char* handOverMessage(bool handedOver) {
    return handedOver ? "" : "WRITE ERR";
}

} // namespace

bool activateRoute(FlightPlan (*route)()) {
    bool handedOver = false;
    try {
        handedOver = commitAsActivePlan(buildPlanFromRoute(route(), true));
    } catch (const std::exception&) {
        return false;
    }
    scratchpadInput = handOverMessage(handedOver);
    planListSubPage = 0;
    currentPage = pageRouteProgress;
    stopRouteTimer();
    startRouteTimer();
    return true;
}

bool showLoadedPlanAsStandby() {
    try {
        standbyPlan = buildPlanFromRoute(takeLoadedPlan(), false);
    } catch (const std::exception&) {
        return false;
    }
    scratchpadInput.clear();
    planListSubPage = 0;
    currentPage = pageStandbyPlan;
    return true;
}

const char* editActivePlan(const std::function<void()>& edit) {
    try {
        return handOverMessage(commitActivePlanEdit(edit));
    } catch (const std::exception&) {
        return "NOT AVAIL";
    }
}
