// STBY F-PLN: the list from the departure on, its shared sub-page and Activate.
#include <gtest/gtest.h>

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

// Draws the STBY F-PLN page from standbyPlan and checks Activate, which builds activePlan from it
// and switches to ROUTE PROGRESS. A test fills the standby list, sets the pending line key if one
// is pressed, and lets drawCurrentPage handle both. planListSubPage is shared with the other list
// page, so its value may not suit this list on entry.
class StandbyPlanPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageStandbyPlan;
        perfData = startUpPerformance();
        tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\_temp.pln";
    }
    void standbyOf(int count) {
        standbyPlan.waypoints.clear();
        for (int i = 0; i < count; ++i) {
            Waypoint w;
            w.ident = "S" + std::to_string(i);
            // The two ends are airports and what lies between is an NDB, so the label lines help
            // to tell which entry was drawn.
            w.kind = i == 0 || i == count - 1 ? kindAirport : kindNdb;
            standbyPlan.waypoints.push_back(w);
        }
    }
};

TEST_F(StandbyPlanPage, ASubPageLeftByAnotherListStepsBack) {
    // ROUTE PROGRESS left the shared sub-page on its second page; the standby plan has three.
    standbyOf(3);
    planListSubPage = 1;
    drawCurrentPage();
    // The counter is formatted before the step back, so it reads 2/1 once while the lines already
    // show the first sub-page.
    EXPECT_EQ(titleLine.text, "STBY F-PLN 2/1");
    EXPECT_EQ(leftDataLines[1].text, "S0");
    EXPECT_EQ(leftLabelLines[1].text, "APT");
    EXPECT_EQ(leftLabelLines[2].text, "NDB");
    EXPECT_EQ(leftDataLines[4].text, "");
    EXPECT_EQ(rightDataLines[6].text, "Activate");
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STBY F-PLN 1/1");
}

TEST_F(StandbyPlanPage, SevenWaypointsMakeTwoSubPages) {
    standbyOf(7);
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STBY F-PLN 1/2");
    EXPECT_EQ(leftDataLines[6].text, "S5");
    planListSubPage = 1;
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[1].text, "S6");
    EXPECT_EQ(leftDataLines[2].text, "");
    EXPECT_EQ(rightDataLines[6].text, "Activate");
}

TEST_F(StandbyPlanPage, ActivateOnAnEmptyPlanOnlyConsumesTheKey) {
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    EXPECT_EQ(currentPage, pageStandbyPlan);
    EXPECT_EQ(rightDataLines[6].text, "");
    EXPECT_TRUE(activePlan.waypoints.empty());
    EXPECT_TRUE(benchTakeSimConnectLog().empty());
}

TEST_F(StandbyPlanPage, ActivateFliesTheStandbyPlanFromThePresentPosition) {
    standbyOf(4);
    planListSubPage = 1;
    scratchpadInput = "S1";
    fakeHost.numbers["A:PLANE LATITUDE, degrees"] = 50.5;
    // Both latitude variables give 50.5, so the result does not depend on which one is read.
    fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 50.5;
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageRouteProgress);
    EXPECT_EQ(planListSubPage, 0);
    EXPECT_EQ(scratchpadInput, "");
    // The aircraft takes the place of S0, so four waypoints stay four and S1 comes next.
    ASSERT_EQ(activePlan.waypoints.size(), 4u);
    EXPECT_EQ(activePlan.waypoints[0].ident, "ACFT");
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].latitude, 50.5);
    EXPECT_EQ(activePlan.waypoints[1].ident, "S1");
    EXPECT_EQ(benchTakeSimConnectLog().size(), 1u);
    // The standby plan stays as it was.
    ASSERT_EQ(standbyPlan.waypoints.size(), 4u);
    EXPECT_EQ(standbyPlan.waypoints[0].ident, "S0");
}

} // namespace
