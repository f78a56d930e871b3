// Page dispatch, the scratchpad's scrolling window and the window timers.
#include <gtest/gtest.h>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "support/colour_checks.h"
#include "support/module_reset.h"

namespace {

// Checks how a frame is cleared, how long scratchpad text scrolls, and how the window timers start
// and stop. scratchpadWindow() sets scrollTextLimit to the text length minus the width and returns
// the text from scrollTextOffset on; scrollTimerProc() moves that offset one step per tick and
// back to 0 after the limit. Both share global state, so each test resets it first. This helper
// puts a text into each line, so that whatever clearing leaves behind can be seen.
void fillEveryText() {
    titleLine.text = "T";
    for (auto* lines : {&leftLabelLines, &rightLabelLines, &leftDataLines, &rightDataLines}) {
        for (auto& line : *lines) {
            line.text = "X";
        }
    }
    scratchpadLine = "S";
}

TEST(PageDispatch, PagesWithoutARoutineShowAnEmptyScreen) {
    // Includes numbers outside the range of pages, 99 and -1, which must give a blank screen too.
    for (int32_t page : {0, 1, 2, 7, 8, 99, -1}) {
        resetModuleState();
        currentPage = page;
        fillEveryText();
        drawCurrentPage();
        EXPECT_EQ(titleLine.text, "") << page;
        // Starts at 1 because clearing leaves entry 0 alone.
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(leftLabelLines[row].text, "") << page;
            EXPECT_EQ(rightLabelLines[row].text, "") << page;
            EXPECT_EQ(leftDataLines[row].text, "") << page;
            EXPECT_EQ(rightDataLines[row].text, "") << page;
        }
        EXPECT_EQ(scratchpadLine, "") << page;
    }
}

TEST(PageDispatch, ClearDisplayKeepsColoursEntryZeroAndTheInput) {
    resetModuleState();
    fillEveryText();
    leftDataLines[4] = colourLine(leftDataLines[4], colourAmber);
    scratchpadInput = "123";
    clearDisplay();
    EXPECT_EQ(leftDataLines[4].text, "");
    EXPECT_TRUE(hasColour(leftDataLines[4], colourAmber));
    EXPECT_EQ(leftDataLines[0].text, "X");
    EXPECT_EQ(scratchpadInput, "123");
}

TEST(ScratchpadWindow, ShortTextsAreShownWholeAndKeepTheLimit) {
    resetModuleState();
    // Exactly as long as the window, the longest text that does not scroll.
    const std::string text(22, 'A');
    EXPECT_EQ(scratchpadWindow(text, 22), text);
    EXPECT_EQ(scrollTextLimit, 0);
}

// The visible window of a text over the scroll timer's ticks.
std::vector<std::string> windowsOverTicks(const std::string& text, int ticks) {
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) {
        // The window is taken before the tick, so the first one has offset 0. It can run on past
        // the width to the end of the text, so alignLeft() cuts it to the 22 characters that are
        // compared.
        shown.push_back(alignLeft(scratchpadWindow(text, 22), 22));
        scrollTimerProc(nullptr, 0, scrollTimerId, 0);
    }
    return shown;
}

TEST(ScratchpadWindow, OffsetsCycleThroughTheText) {
    resetModuleState();
    const std::string text23 = "ABCDEFGHIJKLMNOPQRSTUVW";
    const auto shown = windowsOverTicks(text23, 3);
    EXPECT_EQ(scrollTextLimit, 1);
    EXPECT_EQ(shown[0], text23.substr(0, 22));
    EXPECT_EQ(shown[1], text23.substr(1, 22));
    EXPECT_EQ(shown[2], text23.substr(0, 22));

    resetModuleState();
    const std::string text30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // 30 characters in a window of 22 give a limit of 8, so nine offsets from 0 to 8 are shown and
    // the tenth window starts over.
    const auto cycle = windowsOverTicks(text30, 10);
    for (int offset = 0; offset <= 8; ++offset) {
        EXPECT_EQ(cycle[offset], text30.substr(offset, 22)) << offset;
    }
    EXPECT_EQ(cycle[9], text30.substr(0, 22));
}

TEST(ScratchpadWindow, OffsetBeyondAShorterTextStartsAtZero) {
    resetModuleState();
    const std::string text40(40, 'L');
    // Sets the limit to 40 - 22 = 18, so the 15 ticks below do not wrap.
    scratchpadWindow(text40, 22);
    for (int i = 0; i < 15; ++i) {
        scrollTimerProc(nullptr, 0, scrollTimerId, 0);
    }
    EXPECT_EQ(scrollTextOffset, 15);
    const std::string text25 = "0123456789ABCDEFGHIJKLMNO";
    EXPECT_EQ(scratchpadWindow(text25, 22), text25);
    EXPECT_EQ(scrollTextLimit, 3);
    // The limit is now 25 - 22 = 3 and the offset is still 15, so this tick takes it to 0. Had the
    // window call reset the offset, the tick would have made it 1.
    scrollTimerProc(nullptr, 0, scrollTimerId, 0);
    EXPECT_EQ(scrollTextOffset, 0);
}

TEST(ScratchpadWindow, TheTimerDoesNothingBeforeALongText) {
    resetModuleState();
    scrollTimerProc(nullptr, 0, scrollTimerId, 0);
    EXPECT_EQ(scrollTextOffset, 0);
}

TEST(WindowTimers, StartingTwiceLeavesOneTimer) {
    resetModuleState();
    // Needed first: without a main window the start calls do nothing.
    benchCreateMainWindow();
    startRouteTimer();
    stopRouteTimer();
    startRouteTimer();
    stopRouteTimer();
    startRouteTimer();
    startScrollTimer();
    startScrollTimer();
    const auto running = benchRunningTimers();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].timerId, routeTimerId);
    EXPECT_EQ(running[0].periodMs, 1000u);
    EXPECT_EQ(running[1].timerId, scrollTimerId);
    EXPECT_EQ(running[1].periodMs, 500u);
    int ticks = 0;
    // Fires whatever falls due within 3000 ms, the tick at 3000 included. A timer left over from a
    // repeated start would add to the count.
    while (benchFireNextTimer(3000)) {
        ++ticks;
    }
    EXPECT_EQ(ticks, 3 + 6); // one route tick a second, one scroll tick every half second
}

TEST(WindowTimers, NoMainWindowStartsNothing) {
    resetModuleState();
    startScrollTimer();
    startRouteTimer();
    EXPECT_TRUE(benchRunningTimers().empty());
    // Stopping is also called with no timer running and has to return quietly.
    stopRouteTimer();
}

} // namespace
