// [SECTION] Dispatch
// [SECTION] Scratchpad window
// [SECTION] Window timers
#include "display/page_dispatch.h"

#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "platform/entry_point.h"

int32_t currentPage = pageOff;
int32_t scrollTextOffset = 0;
int32_t scrollTextLimit = 0;

namespace {

constexpr const char* mainWindowClass = "FS98MAIN";

void startTimer(uintptr_t timerId, uint32_t periodMs, TimerProcedure procedure) {
    // The main window is looked up anew each time; without it no timer is started (a timer on no
    // window would be a thread timer with an id of its own).
    WindowHandle window = findWindowByClass(mainWindowClass);
    if (window != nullptr) {
        setWindowTimer(window, timerId, periodMs, procedure);
    }
}

void stopTimer(uintptr_t timerId) {
    WindowHandle window = findWindowByClass(mainWindowClass);
    if (window != nullptr) {
        killWindowTimer(window, timerId);
    }
}

} // namespace

// [SECTION] Dispatch ----------------------------------------------------------------------------

void drawCurrentPage() {
    clearDisplay();
    if (currentPage < 0 || currentPage >= static_cast<int32_t>(pageTableSize)) {
        return;
    }
    const PageRoutine routine = pageRoutines[static_cast<size_t>(currentPage)];
    if (routine != nullptr) {
        routine();
    }
}

void clearDisplay() {
    titleLine.text.clear();
    for (auto* lines : {&leftLabelLines, &rightLabelLines, &leftDataLines, &rightDataLines}) {
        for (size_t row = 1; row < lines->size(); ++row) {
            (*lines)[row].text.clear();
        }
    }
    scratchpadLine.clear();
}

// [SECTION] Scratchpad window -------------------------------------------------------------------

std::string scratchpadWindow(std::string text, int32_t width) {
    const auto n = static_cast<int32_t>(text.size());
    if (n <= width) {
        return text;
    }
    scrollTextLimit = n - width;
    // An offset left over from a longer text counts as 0 until the next tick resets it.
    const int32_t start =
        (scrollTextOffset > scrollTextLimit || scrollTextOffset < 0) ? 0 : scrollTextOffset;
    return text.substr(static_cast<size_t>(start));
}

// [SECTION] Window timers -----------------------------------------------------------------------

void startScrollTimer() {
    startTimer(scrollTimerId, scrollTimerPeriodMs, scrollTimerProc);
}

void stopScrollTimer() {
    stopTimer(scrollTimerId);
}

void startRouteTimer() {
    startTimer(routeTimerId, routeTimerPeriodMs, routeTimerProc);
}

void stopRouteTimer() {
    stopTimer(routeTimerId);
}

// The simulator's message loop calls the timer procedures: they run through entryPoint
// (platform/entry_point.h), like every routine the simulator calls.
void MCDU_HOSTAPI scrollTimerProc(WindowHandle, uint32_t, uintptr_t, uint32_t) {
    entryPoint([] {
        if (scrollTextLimit == 0) {
            return;
        }
        ++scrollTextOffset;
        if (scrollTextOffset > scrollTextLimit) {
            scrollTextOffset = 0;
        }
    });
}

void MCDU_HOSTAPI routeTimerProc(WindowHandle, uint32_t, uintptr_t, uint32_t) {
    entryPoint([] { routeTick(); });
}
