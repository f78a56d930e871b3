// [SECTION] Key state
// [SECTION] Typing
// [SECTION] Key callbacks
// [SECTION] Mouse-rectangle list
#include "display/keyboard.h"

#include <utility>

#include "display/key_table.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/active_plan.h"
#include "flightplan/records.h"
#include "platform/entry_point.h"
#include "simlink/key_events.h"
#include "simlink/simvars.h"

// [SECTION] Key state ---------------------------------------------------------------------------

int32_t pendingLineKey = lineKeyNone;
// keyClear sets this, and keyDir puts it back to 0 so that a CLR pressed earlier does not act on
// DIR TO.
int32_t clearPressed = 0;

namespace {

// Every callback except keyScreen, keyLineSelect and keyOnOff asks this first, so those keys do
// nothing while the unit is off. keyOnOff has to work from the off page and tests the page itself.
bool unitOn() {
    return currentPage != pageOff;
}

// PREV PAGE and the up arrow step down, NEXT PAGE and the down arrow step up, wrapping between
// 0 and the limit.
void stepIndex(int32_t& index, int32_t limit, int32_t step) {
    index += step;
    // The sign of the step picks the end that is tested. With limit 3, a step of 1 from 3 reaches
    // 4 and wraps to 0, and a step of -1 from 0 reaches -1 and wraps to 3. With limit 0 an index
    // of 0 stays at 0 either way.
    if (step < 0 && index < 0) {
        index = limit;
    } else if (step > 0 && index > limit) {
        index = 0;
    }
}

// The current page chooses which index moves. A page without a case of its own moves
// statusSubPage.
void stepPage(int32_t step) {
    switch (currentPage) {
    case pageRouteProgress:
        stepIndex(progressColumn, progressLastColumn, step);
        break;
    case pageCockpitNav:
        stepIndex(cockpitNavSubPage, cockpitNavLastSubPage, step);
        break;
    case pageChecklistIndex:
        stepIndex(checklistIndexSubPage, checklistIndexLastSubPage, step);
        break;
    default:
        stepIndex(statusSubPage, statusLastSubPage, step);
        break;
    }
    // The rows show something else after the step, so a line key pressed before it must not select
    // from the new rows.
    pendingLineKey = lineKeyNone;
}

// On ROUTE PROGRESS the arrows move through the waypoint list while PREV PAGE and NEXT PAGE change
// its column, so the same page appears in both functions with a different index.
void stepList(int32_t step) {
    switch (currentPage) {
    case pageDirTo:
    case pageRouteProgress:
    case pageStandbyPlan:
        stepIndex(planListSubPage, planListLastSubPage, step);
        break;
    case pageLoadFsPlan:
        stepIndex(plnFileSubPage, plnFileLastSubPage, step);
        break;
    default:
        stepIndex(checklistScroll, checklistLastScroll, step);
        break;
    }
    pendingLineKey = lineKeyNone;
}

} // namespace

// [SECTION] Typing ------------------------------------------------------------------------------

void typeLetter(const std::string& letter) {
    // The length is tested before the append: with three letters held one more is taken, with four
    // the key is ignored. This bounds the text at four only because keyLetter passes a single
    // letter.
    if (currentPage == pageFlightPlan && scratchpadInput.size() < 4) {
        scratchpadInput += letter;
    }
}

// F-PLAN is not among these pages, so its idents take letters only. No length is tested here.
void typeDigit(const std::string& digit) {
    if (currentPage == pageInit || currentPage == pageRadioNav || currentPage == pageAutopilot) {
        scratchpadInput += digit;
    }
}

// [SECTION] Key callbacks -----------------------------------------------------------------------

