#include "pages/direct_to_page.h"

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "flightplan/records.h"
#include "pages/page_list.h"
#include "pages/plan_activation.h"

std::string dirToIdent;
int32_t dirToIndex = 0;

namespace {

constexpr int32_t pickFieldWidth = 5;

void clearPick() {
    dirToIdent.clear();
    dirToIndex = 0;
}

// The picked waypoint becomes waypoint 1, flown from the aircraft's position. INSERT ends on
// ROUTE PROGRESS, which shows the scratchpad: empty, or WRITE ERR when the simulator did not get
// the plan, or NOT AVAIL when memory ran out before and the plan is as it was.
void insert() {
    const int32_t index = dirToIndex;
    const char* message = editActivePlan([index] { sequenceActivePlan(index, true); });
    clearPick();
    pendingLineKey = lineKeyNone;
    plnFileSubPage = 0;
    clrArmed = false;
    currentPage = pageRouteProgress;
    scratchpadInput = message;
    resetLineColours();
}

// R6 acts on the picked index while it lies in the plan. A pick held only by its index (its key
// no longer pending) goes stale when the route timer drops a passed point: the index then names
// a later waypoint than the one picked. INSERT flies only to the waypoint picked; a stale pick
// is dropped and nothing changes.
void insertKey(int32_t count) {
    if (dirToIndex <= 0 || dirToIndex >= count) {
        return; // not acted on: the key stays pending
    }
    if (activePlan.waypoints[dirToIndex].ident != dirToIdent) {
        clearPick();
        pendingLineKey = lineKeyNone;
        return;
    }
    insert();
}

} // namespace

void drawDirectToPage() {
    const auto count = static_cast<int32_t>(activePlan.waypoints.size());
    // The list holds the entries after the present position, 1 to last, so an item's number is
    // its plan index, as on ROUTE PROGRESS.
    const int32_t last = count - 1;
    titleLine.text = "DIR TO";
    planListLastSubPage = listLastSubPage(last);
    leftLabelLines[1].text = "F-PLN WPTS";
    // The counter is made before the step back.
    rightLabelLines[1].text = subPageCounter(planListSubPage, planListLastSubPage);
    planListSubPage = listStepBack(planListSubPage, last);

    rightLabelLines[2].text = "WAYPOINT";
    for (int32_t k = 1; k <= linesPerSubPage; ++k) {
        const int32_t index = listItemOnLine(planListSubPage, k, last);
        if (index == 0) {
            break;
        }
        leftDataLines[k].text = activePlan.waypoints[index].ident;
    }
    rightDataLines[2].text = entryField("", pickFieldWidth);

    // A pending left key is the pick, taken again from its line at every frame; on an empty
    // line it picks "" and an index past the list.
    if (pendingLineKey >= 1 && pendingLineKey <= 6) {
        dirToIdent = leftDataLines[pendingLineKey].text;
        dirToIndex = planListSubPage * linesPerSubPage + pendingLineKey;
        rightDataLines[2].text = entryField(dirToIdent, pickFieldWidth);
    }
    if (!dirToIdent.empty()) {
        rightLabelLines[6].text = "DIR TO";
        rightDataLines[6].text = "INSERT";
    }
    if (pendingLineKey == 12) {
        insertKey(count);
    }
    if (clearPressed == 1) {
        clearPick();
        clearPressed = 0;
        pendingLineKey = lineKeyNone;
    }
    // The typed text is neither shown nor changed here.
    scratchpadLine.clear();
}
