// The keys: the mouse-rectangle list, the pending line key, the CLR flag, typing and its gating
// per page, index stepping, the page keys and ON OFF.
#include <gtest/gtest.h>

#include <string>

#include "display/key_table.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "support/colour_checks.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Clicks the unit's keys by name and checks what their callbacks do to the global page state.
// press() finds the name in keyDefinitions and calls the callback of the rectangle one place
// further on, because rectangle 0 is the enclosing parent. No test here draws a page, so pending
// keys, flags and colours stay as the callbacks left them until the test changes them. An unknown
// name is reported as a failure, but the calling test runs on.
void press(const std::string& key) {
    for (size_t i = 0; i < keyDefinitions.size(); ++i) {
        if (key == keyDefinitions[i].name) {
            PixelPoint point{1, 1};
            keyRectangles[i + 1].callback(&point, mouseFlagLeftSingle);
            return;
        }
    }
    FAIL() << "no key " << key;
}

// Sends one press per character, so it only reaches keys whose name is a single character; "DOT"
// and "SLASH" have to go through press().
void typeKeys(const std::string& keys) {
    for (char c : keys) {
        press(std::string(1, c));
    }
}

// Tests start with the unit switched off, so one that needs a page sets currentPage itself or
// presses ONOFF first.
class Keyboard : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
    }
};

// The list is 70 entries long: the parent at 0, the keys at 1 to 67, the end of the parent at 68
// and the end of the list at 69. Adding a key moves both end markers and the bounds used in this
// file.
TEST_F(Keyboard, TheRectangleListFramesSixtySevenChildren) {
    EXPECT_EQ(keyRectangles[0].rectangleType, mouseRectParent);
    EXPECT_EQ(keyRectangles[0].cursor, -1);
    EXPECT_EQ(keyRectangles[0].width, 0);
    for (int i = 1; i <= 67; ++i) {
        EXPECT_EQ(keyRectangles[i].rectangleType, mouseRectChild) << i;
        EXPECT_EQ(keyRectangles[i].cursor, 5) << i;
        EXPECT_EQ(keyRectangles[i].mouseFlags, 0x20000000u) << i;
        EXPECT_NE(keyRectangles[i].callback, nullptr) << i;
        EXPECT_EQ(keyRectangles[i].userData, nullptr) << i;
    }
    EXPECT_EQ(keyRectangles[68].rectangleType, mouseRectParentEnd);
    EXPECT_EQ(keyRectangles[68].callback, nullptr);
    EXPECT_EQ(keyRectangles[69].rectangleType, mouseRectEnd);
    EXPECT_EQ(keyRectangles[69].cursor, -1);
    // Spot checks of the layout.
    EXPECT_EQ(keyRectangles[1].x, 65);
    EXPECT_EQ(keyRectangles[1].height, 277);
    EXPECT_EQ(keyRectangles[13].x, 408);
    EXPECT_EQ(keyRectangles[13].y, 252);
    EXPECT_EQ(keyRectangles[55].x, 208); // Z
    EXPECT_EQ(keyRectangles[55].y, 634);
    EXPECT_EQ(keyRectangles[67].x, 160); // "/"
}

// Left keys are stored as their row, right keys as their row plus 6: L3 gives 3 and R5 gives 11.
// There is room for one key only, so R5 replaces the 8 that R2 had stored. Switching on does not
// drop a key pressed while off.
TEST_F(Keyboard, LineKeysAreStoredWhileOffAndOnlyTheLastCounts) {
    press("L3");
    EXPECT_EQ(pendingLineKey, 3);
    press("ONOFF");
    EXPECT_EQ(currentPage, pageInit);
    EXPECT_EQ(pendingLineKey, 3);
    press("R2");
    press("R5");
    EXPECT_EQ(pendingLineKey, 11);
}

// A right key leaves the offset at 5, a left key sets it back to 0.
TEST_F(Keyboard, LeftKeysRestartTheScroll) {
    scrollTextOffset = 5;
    press("R1");
    EXPECT_EQ(scrollTextOffset, 5);
    press("L6");
    EXPECT_EQ(scrollTextOffset, 0);
}

