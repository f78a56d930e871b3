// DIR TO: the pick, its field and INSERT.
#include <gtest/gtest.h>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "pages/direct_to_page.h"
#include "support/builders.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Runs the pick and INSERT steps of the direct-to page frame by frame, each step being a pending
// key followed by drawCurrentPage. A pick is kept as an ident together with an index into
// activePlan, and INSERT acts only when the two still agree. The fixture puts the aircraft at 49
// north, 9 east, and planOf supplies a route whose first entry is the aircraft itself.
class DirectToPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageDirTo;
        perfData = startUpPerformance();
        fakeHost.numbers["A:PLANE LATITUDE, degrees"] = 49.0;
        fakeHost.numbers["A:PLANE LONGITUDE, degrees"] = 9.0;
        fakeHost.numbers["A:GPS POSITION LAT, degrees"] = 49.0;
        fakeHost.numbers["A:GPS POSITION LON, degrees"] = 9.0;
        tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\_temp.pln";
    }
    // Entry 0 is the aircraft, so waypoint i sits at index i. The second ident has six characters,
    // one more than the field shows.
    void planOf(int afterAircraft) {
        activePlan.waypoints.assign(1, Waypoint{});
        activePlan.waypoints[0].ident = "ACFT";
        activePlan.waypoints[0].kind = kindPresentPosition;
        for (int i = 1; i <= afterAircraft; ++i) {
            Waypoint w;
            w.ident = i == 2 ? "LONGER" : "W" + std::to_string(i);
            w.latitude = 50.0 - 0.1 * i;
            activePlan.waypoints.push_back(w);
        }
    }
};

TEST_F(DirectToPage, ThePickShowsInTheFieldAndInsertFliesToIt) {
    planOf(3);
    pendingLineKey = 2;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "DIR TO");
    EXPECT_EQ(leftLabelLines[1].text, "F-PLN WPTS");
    EXPECT_EQ(rightLabelLines[1].text, "1/1");
    EXPECT_EQ(rightLabelLines[2].text, "WAYPOINT");
    EXPECT_EQ(rightDataLines[2].text, "[LONGE]");
    EXPECT_EQ(dirToIdent, "LONGER"); // cut in the field only
    EXPECT_EQ(dirToIndex, 2);
    EXPECT_EQ(rightDataLines[6].text, "INSERT");
    EXPECT_EQ(pendingLineKey, 2); // the pick stays pending
    scratchpadInput = "123";
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(scratchpadLine, "");
    // From ACFT, W1, LONGER, W3 the insert removes W1, which lies before the pick, and keeps three
    // entries.
    ASSERT_EQ(activePlan.waypoints.size(), 3u);
    EXPECT_EQ(activePlan.waypoints[1].ident, "LONGER");
    EXPECT_DOUBLE_EQ(activePlan.waypoints[0].latitude, 49.0);
    EXPECT_EQ(benchTakeSimConnectLog().size(), 1u);
    EXPECT_EQ(currentPage, pageRouteProgress);
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(dirToIdent, "");
    EXPECT_EQ(dirToIndex, 0);
    EXPECT_EQ(pendingLineKey, lineKeyNone);
}

TEST_F(DirectToPage, AStalePickIsDroppedAndNothingChanges) {
    planOf(4);
    pendingLineKey = 3;
    drawCurrentPage();
    ASSERT_EQ(dirToIdent, "W3");
    // The route timer drops the first waypoint while R6 waits for the next frame.
    activePlan.waypoints.erase(activePlan.waypoints.begin() + 1);
    pendingLineKey = 12;
    drawCurrentPage();
    EXPECT_EQ(currentPage, pageDirTo);
    // Five entries became four by the erase, not by INSERT. Index 3 now holds W4 while the picked
    // ident is W3, so the mismatch cancels the pick.
    EXPECT_EQ(activePlan.waypoints.size(), 4u);
    EXPECT_EQ(dirToIdent, "");
    EXPECT_EQ(dirToIndex, 0);
    EXPECT_EQ(pendingLineKey, lineKeyNone);
}

TEST_F(DirectToPage, AnIndexPastThePlanLeavesTheKeyPending) {
    planOf(2);
    dirToIdent = "W5";
    dirToIndex = 5;
    pendingLineKey = 12;
    // The plan has three entries, so index 5 cannot be compared with an ident; the key is left
    // unserved and the page stays.
    drawCurrentPage();
    EXPECT_EQ(pendingLineKey, 12);
    EXPECT_EQ(rightDataLines[6].text, "INSERT"); // offered while an ident is picked
    EXPECT_EQ(currentPage, pageDirTo);
}

TEST_F(DirectToPage, ASubPageLeftByAnotherListStepsBack) {
    planOf(3);
    planListSubPage = 1;
    drawCurrentPage();
    // The counter still shows the sub-page that was asked for, while the row and the stored value
    // are already those of sub-page 0.
    EXPECT_EQ(rightLabelLines[1].text, "2/1");
    EXPECT_EQ(leftDataLines[1].text, "W1");
    EXPECT_EQ(planListSubPage, 0);
}

} // namespace
