// LOAD FS F-PLN: the list, the pick and the two loads.
#include <gtest/gtest.h>

#include <utility>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "support/builders.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Runs the LOAD FS F-PLN page against plan files written into a temporary documents folder. A left
// key picks a listed name into scratchpadInput, then key 11 loads that plan as standby or key 12
// as active, and the page changes. Each step is one pendingLineKey and one drawCurrentPage(), so
// the pick has to be drawn before the load.
class LoadFsPlanPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageLoadFsPlan;
        perfData = startUpPerformance();
        fsxFilesFolder = std::string(benchDocumentsWindowsPath) + "\\fsx";
        navDataFolder = fsxFilesFolder + "\\nav";
        flightPlanFolder = fsxFilesFolder + "\\plans";
        tempPlnPath = flightPlanFolder + "\\_temp.pln";
        // Makes the plans folder exist, since tempPlnPath lies in it. The listed plans come from
        // the fsx folder above, so this file never shows up in the list.
        documents.write("fsx/plans/keep", "");
    }
    void writePlan(const std::string& name) {
        documents.write("fsx/" + name, "<FlightPlan.FlightPlan>\n"
                                       "<ATCWaypoint id=\"A\">\n<ICAOIdent>AAA</ICAOIdent>\n"
                                       "</ATCWaypoint>\n<ATCWaypoint id=\"B\">\n"
                                       "<ICAOIdent>BBB</ICAOIdent>\n</ATCWaypoint>\n");
    }
};

// Without files the page stops after its title: the input is not shown, and the pending key is
// left as it was.
TEST_F(LoadFsPlanPage, AnEmptyListShowsTheTitleAlone) {
    scratchpadInput = "TEXT";
    pendingLineKey = 11;
    drawCurrentPage();
    EXPECT_TRUE(plnFileNamesReady);
    EXPECT_EQ(titleLine.text, "LOAD FS F-PLN");
    EXPECT_EQ(rightLabelLines[1].text, "");
    EXPECT_EQ(rightDataLines[5].text, "");
    EXPECT_EQ(scratchpadLine, "");
    EXPECT_EQ(pendingLineKey, 11); // no key is handled
}

// The file written between the two frames must not appear. Names are shown without their
// extension.
TEST_F(LoadFsPlanPage, TheListIsReadAtTheFirstFrameOnly) {
    writePlan("b.pln");
    drawCurrentPage();
    writePlan("a.pln");
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[1].text, "b");
    EXPECT_EQ(leftDataLines[2].text, "");
}

TEST_F(LoadFsPlanPage, APickAndTheTwoLoads) {
    // The capital extension has to be accepted too: only if this file takes row 1 does key 2 pick
    // "two".
    writePlan("one.PLN");
    writePlan("two.pln");
    pendingLineKey = 2;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "two");
    EXPECT_EQ(scratchpadLine, "two");
    EXPECT_EQ(rightDataLines[5].text, "LOAD STBY<");
    EXPECT_EQ(rightDataLines[6].text, "LOAD ACTIVE<");
    EXPECT_EQ(pendingLineKey, 2);
    // Set away from 0 so that the reset made by the load can be seen.
    planListSubPage = 1;
    pendingLineKey = 11;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageStandbyPlan);
    EXPECT_EQ(planListSubPage, 0);
    ASSERT_EQ(standbyPlan.waypoints.size(), 2u);
    EXPECT_EQ(standbyPlan.waypoints[0].ident, "AAA");
    EXPECT_TRUE(benchTakeSimConnectLog().empty()); // a standby plan is not handed over

    currentPage = pageLoadFsPlan;
    // The first load moved to another page, so the page is set again and a name picked afresh.
    pendingLineKey = 1;
    drawCurrentPage();
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageRouteProgress);
    ASSERT_EQ(activePlan.waypoints.size(), 2u);
    // In the active plan the first waypoint is replaced: the file holds AAA and BBB, the plan ACFT
    // and BBB. The standby load above kept AAA.
    EXPECT_EQ(activePlan.waypoints[0].ident, "ACFT");
    EXPECT_EQ(activePlan.waypoints[1].ident, "BBB");
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(benchTakeSimConnectLog().size(), 1u);
}

TEST_F(LoadFsPlanPage, AFailedLoadShowsLoadErr) {
    // Some file has to exist, as the page handles no key while its list is empty. The name typed
    // below matches no file.
    writePlan("one.pln");
    scratchpadInput = "none";
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "LOAD ERR");
    EXPECT_EQ(scratchpadLine, "LOAD ERR");
    EXPECT_EQ(currentPage, pageLoadFsPlan);
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    // R5 with an empty scratchpad only consumes the key.
    scratchpadInput.clear();
    pendingLineKey = 11;
    drawCurrentPage();
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    EXPECT_EQ(scratchpadInput, "");
}

// "a.PLN" and "a.pln" both list as "a": each entry loads its own file.
TEST_F(LoadFsPlanPage, TwoEntriesOfOneNameLoadTheirOwnFiles) {
    documents.write("fsx/a.PLN", "<FlightPlan.FlightPlan>\n<ATCWaypoint id=\"A\">\n"
                                 "<ICAOIdent>UPPER</ICAOIdent>\n</ATCWaypoint>\n");
    documents.write("fsx/a.pln", "<FlightPlan.FlightPlan>\n<ATCWaypoint id=\"A\">\n"
                                 "<ICAOIdent>LOWER</ICAOIdent>\n</ATCWaypoint>\n");
    for (const auto& [line, ident] : {std::pair{2, "LOWER"}, std::pair{1, "UPPER"}}) {
        currentPage = pageLoadFsPlan;
        pendingLineKey = line;
        drawCurrentPage();
        EXPECT_EQ(scratchpadInput, "a");
        pendingLineKey = 11;
        drawCurrentPage();
        EXPECT_EQ(currentPage, pageStandbyPlan) << line;
        ASSERT_FALSE(standbyPlan.waypoints.empty());
        EXPECT_EQ(standbyPlan.waypoints.back().ident, ident) << line;
    }
}

} // namespace