// The click sends the same event whether the unit is off (first press) or on (second press). The
// ONOFF press in between adds no event, which is why two are expected and not three.
TEST_F(Keyboard, ScreenClickTogglesTheUnitsWindowOnOrOff) {
    press("SCREEN");
    press("ONOFF");
    press("SCREEN");
    ASSERT_EQ(fakeHost.keyEvents.size(), 2u);
    for (const auto& event : fakeHost.keyEvents) {
        EXPECT_EQ(event.first, 66506u);
        EXPECT_EQ(event.second, 1000);
    }
}

TEST_F(Keyboard, PageKeysActOnlyWhileOn) {
    // Both plans are filled because DIR, PROG and STBYFPLAN refuse to act without one. With empty
    // plans they would leave the page alone even if the check for the unit being on were gone.
    activePlan.waypoints.resize(2);
    standbyPlan.waypoints.resize(2);
    for (const char* key : {"DIR", "PROG", "PERF", "CKPTNAV", "AP", "FPLAN", "RADNAV", "CHECKLIST",
                            "STBYFPLAN", "APPRST", "PREVPAGE", "CLR", "A", "1"}) {
        press(key);
        EXPECT_EQ(currentPage, pageOff) << key;
    }
    // The last keys of the list do not select a page, so a changed page would not give them away.
    // They are checked by what they alter while on: CLR the flag, "A" and "1" the input, PREVPAGE
    // the STATUS sub-page.
    EXPECT_EQ(clearPressed, 0);
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(statusSubPage, 0);
}

TEST_F(Keyboard, PageKeysSelectTheirPages) {
    struct Case {
        const char* key;
        int32_t page;
    };
    const Case cases[] = {
        {"DIR", pageDirTo},
        {"PROG", pageRouteProgress},
        {"PERF", pageStatus},
        {"CKPTNAV", pageCockpitNav},
        {"AP", pageAutopilot},
        {"FPLAN", pageFlightPlan},
        {"RADNAV", pageRadioNav},
        {"CHECKLIST", pageChecklistIndex},
        {"STBYFPLAN", pageStandbyPlan},
        {"APPRST", pageAutopilotPresets},
    };
    activePlan.waypoints.resize(2);
    standbyPlan.waypoints.resize(2);
    for (const Case& c : cases) {
        // INIT is not the expected page of any row, so a key that does nothing fails its row.
        currentPage = pageInit;
        press(c.key);
        EXPECT_EQ(currentPage, c.page) << c.key;
    }
}

// With both plans empty the keys must leave the shown page as it is.
TEST_F(Keyboard, PlanKeysNeedAPlan) {
    for (const char* key : {"DIR", "PROG", "STBYFPLAN"}) {
        currentPage = pageInit;
        press(key);
        EXPECT_EQ(currentPage, pageInit) << key;
    }
}

TEST_F(Keyboard, KeyColourEffects) {
    currentPage = pageInit;
    activePlan.waypoints.resize(2);

    // The colours come from the key callbacks themselves, not from drawing, and each press starts
    // from what the one before it left. Row 2 shows this: DIR makes it cyan and PERF has to take
    // that away again.
    press("DIR");
    EXPECT_TRUE(hasColour(rightDataLines[1], colourAmber));
    EXPECT_TRUE(hasColour(rightDataLines[2], colourCyan));
    EXPECT_TRUE(hasColour(rightDataLines[0], colourAmber));
    EXPECT_TRUE(hasColour(leftDataLines[1], colourGreen));

    press("PERF");
    EXPECT_TRUE(hasColour(rightDataLines[2], colourGreen)); // reset to green
    for (int row = 3; row <= 6; ++row) {
        EXPECT_TRUE(hasColour(rightDataLines[row], colourCyan)) << row;
    }

    // A colour set by hand serves as a marker: it survives only if the callback does not touch the
    // title. It has to last through the A/P PRST press further down as well.
    titleLine = colourLine(titleLine, colourMagenta);
    press("RADNAV");
    EXPECT_TRUE(hasColour(leftDataLines[1], colourGreen));
    EXPECT_TRUE(hasColour(rightDataLines[5], colourAmber));
    EXPECT_TRUE(hasColour(titleLine, colourMagenta)); // RAD NAV leaves the title's colour

    // The same kind of marker, here for a label line, since A/P PRST recolours data lines in this
    // very row range.
    leftLabelLines[2] = colourLine(leftLabelLines[2], colourYellow);
    press("APPRST");
    EXPECT_TRUE(hasColour(leftDataLines[3], colourCyan));
    EXPECT_TRUE(hasColour(rightDataLines[3], colourCyan));
    EXPECT_TRUE(hasColour(leftLabelLines[2], colourYellow)); // A/P PRST leaves the labels
    EXPECT_TRUE(hasColour(titleLine, colourMagenta));
}

