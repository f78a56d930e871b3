// COCKPIT NAV: the panel windows built at start-up, their sub-pages and the panel-window events.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/cockpit_nav_page.h"
#include "support/fresh_unit.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

// Draws the page through drawCurrentPage against a fake host, then checks the text lines, the key
// events sent and the pending line key. The fixture builds the window list after the base reset
// and selects the page, so a test sets only the sub-page, key or scratchpad before drawing. One
// draw both paints and serves the key, so its effect shows right after the call.
class CockpitNavPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        initPanelWindows();
        currentPage = pageCockpitNav;
    }
};

// SetUp has already built the list, so this call is the second one; a build that appended again
// would leave 26 entries.
TEST_F(CockpitNavPage, StartUpListsThirteenWindowsOnceEvenWhenRunAgain) {
    initPanelWindows();
    const std::vector<std::pair<const char*, int32_t>> expected = {
        {"MAIN PNL", 0},   {"RADIOS", 50},    {"GPS", 225},       {"THROTTLE", 10},
        {"OVERHEAD", 250}, {"GEAR PNL", 260}, {"CLOCK", 270},     {"GLASS PNL", 200},
        {"PFD", 500},      {"MFD", 501},      {"PRI ECAMS", 502}, {"SEC ECAMS", 503},
        {"MCDU", 1000},
    };
    ASSERT_EQ(panelWindows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(panelWindows[i].name, expected[i].first) << i;
        EXPECT_EQ(panelWindows[i].panelId, expected[i].second) << i;
    }
}

// Six names fit a sub-page, so 13 entries split into 6, 6 and 1, and the last sub-page index is 2.
TEST_F(CockpitNavPage, SubPagesShowSixNamesAndTheirCounter) {
    struct Case {
        int32_t subPage;
        const char* counter;
        const char* first;
        const char* last; // on L6
    };
    const Case cases[] = {
        {0, "1/3", "MAIN PNL", "GEAR PNL"},
        {1, "2/3", "CLOCK", "SEC ECAMS"},
        {2, "3/3", "MCDU", ""},
    };
    for (const Case& c : cases) {
        cockpitNavSubPage = c.subPage;
        drawCurrentPage();
        EXPECT_EQ(titleLine.text, "COCKPIT NAV");
        EXPECT_EQ(rightLabelLines[1].text, c.counter);
        EXPECT_EQ(leftDataLines[1].text, c.first);
        EXPECT_EQ(leftDataLines[6].text, c.last);
        EXPECT_EQ(cockpitNavLastSubPage, 2);
    }
    // The loop ended on sub-page 2, whose only entry is on L1, so the name drawn on L2 before must
    // be gone.
    EXPECT_EQ(leftDataLines[2].text, "");
}

TEST_F(CockpitNavPage, LeftKeyCallsUpItsWindowAfterTheFrameEvent) {
    scratchpadInput = "TYPED";
    pendingLineKey = 3;
    drawCurrentPage();
    EXPECT_EQ(fakeHost.keyEvents, (Events{{66506, 11000}, {66506, 225}}));
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    EXPECT_EQ(scratchpadLine, "TYPED");

    // Every frame sends the frame event once; beside an empty line a left key sends nothing.
    fakeHost.keyEvents.clear();
    cockpitNavSubPage = 2;
    pendingLineKey = 2;
    drawCurrentPage();
    EXPECT_EQ(fakeHost.keyEvents, (Events{{66506, 11000}}));
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    pendingLineKey = 1;
    drawCurrentPage();
    // The first pair is left from the previous draw. Key 1 on sub-page 2 picks index 2 * 6 + 0 =
    // 12, MCDU with id 1000.
    EXPECT_EQ(fakeHost.keyEvents, (Events{{66506, 11000}, {66506, 11000}, {66506, 1000}}));
}

TEST_F(CockpitNavPage, RightKeysStayPending) {
    pendingLineKey = 9;
    drawCurrentPage();
    EXPECT_EQ(pendingLineKey, 9);
    EXPECT_EQ(fakeHost.keyEvents, (Events{{66506, 11000}}));
}

TEST_F(CockpitNavPage, SubPagePastTheListStepsBackOnce) {
    cockpitNavSubPage = 3; // 13 entries end on sub-page 2
    drawCurrentPage();
    EXPECT_EQ(cockpitNavSubPage, 2);
    EXPECT_EQ(rightLabelLines[1].text, "3/3");
    EXPECT_EQ(leftDataLines[1].text, "MCDU");
}

// An empty list ends the draw after the title: no frame event, no scratchpad copy, and the key is
// not used up.
TEST_F(CockpitNavPage, WithoutTheListOnlyTheTitleShows) {
    panelWindows.clear();
    scratchpadInput = "TYPED";
    pendingLineKey = 1;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "COCKPIT NAV");
    EXPECT_EQ(rightLabelLines[1].text, "");
    EXPECT_EQ(scratchpadLine, "");
    EXPECT_EQ(pendingLineKey, 1);
    EXPECT_TRUE(fakeHost.keyEvents.empty());
}

} // namespace
