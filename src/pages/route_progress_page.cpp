#include "pages/route_progress_page.h"

#include <cmath>
#include <string>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/route_computations.h"
#include "pages/page_list.h"
#include "pages/plan_activation.h"
#include "pages/plan_list_steps.h"
#include "simlink/simvars.h"
#include "text/text_format.h"

namespace {

// The list holds the entries after the present position, 1 to last, so an item's number is its
// plan index.
int32_t indexOnLine(int32_t k) {
    return planListSubPage * linesPerSubPage + k;
}

bool lineShowsWaypoint(int32_t k, int32_t last) {
    return listItemOnLine(planListSubPage, k, last) != 0;
}

// A deletion on ROUTE PROGRESS measures every leg again before the commit: the entry after the
// one removed would otherwise keep the leg from a point that is gone. The scratchpad, emptied by
// the deletion, then shows what the commit leaves there.
void deleteAndCommit(int32_t index) {
    scratchpadInput = editActivePlan([index] {
        activePlan.waypoints.erase(activePlan.waypoints.begin() + index);
        recomputeDistances(activePlan, false);
    });
}

} // namespace

void drawProgressDist(int32_t last) {
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        rightLabelLines[k].text = "DIST";
        rightDataLines[k].text = formatText("%1.0f/%1.0f", w.legDistance, w.cumulativeDistance);
        rightDataLines[k] = colourLine(rightDataLines[k], colourCyan);
    }
}

void drawProgressSpdAlt(int32_t last) {
    double speed = 0.0;
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        rightLabelLines[k].text = "SPD/ALT";
        const double altitude = std::floor(w.altitude / 100.0) * 100.0;
        if (w.phase == phaseCruise) {
            speed = perfData.cruiseSpeed;
        } else if (w.phase == phaseClimb) {
            speed =
                w.altitude < speedLimitAltitude ? perfData.climbSpeedLow : perfData.climbSpeedHigh;
        } else if (w.phase == phaseDescent) {
            speed = perfData.descentSpeed;
        }
        rightDataLines[k].text = formatText("%1.0f/%1.0f", speed, altitude);
        rightDataLines[k] = colourLine(rightDataLines[k], colourCyan);
    }
    // A right key copies that line's speed and altitude into an empty scratchpad.
    if (pendingLineKey >= 7 && pendingLineKey <= 12 && scratchpadInput.empty()) {
        scratchpadInput = rightDataLines[pendingLineKey - 6].text;
        pendingLineKey = lineKeyNone;
    }
}

void drawProgressFuel(int32_t last) {
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        rightLabelLines[k].text = "FUEL TOT/REM x1000";
        rightDataLines[k].text =
            formatText("%3.1f/%3.1f", w.fuelUsed / 1000, w.fuelRemaining / 1000);
        rightDataLines[k] = colourLine(rightDataLines[k],
                                       w.fuelRemaining / 1000 == 0.0 ? colourMagenta : colourCyan);
    }
}

void drawProgressEta(int32_t last) {
    const int32_t zulu = getSimVarInt("P:ZULU TIME, Seconds");
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        rightLabelLines[k].text = "UTC ETA";
        rightDataLines[k].text = formatEta(zulu, w.elapsedSeconds);
        rightDataLines[k] = colourLine(rightDataLines[k], colourCyan);
    }
}

void drawRouteProgressPage() {
    const int32_t last = static_cast<int32_t>(activePlan.waypoints.size()) - 1;
    planListLastSubPage = listLastSubPage(last);
    // The counter is made before the step back: a list that has just shrunk shows its old
    // sub-page number for one frame.
    titleLine.text = "ROUTE PROGRESS " + subPageCounter(planListSubPage, planListLastSubPage);
    planListSubPage = listStepBack(planListSubPage, last);
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        leftDataLines[k].text = w.ident;
        leftLabelLines[k].text = waypointKindNames[w.kind];
    }
    switch (progressColumn) {
    case 0:
        drawProgressDist(last);
        break;
    case 1:
        drawProgressSpdAlt(last);
        break;
    case 2:
        drawProgressFuel(last);
        break;
    case 3:
        drawProgressEta(last);
        break;
    default:
        break;
    }
    clearDeleteStep(activePlan.waypoints, 1, deleteAndCommit);
    selectionStep();
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