TEST_F(Keyboard, PageKeysResetTheIndicesTheirPagesExpect) {
    currentPage = pageInit;
    activePlan.waypoints.resize(2);
    standbyPlan.waypoints.resize(2);
    // Each block first puts stale values in place and then presses its key, so that a reset can be
    // told from a value that was right already.
    plnFileSubPage = 3;
    clearPressed = 1;
    press("DIR");
    EXPECT_EQ(plnFileSubPage, 0);
    EXPECT_EQ(clearPressed, 0);

    clrArmed = true;
    plnFileSubPage = 2;
    planListSubPage = 2;
    press("PROG");
    EXPECT_FALSE(clrArmed);
    EXPECT_EQ(plnFileSubPage, 0);
    // PROG starts the file list again from 0 but keeps the place in the plan list, which the
    // arrows step on that page.
    EXPECT_EQ(planListSubPage, 2);

    statusSubPage = 2;
    vspeedFlapSetting = 3;
    press("PERF");
    EXPECT_EQ(statusSubPage, 0);
    // The flap setting goes back to 1, unlike the sub-page indices, which go back to 0.
    EXPECT_EQ(vspeedFlapSetting, 1);

    scratchpadInput = "12";
    pendingLineKey = 4;
    cockpitNavSubPage = 1;
    press("CKPTNAV");
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    EXPECT_EQ(cockpitNavSubPage, 0);

    depId = "EDDF";
    destId = "EDDM";
    scratchpadInput = "AB";
    // Compare CKPTNAV above: both keys empty the input, but only CKPTNAV drops the line key.
    pendingLineKey = 6;
    press("FPLAN");
    EXPECT_EQ(depId, "");
    EXPECT_EQ(destId, "");
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(pendingLineKey, 6); // stays pending for the page

    selectedChecklist = 4;
    press("CHECKLIST");
    // The reset value is -1 and not 0, unlike the sub-page indices.
    EXPECT_EQ(selectedChecklist, -1);
}

TEST_F(Keyboard, TypingIsGatedByPage) {
    currentPage = pageFlightPlan;
    // The input takes four letters on this page, so EDDF fills it and the X is lost.
    typeKeys("EDDFX");
    EXPECT_EQ(scratchpadInput, "EDDF");
    typeKeys("12");
    EXPECT_EQ(scratchpadInput, "EDDF");

    // A message in the scratchpad sits in the same string as typed text. The letter must not be
    // added to its end.
    scratchpadInput = "NOT AVAIL";
    typeKeys("A");
    EXPECT_EQ(scratchpadInput, "NOT AVAIL");

    scratchpadInput.clear();
    currentPage = pageInit;
    // INIT takes digits but no letters, and typing does not limit the length to what the entries
    // accept. That check comes when the page handles a line key, which is why seven digits may
    // stand here.
    typeKeys("ABC");
    EXPECT_EQ(scratchpadInput, "");
    typeKeys("1234567");
    EXPECT_EQ(scratchpadInput, "1234567");

    struct PunctuationCase {
        int32_t page;
        const char* key;
        const char* expected;
    };
    // Of the pages listed, DOT works on RAD NAV only and SLASH on the autopilot page only. Digits
    // work on both, and STATUS does not take them.
    const PunctuationCase punctuation[] = {
        {pageRadioNav, "DOT", "."},  {pageAutopilot, "DOT", ""}, {pageAutopilot, "SLASH", "/"},
        {pageRadioNav, "SLASH", ""}, {pageInit, "DOT", ""},      {pageRadioNav, "5", "5"},
        {pageAutopilot, "7", "7"},   {pageStatus, "7", ""},
    };
    for (const auto& c : punctuation) {
        scratchpadInput.clear();
        currentPage = c.page;
        press(c.key);
        EXPECT_EQ(scratchpadInput, c.expected) << c.page << " " << c.key;
    }
}

