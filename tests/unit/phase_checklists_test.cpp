// The fifteen checklists: their items in order, built once by the gauge's start-up, and the
// checklist page's guard against a choice that names no checklist.
#include <gtest/gtest.h>

#include <vector>

#include "bench_system.h"
#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "module/gauge.h"
#include "support/fresh_unit.h"

namespace {

using PhaseChecklists = FreshUnit;

// Each row is one checklist, indexed by phase, and holds the expected item numbers in order.
// Numbers may recur across lists (26 stands in four of them) and need not be consecutive: phase 6
// goes from 19 to 21.
TEST_F(PhaseChecklists, FifteenListsOfTheirKindsInPhaseOrder) {
    const std::vector<std::vector<int32_t>> kinds = {
        {0},
        {1},
        {2},
        {3, 4, 5, 6, 7, 8, 9, 10},
        {11, 12, 13},
        {14, 15, 16, 17},
        {18, 19, 21, 22},
        {23, 24, 25},
        {26, 27},
        {28, 29, 3, 30, 26, 31, 8, 32, 33, 34},
        {35, 26, 36, 30},
        {35, 26, 37, 36, 38, 30, 13},
        {39, 40, 41, 42, 43, 44, 45, 46},
        {47, 48, 49, 50},
        {1, 51, 52, 48, 53},
    };
    buildChecklists();
    ASSERT_EQ(checklists.size(), 15u);
    size_t total = 0;
    for (size_t phase = 0; phase < checklists.size(); ++phase) {
        // Stops the test on a wrong length, because the inner loop runs to the built list's size
        // and would index past a shorter row of the table.
        ASSERT_EQ(checklists[phase].size(), kinds[phase].size()) << phase;
        for (size_t i = 0; i < checklists[phase].size(); ++i) {
            const ChecklistItem& item = checklists[phase][i];
            EXPECT_EQ(item.phase, static_cast<int32_t>(phase));
            EXPECT_EQ(item.item, kinds[phase][i]) << phase << " " << i;
            EXPECT_FALSE(item.ticked);
        }
        total += checklists[phase].size();
    }
    EXPECT_EQ(total, 65u);

    // Building again replaces the lists, ticks and all.
    checklists[9][0].setTicked(true);
    buildChecklists();
    EXPECT_EQ(checklists.size(), 15u);
    EXPECT_FALSE(checklists[9][0].ticked);
}

// The list is checked empty after the window is made, so the fifteen lists found later can only
// come from the pre-initialize call. The tick then acts as a marker: a rebuild would clear it.
TEST_F(PhaseChecklists, BuiltOnceAtStartUp) {
    benchCreateMainWindow();
    EXPECT_TRUE(checklists.empty());
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_TRUE(checklistsInitDone);
    ASSERT_EQ(checklists.size(), 15u);
    // A later pre-initialize keeps the lists as they are.
    checklists[0][0].setTicked(true);
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_TRUE(checklists[0][0].ticked);
}

TEST_F(PhaseChecklists, ChecklistPageShowsNothingForAChoiceOutsideTheLists) {
    buildChecklists();
    currentPage = pageChecklist;
    // One below the first index, the first past the last (valid ones are 0 to 14), and one far
    // outside.
    for (int32_t choice : {-1, 15, 1000}) {
        selectedChecklist = choice;
        drawCurrentPage();
        EXPECT_EQ(titleLine.text, "") << choice;
        EXPECT_EQ(rightLabelLines[1].text, "") << choice;
        EXPECT_EQ(leftLabelLines[1].text, "") << choice;
    }
    // A valid choice does draw its title, so the blanks above come from the guard and not from a
    // page that never draws.
    selectedChecklist = 0;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "PUSHBACK CL");
}

// Nothing builds the lists here. The typed text is not shown, and the waiting line key is neither
// consumed nor acted on, so the page stays the same.
TEST_F(PhaseChecklists, ChecklistsPageShowsOnlyItsTitleBeforeStartUp) {
    currentPage = pageChecklistIndex;
    scratchpadInput = "TEXT";
    pendingLineKey = 1;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "CHECKLISTS");
    EXPECT_EQ(rightLabelLines[1].text, "");
    EXPECT_EQ(leftDataLines[1].text, "");
    EXPECT_EQ(scratchpadLine, "");
    EXPECT_EQ(pendingLineKey, 1);
    EXPECT_EQ(currentPage, pageChecklistIndex);
}

} // namespace
