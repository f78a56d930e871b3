#include "pages/route_progress_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "flightplan/route_computations.h"
#include "pages/page_state.h"
#include "simlink/simvars.h"

namespace {

std::string pairText(const char* format, double first, double second) {
    char text[64];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}

// The plan index on line k of the shown sub-page (ROUTE PROGRESS starts its list at entry 1).
int32_t indexOnLine(int32_t k) {
    return planListSubPage * 6 + k;
}

bool lineShowsWaypoint(int32_t k, int32_t last) {
    return indexOnLine(k) <= last;
}

// A deletion on ROUTE PROGRESS measures every leg again before the commit: the entry after the
// one removed would otherwise keep the leg from a point that is gone.
void commitAfterDeletion() {
    recomputeDistances(activePlan, false);
    commitActivePlan();
}

} // namespace

void drawProgressDist(int32_t last) {
    for (int32_t k = 1; k <= 6 && lineShowsWaypoint(k, last); ++k) {
        const Waypoint& w = activePlan.waypoints[indexOnLine(k)];
        rightLabelLines[k].text = "DIST";
        rightDataLines[k].text = pairText("%1.0f/%1.0f", w.legDistance, w.cumulativeDistance);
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
        rightDataLines[k].text = pairText("%1.0f/%1.0f", speed, altitude);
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
        rightDataLines[k].text = pairText("%3.1f/%3.1f", w.fuelUsed / 1000, w.fuelRemaining / 1000);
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

void clearDeleteStep(std::vector<Waypoint>& waypoints, int32_t firstIndex, void (*commit)()) {
    if (clearPressed != 1) {
        return;
    }
    if (clrArmed) {
        if (pendingLineKey >= 1 && pendingLineKey <= 6) {
            const int32_t n = planListSubPage * 6 + pendingLineKey - 1 + firstIndex;
            // Every entry shown can go but the first and the last of the plan.
            if (n > 0 && n < static_cast<int32_t>(waypoints.size()) - 1) {
                waypoints.erase(waypoints.begin() + n);
                if (commit != nullptr) {
                    commit();
                }
            }
        }
        pendingLineKey = lineKeyNone;
        scratchpadInput.clear();
        clrArmed = false;
    } else {
        if (scratchpadInput.empty()) {
            scratchpadInput = "CLR";
            clrArmed = true;
        } else {
            scratchpadInput.clear();
            clrArmed = false;
        }
        pendingLineKey = lineKeyNone;
    }
    clearPressed = 0;
}

void selectionStep() {
    if (pendingLineKey < 1 || pendingLineKey > 6) {
        return;
    }
    // The selection stays pending and is applied again at every frame.
    const std::string ident = leftDataLines[pendingLineKey].text;
    if (!clrArmed) {
        scratchpadInput = ident;
    } else if (scratchpadInput.rfind("CLR", 0) == 0) {
        if (scratchpadInput.size() <= 4 || scratchpadInput.find(ident) != std::string::npos) {
            scratchpadInput = "CLR " + ident;
        } else {
            scratchpadInput = ident;
            clrArmed = false;
        }
    } else {
        scratchpadInput.clear();
        clrArmed = false;
    }
}

void drawRouteProgressPage() {
    const int32_t last = static_cast<int32_t>(activePlan.waypoints.size()) - 1;
    planListLastSubPage = (last - 1) / 6;
    char title[48];
    std::snprintf(title, sizeof(title), "ROUTE PROGRESS %d/%d", planListSubPage + 1,
                  planListLastSubPage + 1);
    titleLine.text = title;
    if (last < planListSubPage * 6) {
        planListSubPage = planListSubPage - 1 < 0 ? 0 : planListSubPage - 1;
    }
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
    clearDeleteStep(activePlan.waypoints, 1, commitAfterDeletion);
    selectionStep();
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