// On INIT the callback only raises the flag and leaves the text for the page to drop when it is
// next drawn. On F-PLAN the text goes at once, and the flag is raised as well.
TEST_F(Keyboard, ClearRaisesTheFlagAndEmptiesTheInputOnlyOnFPlan) {
    currentPage = pageInit;
    scratchpadInput = "123";
    press("CLR");
    EXPECT_EQ(clearPressed, 1);
    EXPECT_EQ(scratchpadInput, "123");
    // No page is drawn that would use up the flag. Left at 1, it would make the second check pass
    // without the key doing anything.
    clearPressed = 0;
    currentPage = pageFlightPlan;
    scratchpadInput = "EDD";
    press("CLR");
    EXPECT_EQ(clearPressed, 1);
    EXPECT_EQ(scratchpadInput, "");
}

TEST_F(Keyboard, StepKeysWrapAndClearThePendingKey) {
    // PREV PAGE and NEXT PAGE step the page's columns or sub-pages, the arrows its list: one
    // index by one, wrapping between 0 and its last value, the others left alone.
    int32_t* const indices[] = {&progressColumn,       &planListSubPage, &plnFileSubPage,
                                &cockpitNavSubPage,    &checklistScroll, &statusSubPage,
                                &checklistIndexSubPage};
    // Pages normally set these limits. As none is drawn here, the loop below sets the one a row
    // needs and zeroes the rest.
    int32_t* const lastValues[] = {&planListLastSubPage, &plnFileLastSubPage,
                                   &cockpitNavLastSubPage, &checklistIndexLastSubPage,
                                   &checklistLastScroll};
    struct Case {
        int32_t page;
        const char* key;
        int32_t* index;
        int32_t* last; // the index's last value as its page sets it; nullptr where it is fixed
        int32_t lastValue;
        int32_t from;
        int32_t to;
    };
    // Forward from the last value gives 0 and back from 0 gives the last value: NEXTPAGE takes
    // column 3 to 0, and UP takes list page 0 to 2 where the last is 2. With a last value of 0 the
    // index stays at 0. The same arrow moves a different index on different pages, so each row
    // names the one it expects to move.
    const Case cases[] = {
        // The columns of ROUTE PROGRESS: 0 to progressLastColumn (3).
        {pageRouteProgress, "NEXTPAGE", &progressColumn, nullptr, 0, 0, 1},
        {pageRouteProgress, "NEXTPAGE", &progressColumn, nullptr, 0, 2, 3},
        {pageRouteProgress, "NEXTPAGE", &progressColumn, nullptr, 0, 3, 0},
        {pageRouteProgress, "PREVPAGE", &progressColumn, nullptr, 0, 0, 3},
        // The plan lists.
        {pageRouteProgress, "DOWN", &planListSubPage, &planListLastSubPage, 1, 0, 1},
        {pageDirTo, "DOWN", &planListSubPage, &planListLastSubPage, 1, 1, 0},
        {pageStandbyPlan, "UP", &planListSubPage, &planListLastSubPage, 2, 0, 2},
        {pageStandbyPlan, "DOWN", &planListSubPage, &planListLastSubPage, 2, 2, 0},
        {pageLoadFsPlan, "UP", &plnFileSubPage, &plnFileLastSubPage, 2, 0, 2},
        // The sub-pages of COCKPIT NAV and the checklist index.
        {pageCockpitNav, "NEXTPAGE", &cockpitNavSubPage, &cockpitNavLastSubPage, 1, 0, 1},
        {pageChecklistIndex, "NEXTPAGE", &checklistIndexSubPage, &checklistIndexLastSubPage, 0, 0,
         0},
        // Every other page steps the STATUS sub-page (0 to statusLastSubPage, 2) and scrolls the
        // checklist.
        {pageChecklist, "PREVPAGE", &statusSubPage, nullptr, 0, 0, 2},
        {pageFlightPlan, "PREVPAGE", &statusSubPage, nullptr, 0, 0, 2},
        {pageChecklist, "DOWN", &checklistScroll, &checklistLastScroll, 1, 0, 1},
    };
    for (const Case& c : cases) {
        for (int32_t* value : indices) {
            *value = 0;
        }
        for (int32_t* value : lastValues) {
            *value = 0;
        }
        // Has to come after the clearing loops, which would set the row's limit back to 0. DOWN
        // from 0 would then stay at 0 instead of reaching 1.
        if (c.last != nullptr) {
            *c.last = c.lastValue;
        }
        *c.index = c.from;
        currentPage = c.page;
        // A line key pressed for the old sub-page would otherwise be handled against the new one,
        // so the step has to drop it.
        pendingLineKey = 2;
        press(c.key);
        const std::string name = std::string(c.key) + " on page " + std::to_string(c.page) +
                                 " from " + std::to_string(c.from);
        EXPECT_EQ(*c.index, c.to) << name;
        EXPECT_EQ(pendingLineKey, lineKeyNone) << name;
        // Catches a key that steps the wrong index, or a second one along with the right one.
        for (int32_t* other : indices) {
            if (other != c.index) {
                EXPECT_EQ(*other, 0) << name;
            }
        }
    }
}

