// ROUTE PROGRESS: the list, its sub-pages, the columns and the CLR-delete protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "support/builders.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Drives the ROUTE PROGRESS page frame by frame: a test sets up activePlan, presses keys by
// setting clearPressed or pendingLineKey, and calls drawCurrentPage, which handles the key and
// redraws the lines. Deleting takes three frames in this order: a CLR arms, a line key puts the
// ident behind CLR in the scratchpad, and a second CLR removes the waypoint if line and text still
// agree. Keys, clrArmed and scratchpad are shared state, so leaving out a draw changes what the
// next key means.
class RouteProgressPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageRouteProgress;
        perfData = startUpPerformance();
    }
    // Entry 0 is the aircraft and Wn stands at index n, which for the first six is also its line
    // on the first sub-page. The old list is replaced, so a test may call this repeatedly.
    void planOf(int afterAircraft) {
        activePlan.waypoints.assign(1, Waypoint{});
        activePlan.waypoints[0].ident = "ACFT";
        activePlan.waypoints[0].kind = kindPresentPosition;
        for (int i = 1; i <= afterAircraft; ++i) {
            Waypoint w = waypointAt("W" + std::to_string(i), kindVor, 0, 0);
            w.phase = phaseCruise;
            activePlan.waypoints.push_back(w);
        }
    }
};

TEST_F(RouteProgressPage, ShrinkingListStepsBackOneSubPage) {
    planOf(8);
    planListSubPage = 1;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "ROUTE PROGRESS 2/2");
    EXPECT_EQ(leftDataLines[2].text, "W8");
    // Removes W1 to W3. The five that are left fit on one sub-page, so index 1 no longer exists.
    activePlan.waypoints.erase(activePlan.waypoints.begin() + 1, activePlan.waypoints.begin() + 4);
    drawCurrentPage();
    // The counter was formatted before the step back; the lines show the first sub-page.
    EXPECT_EQ(titleLine.text, "ROUTE PROGRESS 2/1");
    EXPECT_EQ(leftDataLines[1].text, "W4");
    EXPECT_EQ(leftDataLines[5].text, "W8");
    EXPECT_EQ(leftDataLines[6].text, "");
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "ROUTE PROGRESS 1/1");
}

TEST_F(RouteProgressPage, SpeedFollowsThePhaseAndTheTenThousandFootBoundary) {
    planOf(4);
    // Altitudes are cut down to full hundreds, 9999 to 9900 and 5050 to 5000. In the climb, 10000
    // itself already gets the higher speed of 270.
    const std::pair<int32_t, double> points[] = {
        {phaseClimb, 9999.0}, {phaseClimb, 10000.0}, {phaseDescent, 5050.0}, {0, 700.0}};
    for (int i = 0; i < 4; ++i) {
        activePlan.waypoints[i + 1].phase = points[i].first;
        activePlan.waypoints[i + 1].altitude = points[i].second;
    }
    progressColumn = 1;
    drawCurrentPage();
    EXPECT_EQ(rightDataLines[1].text, "250/9900");
    EXPECT_EQ(rightDataLines[2].text, "270/10000");
    EXPECT_EQ(rightDataLines[3].text, "240/5000");
    EXPECT_EQ(rightDataLines[4].text, "240/700"); // no phase: the speed of the line above
}

TEST_F(RouteProgressPage, ArmedTargetMovesToALineWhoseIdentIsInTheText) {
    planOf(4);
    activePlan.waypoints[4].ident = "W2"; // the same ident twice in the plan
    clearPressed = 1;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "CLR");
    pendingLineKey = 2;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "CLR W2");
    pendingLineKey = 4;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "CLR W2");
    EXPECT_TRUE(clrArmed);
    clearPressed = 1;
    drawCurrentPage();
    ASSERT_EQ(activePlan.waypoints.size(), 5u); // entry 4 (the second W2) is the destination
    clearPressed = 1;
    drawCurrentPage();
    pendingLineKey = 2;
    drawCurrentPage();
    clearPressed = 1;
    drawCurrentPage();
    ASSERT_EQ(activePlan.waypoints.size(), 4u);
    EXPECT_EQ(activePlan.waypoints[2].ident, "W3");
}

TEST_F(RouteProgressPage, TheSecondClrDeletesOnlyTheWaypointTheScratchpadNames) {
    tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\_temp.pln";
    struct Case {
        const char* name;
        bool tickDropsAPoint;   // between the frame that named the target and the second CLR
        const char* scratchpad; // as the second CLR finds it; null: as the page left it
        std::vector<std::string> left;
        bool deletes;
    };
    const Case cases[] = {
        {"named", false, nullptr, {"ACFT", "W1", "W3", "W4", "W5"}, true},
        {"moved on", true, nullptr, {"ACFT", "W2", "W3", "W4", "W5"}, false},
        {"no name", false, "CLR", {"ACFT", "W1", "W2", "W3", "W4", "W5"}, false},
        {"another", false, "CLR W3", {"ACFT", "W1", "W2", "W3", "W4", "W5"}, false},
    };
    for (const Case& c : cases) {
        planOf(5);
        clrArmed = false;
        benchTakeSimConnectLog();
        clearPressed = 1;
        drawCurrentPage();
        pendingLineKey = 2;
        drawCurrentPage();
        ASSERT_EQ(scratchpadInput, "CLR W2") << c.name;
        if (c.tickDropsAPoint) {
            activePlan.waypoints.erase(activePlan.waypoints.begin() + 1);
        }
        if (c.scratchpad != nullptr) {
            scratchpadInput = c.scratchpad;
        }
        clearPressed = 1;
        drawCurrentPage();
        std::vector<std::string> left;
        for (const Waypoint& w : activePlan.waypoints) {
            left.push_back(w.ident);
        }
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(benchTakeSimConnectLog().size(), c.deletes ? 1u : 0u) << c.name;
        // Deleted or not, the protocol ends disarmed with the scratchpad empty.
        EXPECT_FALSE(clrArmed) << c.name;
        EXPECT_EQ(scratchpadInput, "") << c.name;
        EXPECT_EQ(pendingLineKey, lineKeyNone) << c.name;
    }
}

TEST_F(RouteProgressPage, ADeletionWhosePlanFileCannotBeWrittenSaysSo) {
    // The folder does not exist, so the plan file cannot be written although the waypoint leaves
    // activePlan; nothing is then logged for SimConnect.
    tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\NoSuchFolder\\_temp.pln";
    planOf(4);
    benchTakeSimConnectLog();
    clearPressed = 1;
    drawCurrentPage();
    pendingLineKey = 1;
    drawCurrentPage();
    clearPressed = 1;
    drawCurrentPage();
    ASSERT_EQ(activePlan.waypoints.size(), 4u); // the unit's plan has lost W1 all the same
    EXPECT_EQ(activePlan.waypoints[1].ident, "W2");
    EXPECT_EQ(scratchpadInput, "WRITE ERR");
    EXPECT_FALSE(clrArmed);
    EXPECT_TRUE(benchTakeSimConnectLog().empty());
    drawCurrentPage();
    EXPECT_EQ(scratchpadLine, "WRITE ERR");
}

TEST_F(RouteProgressPage, AnEmptyPlanShowsTheCounterOnly) {
    drawCurrentPage();
    // No waypoints still count as one sub-page, so the counter does not read 1/0.
    EXPECT_EQ(titleLine.text, "ROUTE PROGRESS 1/1");
    EXPECT_EQ(leftDataLines[1].text, "");
}

} // namespace
