#include "pages/plan_list_steps.h"

#include <string>

#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/page_list.h"

void clearDeleteStep(std::vector<Waypoint>& waypoints, int32_t firstIndex, void (*commit)()) {
    if (clearPressed != 1) {
        return;
    }
    if (clrArmed) {
        if (pendingLineKey >= 1 && pendingLineKey <= 6) {
            const int32_t n = planListSubPage * linesPerSubPage + pendingLineKey - 1 + firstIndex;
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