namespace {

// Works with the unit off as well, because it changes no page state and only sends an event to the
// simulator.
int32_t MCDU_HOSTAPI keyScreen(PixelPoint*, uint32_t) {
    sendKeyEvent(panelWindowEvent, mcduPanelWindowId);
    return 0;
}

// A callback receives a point and a number but no key code, so each line key is its own instance
// with the code compiled in: L3 is 3 and R1 is 7.
template <int32_t code> int32_t MCDU_HOSTAPI keyLineSelect(PixelPoint*, uint32_t) {
    if (code <= 6) {
        scrollTextOffset = 0; // a left key restarts the scroll of an over-long text
    }
    // Only the last press is kept; a second line key overwrites one that the page has not read
    // yet.
    pendingLineKey = code;
    return 0;
}

int32_t MCDU_HOSTAPI keyDir(PixelPoint*, uint32_t) {
    if (unitOn() && !activePlan.waypoints.empty()) {
        // The reset has to come before the colours below, because it paints the right data lines
        // green. Amber then goes over the whole side and cyan over row 2.
        resetLineColours();
        clearPressed = 0;
        plnFileSubPage = 0;
        rightDataLines = colourLines(rightDataLines, colourAmber);
        rightDataLines[2] = colourLine(rightDataLines[2], colourCyan);
        currentPage = pageDirTo;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyProg(PixelPoint*, uint32_t) {
    if (unitOn() && !activePlan.waypoints.empty()) {
        plnFileSubPage = 0;
        // ROUTE PROGRESS and STBY F-PLN share this flag, so a delete armed on one must not carry
        // over to the other.
        clrArmed = false;
        resetLineColours();
        currentPage = pageRouteProgress;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyPerf(PixelPoint*, uint32_t) {
    if (unitOn()) {
        resetLineColours();
        // Rows 1 and 2 keep the green that resetLineColours has just given them.
        for (int row = 3; row <= 6; ++row) {
            rightDataLines[row] = colourLine(rightDataLines[row], colourCyan);
        }
        // Pages without a case in stepPage move this index too, so it is set back to the first
        // sub-page on entry.
        statusSubPage = 0;
        vspeedFlapSetting = 1;
        currentPage = pageStatus;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyCkptNav(PixelPoint*, uint32_t) {
    if (unitOn()) {
        scratchpadInput.clear();
        // Otherwise a line key pressed on the page being left would still be pending when this
        // page first runs.
        pendingLineKey = lineKeyNone;
        cockpitNavSubPage = 0;
        resetLineColours();
        currentPage = pageCockpitNav;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyAutopilot(PixelPoint*, uint32_t) {
    if (unitOn()) {
        resetLineColours();
        currentPage = pageAutopilot;
    }
    return 0;
}

// Each press starts the entry afresh: the idents and the typed text are emptied even when F-PLAN
// is already the current page.
int32_t MCDU_HOSTAPI keyFPlan(PixelPoint*, uint32_t) {
    if (unitOn()) {
        currentPage = pageFlightPlan;
        depId.clear();
        destId.clear();
        scratchpadInput.clear();
        resetLineColours();
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyRadNav(PixelPoint*, uint32_t) {
    if (unitOn()) {
        prepareRadioEntry(); // reads the line key pending on the page being left
        scratchpadInput.clear();
        // The colours are set group by group instead of through resetLineColours, as the right
        // data lines are amber here. The title is not touched and keeps the colour it had.
        leftDataLines = colourLines(leftDataLines, colourGreen);
        rightDataLines = colourLines(rightDataLines, colourAmber);
        leftLabelLines = colourLines(leftLabelLines, colourWhite);
        rightLabelLines = colourLines(rightLabelLines, colourWhite);
        currentPage = pageRadioNav;
        // The pending line key stays: the RADIO NAV page decides what to do with it.
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyCheckList(PixelPoint*, uint32_t) {
    if (unitOn()) {
        selectedChecklist = -1;
        scratchpadInput.clear();
        resetLineColours();
        // checklistIndexSubPage is left as it is, unlike in keyCkptNav, which returns its page to
        // the first sub-page.
        currentPage = pageChecklistIndex;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyStbyFPlan(PixelPoint*, uint32_t) {
    // The standby plan is tested here, not the active one, so this page can open while DIR and
    // PROG do nothing.
    if (unitOn() && !standbyPlan.waypoints.empty()) {
        plnFileSubPage = 0;
        clrArmed = false;
        resetLineColours();
        currentPage = pageStandbyPlan;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyApPresets(PixelPoint*, uint32_t) {
    if (unitOn()) {
        // Only the data lines are recoloured; title and labels keep the colours of the page
        // before.
        leftDataLines = colourLines(leftDataLines, colourCyan);
        rightDataLines = colourLines(rightDataLines, colourCyan);
        currentPage = pageAutopilotPresets;
    }
    return 0;
}

// Off leads to INIT, INIT leads to off, and every other page leads to INIT. Switching off from
// STATUS therefore takes two presses, and the first leaves the plans alone.
int32_t MCDU_HOSTAPI keyOnOff(PixelPoint*, uint32_t) {
    if (currentPage == pageOff) {
        currentPage = pageInit;
    } else if (currentPage == pageInit) {
        // Switching off is only possible from INIT, and it is the one way the keys discard the
        // plans.
        currentPage = pageOff;
        // With both waypoint lists empty, DIR, PROG and STBY F-PLAN do nothing after the unit is
        // switched on again, until a plan has waypoints.
        standbyPlan.waypoints.clear();
        activePlan.waypoints.clear();
        resetActivePlan();
    } else {
        currentPage = pageInit;
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyPrevPage(PixelPoint*, uint32_t) {
    if (unitOn()) {
        stepPage(-1);
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyNextPage(PixelPoint*, uint32_t) {
    if (unitOn()) {
        stepPage(1);
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyScrollUp(PixelPoint*, uint32_t) {
    if (unitOn()) {
        stepList(-1);
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyScrollDown(PixelPoint*, uint32_t) {
    if (unitOn()) {
        stepList(1);
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyClear(PixelPoint*, uint32_t) {
    if (unitOn()) {
        clearPressed = 1;
        if (currentPage == pageFlightPlan) {
            scratchpadInput.clear(); // F-PLAN does not handle the flag; the key empties its input
        }
    }
    return 0;
}

template <char letter> int32_t MCDU_HOSTAPI keyLetter(PixelPoint*, uint32_t) {
    if (unitOn()) {
        typeLetter(std::string(1, letter));
    }
    return 0;
}

template <char digit> int32_t MCDU_HOSTAPI keyDigit(PixelPoint*, uint32_t) {
    if (unitOn()) {
        typeDigit(std::string(1, digit));
    }
    return 0;
}

int32_t MCDU_HOSTAPI keyDecimalPoint(PixelPoint*, uint32_t) {
    // The point joins the same text that typeDigit extends on this page, so 1, 1, 0, DOT, 5 gives
    // 110.5.
    if (unitOn() && currentPage == pageRadioNav) {
        scratchpadInput += ".";
    }
    return 0;
}

int32_t MCDU_HOSTAPI keySlash(PixelPoint*, uint32_t) {
    // Digits are accepted on this page too, so 2, 5, 0, SLASH, 8 gives 250/8.
    if (unitOn() && currentPage == pageAutopilot) {
        scratchpadInput += "/";
    }
    return 0;
}

// [SECTION] Mouse-rectangle list ----------------------------------------------------------------

// The callbacks in the order of the key table.
constexpr std::array<MouseCallback, keyDefinitions.size()> keyCallbacks{
    keyScreen,         keyLineSelect<1>,  keyLineSelect<2>,  keyLineSelect<3>, keyLineSelect<4>,
    keyLineSelect<5>,  keyLineSelect<6>,  keyLineSelect<7>,  keyLineSelect<8>, keyLineSelect<9>,
    keyLineSelect<10>, keyLineSelect<11>, keyLineSelect<12>, keyDir,           keyProg,
    keyPerf,           keyCkptNav,        keyAutopilot,      keyFPlan,         keyRadNav,
    keyCheckList,      keyStbyFPlan,      keyApPresets,      keyOnOff,         keyPrevPage,
    keyNextPage,       keyScrollUp,       keyScrollDown,     keyClear,         keyLetter<'A'>,
    keyLetter<'B'>,    keyLetter<'C'>,    keyLetter<'D'>,    keyLetter<'E'>,   keyLetter<'F'>,
    keyLetter<'G'>,    keyLetter<'H'>,    keyLetter<'I'>,    keyLetter<'J'>,   keyLetter<'K'>,
    keyLetter<'L'>,    keyLetter<'M'>,    keyLetter<'N'>,    keyLetter<'O'>,   keyLetter<'P'>,
    keyLetter<'Q'>,    keyLetter<'R'>,    keyLetter<'S'>,    keyLetter<'T'>,   keyLetter<'U'>,
    keyLetter<'V'>,    keyLetter<'W'>,    keyLetter<'X'>,    keyLetter<'Y'>,   keyLetter<'Z'>,
    keyDigit<'1'>,     keyDigit<'2'>,     keyDigit<'3'>,     keyDigit<'4'>,    keyDigit<'5'>,
    keyDigit<'6'>,     keyDigit<'7'>,     keyDigit<'8'>,     keyDigit<'9'>,    keyDigit<'0'>,
    keyDecimalPoint,   keySlash,
};

// The host calls a key's callback through its rectangle: each runs through entryPoint
// (platform/entry_point.h), like every routine the simulator calls. A key that failed has done
// what it got to; the page goes on with the next frame.
template <size_t key> int32_t MCDU_HOSTAPI guardedKey(PixelPoint* point, uint32_t mouseFlags) {
    return entryPoint(0, [point, mouseFlags] { return keyCallbacks[key](point, mouseFlags); });
}

template <size_t... keys>
constexpr std::array<MouseCallback, sizeof...(keys)> guardedKeys(std::index_sequence<keys...>) {
    return {guardedKey<keys>...};
}

constexpr auto guardedKeyCallbacks = guardedKeys(std::make_index_sequence<keyDefinitions.size()>());

// Makes the records that only frame the list; all fields but the type and cursor keep their
// value-initialised defaults.
constexpr MouseRectangle frameRecord(int32_t type) {
    MouseRectangle record{};
    record.rectangleType = type;
    record.cursor = mouseCursorNone;
    return record;
}

constexpr std::array<MouseRectangle, keyRectangleCount> makeKeyRectangles() {
    std::array<MouseRectangle, keyRectangleCount> list{};
    list[0] = frameRecord(mouseRectParent);
    for (size_t i = 0; i < keyDefinitions.size(); ++i) {
        MouseRectangle child{};
        child.rectangleType = mouseRectChild;
        child.x = keyDefinitions[i].x;
        child.y = keyDefinitions[i].y;
        child.width = keyDefinitions[i].width;
        child.height = keyDefinitions[i].height;
        child.cursor = mouseCursorHand;
        child.mouseFlags = mouseFlagLeftSingle;
        child.callback = guardedKeyCallbacks[i];
        list[i + 1] = child;
    }
    list[keyRectangleCount - 2] = frameRecord(mouseRectParentEnd);
    list[keyRectangleCount - 1] = frameRecord(mouseRectEnd);
    return list;
}

} // namespace

// constinit makes the compiler refuse anything but constant initialisation, so the list is
// complete before any run-time initialiser or host call can read it.
constinit std::array<MouseRectangle, keyRectangleCount> keyRectangles = makeKeyRectangles();
