#include "pages/plan_list_steps.h"

#include <string>
#include <string_view>

#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/page_list.h"

namespace {

// The armed scratchpad names its target after this: "CLR KERAX".
constexpr std::string_view clearTargetPrefix = "CLR ";

} // namespace

void clearDeleteStep(const std::vector<Waypoint>& waypoints, int32_t firstIndex,
                     void (*deleteEntry)(int32_t index)) {
    if (clearPressed != 1) {
        return;
    }
    if (clrArmed) {
        // The second CLR deletes the waypoint the scratchpad names, and only while the armed
        // line still shows it: a route tick may have dropped a passed point since that frame and
        // moved the next waypoint onto the line.
        int32_t target = -1;
        if (pendingLineKey >= 1 && pendingLineKey <= 6 &&
            scratchpadInput.rfind(clearTargetPrefix, 0) == 0) {
            const int32_t n = planListSubPage * linesPerSubPage + pendingLineKey - 1 + firstIndex;
            // Every entry shown can go but the first and the last of the plan.
            if (n > 0 && n < static_cast<int32_t>(waypoints.size()) - 1 &&
                scratchpadInput.compare(clearTargetPrefix.size(), std::string::npos,
                                        waypoints[n].ident) == 0) {
                target = n;
            }
        }
        pendingLineKey = lineKeyNone;
        scratchpadInput.clear();
        clrArmed = false;
        // After the scratchpad is emptied, so that a message of the deletion stays there.
        if (target >= 0) {
            deleteEntry(target);
        }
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
    const std::string& ident = leftDataLines[pendingLineKey].text;
    if (!clrArmed) {
        scratchpadInput = ident;
    } else if (scratchpadInput.rfind("CLR", 0) == 0) {
        if (scratchpadInput.size() <= 4 || scratchpadInput.find(ident) != std::string::npos) {
            scratchpadInput = std::string(clearTargetPrefix) + ident;
        } else {
            scratchpadInput = ident;
            clrArmed = false;
        }
    } else {
        scratchpadInput.clear();
        clrArmed = false;
    }
}