// ONOFF goes to INIT from the off state and from RAD NAV, and switches off from INIT. From another
// page such as RAD NAV it therefore takes two presses to switch off.
TEST_F(Keyboard, OnOffSwitchesOffOnlyFromInit) {
    press("ONOFF");
    EXPECT_EQ(currentPage, pageInit);
    currentPage = pageRadioNav;
    press("ONOFF");
    EXPECT_EQ(currentPage, pageInit);

    // Switching off empties the standby plan's waypoints but keeps its title, and leaves the input
    // and the pending key alone. Three waypoints, a title and both inputs are set so that each of
    // these can be seen.
    standbyPlan.waypoints.resize(3);
    standbyPlan.title = "KEEP";
    activePlan.waypoints.resize(4);
    scratchpadInput = "99";
    pendingLineKey = 5;
    press("ONOFF");
    EXPECT_EQ(currentPage, pageOff);
    EXPECT_TRUE(standbyPlan.waypoints.empty());
    EXPECT_EQ(standbyPlan.title, "KEEP");
    EXPECT_EQ(scratchpadInput, "99");
    EXPECT_EQ(pendingLineKey, 5);
}

TEST_F(Keyboard, KeysWithoutARectangleDoNothing) {
    // "-", "+" and "OVFY" are drawn on the face but have no rectangle of their own.
    for (const auto& key : deadKeyDefinitions) {
        // The middle of the drawn key stands for the whole key; an odd width rounds down, so 41
        // gives an offset of 20.
        const int32_t cx = key.x + key.width / 2;
        const int32_t cy = key.y + key.height / 2;
        for (int i = 1; i <= 67; ++i) {
            const MouseRectangle& r = keyRectangles[i];
            // Left and top edges count as inside, right and bottom edges do not, so two rectangles
            // that touch never both claim a pixel.
            const bool inside = cx >= r.x && cx < r.x + r.width && cy >= r.y && cy < r.y + r.height;
            EXPECT_FALSE(inside) << key.name << " falls into rectangle " << i;
        }
    }
}

} // namespace
